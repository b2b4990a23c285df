/*
 * Gives bank 041 tests a ready engine. Configurar sets the collection type, a fixed clock and the
 * beneficiary on any TLbBoleto it is handed. The static NovoTitulo appends a registration to any
 * engine it is handed. Because both take the engine as an argument, a test can configure a second,
 * independent engine exactly like the first. The constructor, the member NovoTitulo and Gerar
 * forward to these helpers or to GerarArquivo, and Gerar lets the caller choose the layout.
 */
#pragma once

// An engine set to bank 041 with a fixed clock and beneficiary.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/bancos/banrisul/banrisul.h"
#include "engine/boleto/boleto.h"
#include "engine/comum/arquivo_cnab_teste.h"

namespace lumo::teste {

class MotorBanrisul : public MotorBancoTeste {
protected:
    MotorBanrisul() : MotorBancoTeste(cobBanrisul, "lumo_banrisul_") { Configurar(b); }

    static void Configurar(TLbBoleto& m) {
        // The collection type is set here as well as in the constructor's base call, so an engine
        // built outside the fixture also becomes bank 041. A fresh TLbBoleto starts with
        // cobNenhum.
        m.Banco.SetTipoCobranca(cobBanrisul);
        m.Relogio = [] { return DataHora{Date(2025, 3, 5), 9, 8, 7, 0}; };
        TLbCedente& c = m.Cedente;
        c.Nome = "Lumo Comercio Ltda";
        c.TipoInscricao = pJuridica;
        c.SetCNPJCPF("11222333000181");
        c.CodigoCedente = "900015046";
        // The convênio begins with the branch and continues with the beneficiary code, so
        // remittance headers and return checks see matching values.
        c.Convenio = "1102900015046";
        c.SetAgencia("1102");
        c.SetConta("9000150");
        c.ContaDigito = "4";
    }

    // A registration due 10/03/2025, value 200,00.
    static TLbTitulo& NovoTitulo(TLbBoleto& m, const std::string& nossoNumero,
                                 std::int64_t centavos = 20000) {
        TLbTitulo& t = m.CriarTituloNaLista();
        t.SetCarteira("1");
        t.SetNossoNumero(nossoNumero);
        t.NumeroDocumento = "NF" + nossoNumero;
        t.SetVencimento(Date(2025, 3, 10));
        t.DataDocumento = Date(2025, 3, 1);
        // Matches the fixed clock's day, so the processing date and the file date agree.
        t.DataProcessamento = Date(2025, 3, 5);
        t.ValorDocumento = Currency::FromCentavos(centavos);
        PreencheSacadoPadrao(t);
        return t;
    }
    TLbTitulo& NovoTitulo(const std::string& nossoNumero, std::int64_t centavos = 20000) {
        return NovoTitulo(b, nossoNumero, centavos);
    }

    std::vector<std::string> Gerar(TLbLayoutRemessa layout, int numeroRemessa = 7) {
        return GerarArquivo(layout, "banrisul.rem", numeroRemessa);
    }
};

}  // namespace lumo::teste
