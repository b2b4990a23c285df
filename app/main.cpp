#include <QApplication>
#include <memory>

#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include "app/apresentadores.h"
#include "app/bsplash.h"
#include "app/inicializacao.h"
#include "app/login/frm_login.h"
#include "app/mensagens_lumo.h"
#include "app/modulos/dm_bde.h"
#include "app/modulos/dm_boletos.h"
#include "app/principal/frm_lumo_boletos.h"
#include "app/utilitarios/formularios.h"

namespace {

// Without a display the program still runs in a terminal: offscreen windows, messages on
// standard error.
bool semTela() {
#ifdef Q_OS_LINUX
    return qEnvironmentVariableIsEmpty("DISPLAY") &&
           qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") &&
           qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM");
#else
    return false;
#endif
}

}  // namespace

int main(int argc, char** argv) {
    const bool console = semTela();
    if (console) qputenv("QT_QPA_PLATFORM", "offscreen");

    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("LumoBoletos"));
    QApplication::setApplicationDisplayName(QStringLiteral("Lumo - Boletos"));

    // The toolkit's own texts (context menus, dialogs) in Portuguese, where installed.
    QTranslator traducao;
    if (traducao.load(QLocale(QLocale::Portuguese, QLocale::Brazil), QStringLiteral("qtbase"),
                      QStringLiteral("_"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(&traducao);

    lumo::ApresentadorConsole apresentadorConsole;
    lumo::ApresentadorDialogo apresentadorDialogo;
    lumo::TrocaApresentador troca(
        console ? static_cast<lumo::IApresentadorMensagens&>(apresentadorConsole)
                : apresentadorDialogo);

    // The suite's common module lives for the whole run; at the end it removes the session's
    // access-log row and closes the database session.
    lumo::TDM_BDE dmBde;
    std::unique_ptr<lumo::TDm_Boletos> dmBoletos;
    lumo::GanchosInicializacao ganchos;
    ganchos.criaModuloDados = [&dmBoletos] {
        dmBoletos = std::make_unique<lumo::TDm_Boletos>();
        lumo::Dm_Boletos = dmBoletos.get();
    };
    ganchos.liberaModuloDados = [&dmBoletos] {
        lumo::Dm_Boletos = nullptr;
        dmBoletos.reset();
    };

    ganchos.mostraLogin = [] {
        lumo::TfrmLogin* login = nullptr;
        return lumo::MostraModal(login);
    };
    lumo::TInicializacao* inicio = nullptr;
    ganchos.executaPrincipal = [&inicio] {
        std::unique_ptr<lumo::TfrmLumoBoletos> principal;
        // The drive letter, or the --suite folder, for the working-drive label.
        const QString unidade =
            inicio->Unidade().isEmpty() ? inicio->Diretorio() : inicio->Unidade();
        lumo::MostraAberturaDurante([&] {
            principal = std::make_unique<lumo::TfrmLumoBoletos>(*lumo::Dm_Boletos, unidade);
        });
        principal->show();
        return QApplication::exec();
    };

    lumo::OpcoesInicializacao opcoes;
    opcoes.argumentos = QApplication::arguments().mid(1);
    lumo::TInicializacao inicializacao(std::move(opcoes), lumo::FabricaSessaoPadrao(),
                                       std::move(ganchos));
    inicio = &inicializacao;
    return inicializacao.Executa();
}
