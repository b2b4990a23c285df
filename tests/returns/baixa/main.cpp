// Test entry: the tests, and the child mode in which the binary is a
// workstation posting a return (killed by the parent, or racing another one).
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <iostream>

#include "app/apresentadores.h"
#include "app/utilitarios/log.h"
#include "data/utilitarios/sys.h"
#include "returns/baixa/processa_retorno.h"
#include "tests/data/comum/ambiente_banco.h"
#include "tests/returns/baixa/retorno_simulado.h"

namespace {

// --posta-retorno MOTOR RAIZ BANCO N: posts the return of receivables 1..N built by
// TituloSimulado, printing "POSTANDO" when the posting starts and "FIM <ok>" at the end.
int PostaRetorno(const QStringList& a) {
    using namespace lumo;
    const auto motor = a.value(0) == "sqlite" ? db::Motor::SQLite : db::Motor::PostgreSQL;
    auto sessao =
        teste::Ambiente::SessaoEm(motor, a.value(1), a.value(2) == "-" ? QString() : a.value(2));
    ApresentadorRoteiro roteiro;
    roteiro.respostaPadrao = mrSim;
    TrocaApresentador troca(roteiro);
    TSys.Codigo_do_Usuario = QStringLiteral("0002");
    TLbBoleto boleto;
    retorno::TImportaRetorno importa(*sessao, boleto);
    teste::MontaRetornoSimulado(*sessao, boleto, importa, a.value(3).toInt());
    std::ostringstream texto;
    TPainelLogStream painel(texto);
    TLog log(painel);
    retorno::TProcessaRetorno processa(*sessao, boleto, &log);
    processa.PedeConfirmacao = false;
    std::cout << "POSTANDO" << std::endl;
    const bool ok = processa.Executa(importa.Processamento());
    std::cout << "FIM " << ok << std::endl;
    if (!ok) std::cerr << texto.str();
    sessao->Close();
    return ok ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc > 1 && std::string(argv[1]) == "--posta-retorno") {
        QCoreApplication app(argc, argv);
        QStringList a;
        for (int i = 2; i < argc; ++i)
            a.append(QString::fromLocal8Bit(argv[i]));
        return PostaRetorno(a);
    }
    // The test environment makes the QApplication when the tests run (not when they are listed).
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
