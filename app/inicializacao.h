#pragma once

#include <QString>
#include <QStringList>

#include <array>
#include <functional>
#include <memory>
#include <optional>

#include "app/sessao_banco.h"
#include "data/db/configuracao.h"

namespace lumo {

// Exit codes of the program.
enum CodigoSaida {
    SaidaOk = 0,
    SaidaUnidadeNaoEncontrada = 2,  // suite drive or --suite folder missing
    SaidaSemConexao = 3,            // aliases, session or table passwords failed
    SaidaParametroInvalido = 4,
};

// What the start-up hands over to code built elsewhere. A missing login (or main window)
// ends the run with an information message and exit 0.
struct GanchosInicializacao {
    std::function<void()> criaModuloDados;    // TDm_Boletos
    std::function<void()> liberaModuloDados;  // called once for every successful create
    std::function<bool()> mostraLogin;        // true when the login ended with OK
    std::function<int()> executaPrincipal;    // splash, main window, message loop; exit code
};

struct OpcoesInicializacao {
    QStringList argumentos;        // command line without the program name
    QString diretorioAplicacao;    // empty: DiretorioAplicacao()
    int pausaMapeamentoMs = 1000;  // wait after starting M.bat
    // Replaces the [BANCO] section of Balcao.ini (the CLI's --base).
    std::optional<db::ConfiguracaoBanco> configuracao;
};

struct DefinicaoAlias {
    const char* nome;
    const char* pasta;  // under <suite>/Sistemas
};

// The suite's aliases, in the order they are registered.
extern const std::array<DefinicaoAlias, 9> kAliasesSuite;

// Balcao.ini keys the start-up reads.
//   [MAPEAMENTO] COMANDO        one command line that maps the suite drive (runs from M.bat)
//   [UNIDADES]   <letter>       off Windows: the folder a drive letter stands for
//                               (default <application folder>/Unidades/<LETTER>)
//   [BANCO]      TIPO           SQLITE (default) or POSTGRESQL
//                SERVIDOR, PORTA, NOME, USUARIO   PostgreSQL; empty ones are left to libpq
//                                                 (PGHOST, ...); the password never lives here
//                SENHA_TABELA1, SENHA_TABELA2     the suite's two table passwords
// A malformed [BANCO] (unknown TIPO, PORTA not a port number) is a connection failure.
std::optional<db::ConfiguracaoBanco> LeConfiguracaoBanco(const QString& diretorioAplicacao);

// The program's start-up, without windows: the data module, the session with the suite's
// aliases, the suite drive (or --suite folder), then the login. Every failure is shown
// through TMensagens and turned into a non-zero exit code.
//   lumoboletos [LETRA] [--suite PASTA]
class TInicializacao {
public:
    TInicializacao(OpcoesInicializacao opcoes, FabricaSessao fabrica,
                   GanchosInicializacao ganchos = {});
    ~TInicializacao();
    TInicializacao(const TInicializacao&) = delete;
    TInicializacao& operator=(const TInicializacao&) = delete;

    // Every step in order; returns the exit code.
    int Executa();

    // The steps, for callers that need only a session (the CLI). Each shows its own error
    // message and returns false on failure.
    bool PreparaSessao();   // close everything, aliases in this session only
    bool ResolveUnidade();  // the suite root from the letter, V, M.bat or --suite
    bool AbreSessao();      // control folder, aliases, open, table passwords

    // The suite root (TSys.Diretorio), ending in the separator; empty before ResolveUnidade.
    const QString& Diretorio() const { return diretorio_; }
    // The drive letter as given (case kept); empty with --suite.
    const QString& Unidade() const { return unidade_; }
    ISessaoBanco* Sessao() const { return sessao_.get(); }
    int CodigoErro() const { return codigoErro_; }
    // The engine's own message behind the last failure to open the session (the dialog only
    // says where to look); empty otherwise.
    const QString& CausaErro() const { return causaErro_; }

private:
    bool falha(const QString& mensagem, int codigo);
    bool testaUnidade(QChar letra);
    bool executaMapeamento();

    OpcoesInicializacao opcoes_;
    FabricaSessao fabrica_;
    GanchosInicializacao ganchos_;
    QString dirApp_;
    QString parametroUnidade_;      // first positional parameter
    std::optional<QString> suite_;  // --suite
    QString erroLinhaComando_;
    std::unique_ptr<ISessaoBanco> sessao_;
    std::optional<db::ConfiguracaoBanco> configuracao_;
    QString diretorio_;
    QString unidade_;
    int codigoErro_ = SaidaOk;
    QString causaErro_;
};

}  // namespace lumo
