/*
 * Terminal-side pieces of the batch commands: a throttled progress line on standard error, a log
 * panel that keeps lines and can echo them, field marks printed as error lines, and Recusa, which
 * prints a message and throws ErroJaMostrado carrying the exit code. Two database lookups read the
 * installation code from SysTable and resolve a badge into the user recorded in TSys.
 */
#include "cli/lote_cli.h"

#include <cstdio>
#include <iostream>

#include "cli/comandos.h"
#include "data/controllers/controller.h"
#include "data/db/query.h"
#include "data/utilitarios/sys.h"

#ifdef _WIN32
#include <io.h>
#define LUMO_ISATTY _isatty
#define LUMO_FILENO _fileno
#else
#include <unistd.h>
#define LUMO_ISATTY isatty
#define LUMO_FILENO fileno
#endif

namespace lumo::cli {

// Whether standard error is a terminal is decided once, here. relogio_ times the whole run.
TProgressoTerminal::TProgressoTerminal() : terminal_(LUMO_ISATTY(LUMO_FILENO(stderr)) != 0) {
    relogio_.start();
}

void TProgressoTerminal::Posicao(int valor) {
    // Nothing is drawn before Inicia sets a positive maximum, or during the first 1000 ms. After
    // that the line is redrawn at most every 100 ms, except for the final position. The percentage
    // is computed in 64 bits: 37 of 200 gives 18%.
    if (!terminal_ || maximo_ <= 0 || relogio_.elapsed() < 1000) return;
    if (ultimo_.isValid() && ultimo_.elapsed() < 100 && valor < maximo_) return;
    ultimo_.start();
    std::fprintf(stderr, "\rProcessando títulos: %d de %d (%d%%)   ", valor, maximo_,
                 static_cast<int>(100LL * valor / maximo_));
    std::fflush(stderr);
    escrito_ = true;
}

void TProgressoTerminal::Limpa() {
    if (!escrito_) return;
    // Sixty spaces wipe the line, and the carriage return puts the cursor back at its start.
    std::fprintf(stderr, "\r%60s\r", "");
    std::fflush(stderr);
    escrito_ = false;
}

void TPainelLogCli::Escreve(const std::vector<TrechoLog>&, const QString& simples) {
    linhas_.append(simples);
    if (eco_) std::cerr << simples.toStdString() << '\n';
}

void TPainelLogCli::Mostra() const {
    // Lines already echoed by Escreve are not printed a second time.
    if (eco_) return;
    for (const QString& l : linhas_)
        std::cerr << l.toStdString() << '\n';
}

void TMarcasCli::Marca(const QString& campo, const QString& mensagem) {
    std::cerr << campo.toStdString() << ": " << mensagem.toStdString() << '\n';
}

void Recusa(int codigo, const QString& mensagem) {
    std::cerr << mensagem.toStdString() << '\n';
    throw ErroJaMostrado{codigo};
}

QString CodigoDoCliente(db::Sessao& sessao) {
    db::Consulta q(sessao, QStringLiteral("N_CADASTRO"));
    q.Add(QStringLiteral("select SysTable.\"Codigo do Cliente\" from \":N_CADASTRO:SysTable\""));
    q.Open();
    return q.Eof() ? QString() : q.Fields()[0].AsString();
}

void DefineUsuario(db::Sessao& sessao, const QString& usuario) {
    if (usuario.isEmpty()) return;
    TCAD_USUARIOSController usuarios(sessao);
    QVariant dados;
    usuarios.daoUSUARIOS->BuscaValores({QStringLiteral("Chapa")}, {usuario}, false, dados);
    // When no user has this Chapa, Recusa ends the command with exit code 2. TSys is therefore set
    // only for a user that exists.
    if (usuarios.daoUSUARIOS->cdsTabela->IsEmpty())
        Recusa(kSaidaEntrada, QStringLiteral("Usuário (chapa) %1 não cadastrado").arg(usuario));
    TSys.Codigo_do_Usuario = usuario;
    TSys.Nome_Usuario =
        usuarios.daoUSUARIOS->cdsTabela->FieldByName(QStringLiteral("Nome")).AsString();
}

}  // namespace lumo::cli
