// Test entry: a QCoreApplication for Qt Sql, and a child mode that holds a write lock on the
// slip configurations for the retry test.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QThread>
#include <iostream>

#include "data/db/erros.h"
#include "tests/data/dao/ambiente_dados.h"

namespace {

// Child: updates CONFBOL inside a transaction, says so, holds it for `ms` and rolls back.
int SeguraConfBol(const QStringList& args) {
    using namespace lumo;
    try {
        auto ambiente = teste::AmbienteDados::DeArgumentos(args.mid(1));
        auto sessao = ambiente->AbreSessao();
        db::Transacao t(*sessao);
        teste::Executa(*sessao, QStringLiteral("update \":N_CTAREC:CONFBOL\" set \"Mensagem\" = "
                                               "'PRESO'"));
        std::cout << "BLOQUEADO" << std::endl;
        QThread::msleep(args.value(0).toULong());
        return 0;
    } catch (const db::ErroBanco& e) {
        std::cout << "ERRO " << e.what() << std::endl;
        return 1;
    }
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() > 1 && args[1] == QLatin1String("--segura-confbol"))
        return SeguraConfBol(args.mid(2));
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
