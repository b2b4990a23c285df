// Every command: the engine's and those that open the suite's database or draw slips.
#include <QCoreApplication>

#include "cli/principal.h"

int main(int argc, char** argv) {
    // Qt Sql and the start-up expect an application object; no window is ever created here.
    QCoreApplication qapp(argc, argv);
    using namespace lumo::cli;
    return Principal(
        argc, argv,
        {RegistrarComandosSessao, RegistrarComandosEngine, RegistrarComandosSuite,
         RegistrarComandosNumero, RegistrarComandosImpressao, RegistrarComandosLote,
         RegistrarComandosLoteSaida, RegistrarComandosRetornoBanco, RegistrarComandosConfig});
}
