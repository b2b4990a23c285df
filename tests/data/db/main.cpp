// Test entry: a QCoreApplication for Qt Sql, and a child mode in which the binary holds a record
// lock for the two-process tests.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <cstdio>
#include <iostream>

#include "banco_teste.h"
#include "data/db/erros.h"
#include "data/db/tabela.h"

namespace {

// Child: opens the session the parent names, edits one row of Duplic, says so and waits until
// its standard input closes (or it is killed).
int SeguraBloqueio(const QStringList& args) {
    using namespace lumo::db;
    try {
        auto ambiente = teste::AmbienteBanco::DeArgumentos(args);
        auto sessao = ambiente->AbreSessao();
        Tabela duplic(*sessao, QStringLiteral("N_CTAREC"), QStringLiteral("DUPLIC.DB"));
        duplic.Open();
        if (!duplic.Locate(QStringLiteral("Numero do Documento"), {args.value(3)})) {
            std::cout << "SEM REGISTRO" << std::endl;
            return 2;
        }
        duplic.Edit();
        std::cout << "BLOQUEADO" << std::endl;
        while (std::getchar() != EOF) {
        }
        return 0;
    } catch (const ErroBanco& e) {
        std::cout << "ERRO " << e.what() << std::endl;
        return 1;
    }
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() > 1 && args[1] == QLatin1String("--segura-bloqueio"))
        return SeguraBloqueio(args.mid(2));
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
