// Test entry: a QApplication for the pickers and the hourglass, and the child modes in which
// the binary plays a second workstation.
#include <gtest/gtest.h>

#include <QApplication>
#include <QThread>
#include <cstdio>
#include <iostream>
#include <string>

#include "app/apresentadores.h"
#include "app/modulos/dm_boletos.h"
#include "data/db/erros.h"
#include "data/utilitarios/sys.h"
#include "tests/data/comum/ambiente_banco.h"

namespace {

std::unique_ptr<lumo::db::Sessao> SessaoDoPai(const QStringList& a) {
    const auto motor =
        a.value(0) == "sqlite" ? lumo::db::Motor::SQLite : lumo::db::Motor::PostgreSQL;
    return lumo::teste::Ambiente::SessaoEm(motor, a.value(1),
                                           a.value(2) == "-" ? QString() : a.value(2));
}

std::string LinhaDaEntrada() {
    std::string linha;
    if (!std::getline(std::cin, linha)) return {};
    return linha;
}

// Holds the edit lock of the Duplic row whose document number is given; on "GRAVA" writes
// "DO FILHO" in one of its texts and posts. With a fifth argument it lets the lock go after
// that many milliseconds instead.
int Segura(const QStringList& a) {
    using namespace lumo;
    auto sessao = SessaoDoPai(a);
    db::Tabela duplic(*sessao, QStringLiteral("N_CTAREC"), QStringLiteral("DUPLIC.DB"));
    duplic.Open();
    if (!duplic.Locate(QStringLiteral("Numero do Documento"), {a.value(3)})) {
        std::cout << "SEM REGISTRO" << std::endl;
        return 2;
    }
    duplic.Edit();
    std::cout << "BLOQUEADO" << std::endl;
    if (a.size() > 4) {  // holds the lock for that many milliseconds, then lets it go
        QThread::msleep(a.value(4).toULong());
        duplic.Cancel();
        LinhaDaEntrada();
        return 0;
    }
    if (LinhaDaEntrada() == "GRAVA") {
        duplic.FieldByName(QStringLiteral("Descricao da Conta"))
            .SetAsString(QStringLiteral("DO FILHO"));
        duplic.Post();
        std::cout << "GRAVADO" << std::endl;
        LinhaDaEntrada();
    }
    return 0;
}

// Another workstation logging in with the given badge.
int GravaLog(const QStringList& a) {
    using namespace lumo;
    ApresentadorRoteiro roteiro;
    TrocaApresentador troca(roteiro);
    auto sessao = SessaoDoPai(a);
    TDm_Boletos dm(*sessao);
    TSys.Codigo_do_Usuario = a.value(3);
    TSys.Nome_Usuario = QStringLiteral("FILHO");
    TSys.NConexao = 1;
    if (!dm.Grava_Log(QString())) {
        std::cout << "FALHOU" << std::endl;
        return 1;
    }
    std::cout << TSys.NConexao << std::endl;
    LinhaDaEntrada();
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    // Test listing at build time runs without the test environment: never ask for a display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    try {
        if (args.size() > 1 && args[1] == QLatin1String("--segura")) return Segura(args.mid(2));
        if (args.size() > 1 && args[1] == QLatin1String("--grava-log"))
            return GravaLog(args.mid(2));
    } catch (const lumo::db::ErroBanco& e) {
        std::cout << "ERRO " << e.what() << std::endl;
        return 1;
    }
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
