// Test entry: a QCoreApplication for Qt Sql, and the child modes of the multi-process tests.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFile>
#include <QThread>
#include <algorithm>
#include <iostream>

#include "data/controllers/controller.h"
#include "data/db/erros.h"
#include "data/geradores/cod_lancto.h"
#include "tests/data/dao/ambiente_dados.h"

namespace {

using namespace lumo;

// Draws `n` numbers of one kind and prints one per line.
int Sorteia(const QStringList& args) {
    const char* etapa = "sessao";
    try {
        const QString tipo = args.value(0);
        const int n = args.value(1).toInt();
        auto ambiente = teste::AmbienteDados::DeArgumentos(args.mid(2));
        auto sessao = ambiente->AbreSessao();
        etapa = "controller";
        TREC_CONFBOLController confbol(*sessao);
        // With a starting line, every child opens its session first, says so, and all draw
        // at the same moment.
        const QString largada = qEnvironmentVariable("LUMO_TESTE_LARGADA");
        if (!largada.isEmpty()) {
            etapa = "largada";
            QFile pronto(largada + QLatin1Char('.') +
                         QString::number(QCoreApplication::applicationPid()));
            if (!pronto.open(QIODevice::WriteOnly)) throw std::runtime_error("marca de pronto");
            pronto.close();
            while (!QFile::exists(largada))
                QThread::usleep(200);
        }
        etapa = "sorteio";
        // Slip numbers in blocks of 7 (the last one shorter), as a batch draws them.
        for (int i = 0; tipo == "bloco" && i < n; i += 7)
            for (const QString& numero :
                 confbol.GetProximosNossosNumeros("0001", "1", std::min(7, n - i)))
                std::cout << numero.toStdString() << '\n';
        for (int i = 0; tipo != "bloco" && i < n; ++i) {
            QString numero;
            if (tipo == "nosso")
                numero = confbol.GetProximoNossoNumero("0001", "1");
            else if (tipo == "remessa")
                numero = QString::number(confbol.GetProximoNumeroRemessa("0001", "1"));
            else if (tipo == "lancamento")
                numero = TCodLancto::Proximo_Codigo_Lanc("Duplic", *sessao);
            std::cout << numero.toStdString() << '\n';
        }
        std::cout.flush();
        return 0;
    } catch (const std::exception& e) {
        std::cerr << "ERRO (" << etapa << ") " << e.what() << std::endl;
        return 1;
    }
}

// Holds a write lock on CONFBOL for `ms`, then rolls back.
int SeguraConfBol(const QStringList& args) {
    try {
        auto ambiente = teste::AmbienteDados::DeArgumentos(args.mid(1));
        auto sessao = ambiente->AbreSessao();
        db::Transacao t(*sessao);
        teste::Executa(*sessao, "update \":N_CTAREC:CONFBOL\" set \"Mensagem\" = 'PRESO'");
        std::cout << "BLOQUEADO" << std::endl;
        QThread::msleep(args.value(0).toULong());
        return 0;
    } catch (const std::exception& e) {
        std::cout << "ERRO " << e.what() << std::endl;
        return 1;
    }
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() > 1 && args[1] == QLatin1String("--sorteia")) return Sorteia(args.mid(2));
    if (args.size() > 1 && args[1] == QLatin1String("--segura-confbol"))
        return SeguraConfBol(args.mid(2));
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
