#include "app/login/controle_login.h"

#include <exception>

#include "app/mensagens_lumo.h"
#include "app/modulos/dm_boletos.h"
#include "app/shell.h"
#include "app/utilitarios/formularios.h"
#include "data/utilitarios/sys.h"

namespace lumo {

namespace {

const QString kSufixoPrograma = QStringLiteral(" - LUMO BOLETOS");

}  // namespace

TControleLogin::TControleLogin(TDm_Boletos& dm) : dm_(dm), checa_(dm) {
    checa_.SetGravaSysUsuario(true);
}

QString TControleLogin::LeIni(const char* chave) const {
    const QString secao = QLatin1String(kSecao);
    return DiretorioIni.isEmpty() ? LeBalcaoIni(secao, QLatin1String(chave))
                                  : LeBalcaoIni(DiretorioIni, secao, QLatin1String(chave));
}

bool TControleLogin::GravaIni(const char* chave, const QString& valor) const {
    const QString secao = QLatin1String(kSecao);
    return DiretorioIni.isEmpty()
               ? GravaBalcaoIni(secao, QLatin1String(chave), valor)
               : GravaBalcaoIni(DiretorioIni, secao, QLatin1String(chave), valor);
}

void TControleLogin::PreencheEmpresas(TTelaLogin& tela) const {
    tela.EmpresasItens = checa_.ListaEmp_Itens();
    tela.EmpresasValues = checa_.ListaEmp_Values();
}

void TControleLogin::Inicia(TTelaLogin& tela) {
    tela = {};
    tela.UsuCodigo = LeIni("USUCODIGO");
    if (tela.UsuCodigo.isEmpty() || !checa_.ChecaUsuario(tela.UsuCodigo)) return;
    PreencheEmpresas(tela);
    tela.Usuario = checa_.UserNome();
    tela.EmpresaCodigo = LeIni("EMPRESA");
    // A company no longer offered stays in the code field, with no line selected.
    tela.EmpresaIndice = static_cast<int>(tela.EmpresasValues.indexOf(tela.EmpresaCodigo));
}

bool TControleLogin::SaiDoUsuario(TTelaLogin& tela) {
    if (!checa_.ChecaUsuario(tela.UsuCodigo)) {
        tela.Usuario.clear();
        tela.UsuCodigo.clear();
        return false;
    }
    tela.Usuario = checa_.UserNome();
    tela.UsuCodigo = checa_.UserCodigo();
    const QString anterior = tela.EmpresaCodigo;
    PreencheEmpresas(tela);
    if (!tela.EmpresasItens.isEmpty()) {
        // The company already chosen when the user is offered it too; a user offered one
        // company gets it.
        tela.EmpresaIndice = static_cast<int>(tela.EmpresasValues.indexOf(anterior));
        if (tela.EmpresaIndice < 0 && tela.EmpresasValues.size() == 1) tela.EmpresaIndice = 0;
        tela.EmpresaCodigo =
            tela.EmpresaIndice >= 0 ? tela.EmpresasValues.at(tela.EmpresaIndice) : QString();
    } else {
        tela.EmpresaIndice = -1;
    }
    return true;
}

void TControleLogin::EmpresaEscolhida(TTelaLogin& tela, int indice) {
    tela.EmpresaIndice = indice;
    tela.EmpresaCodigo = indice >= 0 && indice < tela.EmpresasValues.size()
                             ? tela.EmpresasValues.at(indice)
                             : QString();
}

bool TControleLogin::CarregaParametrosDaEmpresa(const QString& empresa) {
    db::Tabela& p = dm_.P_Duplic;
    bool achou = false;
    try {
        p.Open();
        achou = p.Locate(QStringLiteral("Codigo_Empresa"), {empresa});
        if (achou) dm_.CarregaParametros();
    } catch (const std::exception& e) {
        try {
            p.Close();
        } catch (const std::exception&) {
        }
        TMensagens::MSG_Erro(MensagemDoErro(e));
        return false;
    }
    p.Close();
    if (!achou)
        TMensagens::MSG_Erro(
            QStringLiteral("Não foram encontrados parametros para essa empresa, \r\rEntre em "
                           "contato com o supervisor do sistema\r para solucionar o problema !"));
    return achou;
}

// The session's identity as the access log shows it. Written again at every attempt, so the
// name and workstation are rebuilt from the login's values instead of growing each time.
void TControleLogin::CompletaSessao() try {
    if (!TSys.Nome_Usuario.endsWith(kSufixoPrograma)) TSys.Nome_Usuario += kSufixoPrograma;
    TSys.Login = dm_.RetNomeUsuario();
    QString estacao = TSys.Estacao;
    if (estacao.startsWith(QLatin1String("\\\\")))
        estacao = estacao.mid(2).section(QStringLiteral("->"), 0, 0);
    TSys.Estacao = QStringLiteral("\\\\") + estacao + QStringLiteral("->") + TSys.Login;
    TSys.NConexao = 1;
    // Before the first successful login there is no badge to key the row by.
    if (TSys.Codigo_do_Usuario.isEmpty()) return;
    // One access-log row per process: an earlier attempt's row gives way to this one.
    dm_.Exclui_Log();
    dm_.Grava_Log(QString());
} catch (const std::exception& e) {
    TMensagens::MSG_Erro(MensagemDoErro(e));
}

TControleLogin::TResultado TControleLogin::Confirma(const TTelaLogin& tela, const QString& senha) {
    struct Fim {
        TControleLogin& c;
        ~Fim() { c.CompletaSessao(); }
    } fim{*this};
    if (tela.EmpresaCodigo.isEmpty()) {
        TMensagens::MSG_Erro(QStringLiteral("Informe a Empresa !"));
        return TResultado::Fica;
    }
    if (!CarregaParametrosDaEmpresa(tela.EmpresaCodigo)) return TResultado::Fica;
    if (!checa_.ChecaSenha(senha, tela.EmpresaCodigo)) return TResultado::FocoSenha;
    GravaIni("USUCODIGO", tela.UsuCodigo);
    GravaIni("USUARIO", tela.Usuario);
    GravaIni("EMPRESA", tela.EmpresaCodigo);
    return TResultado::Aceito;
}

}  // namespace lumo
