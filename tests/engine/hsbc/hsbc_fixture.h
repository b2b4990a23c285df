/*
 * Gives the bank 399 tests an engine whose clock always returns 5 March 2025 09:08:07, with a
 * legal-entity beneficiary filled in. NovoTitulo adds a registered title with payer data to the
 * engine's list. Gerar writes the remittance and returns its lines, by default CNAB 400 with file
 * number 7.
 */
#pragma once

// An engine set to bank 399 with a fixed clock and a beneficiary of the registered portfolio.

#include <string>
#include <vector>

#include "engine/bancos/hsbc/banco_hsbc.h"
#include "engine/comum/arquivo_cnab_teste.h"

namespace lumo::teste {

class MotorHSBC : public MotorBancoTeste {
protected:
    MotorHSBC() : MotorBancoTeste(cobHSBC, "lumo_hsbc_") {
        // The fixed clock keeps the header's generation date stable, which the remittance tests
        // expect as 050325.
        b.Relogio = [] { return DataHora{Date(2025, 3, 5), 9, 8, 7, 0}; };
        TLbCedente& c = b.Cedente;
        c.Nome = "Lumo Comercio Ltda";
        c.TipoInscricao = pJuridica;
        c.SetCNPJCPF("11222333000181");
        c.CodigoCedente = "1234567";
        c.Convenio = "54321";
        c.SetAgencia("1467");
        c.SetConta("19669");
        c.AgenciaDigito = "0";
        c.ContaDigito = "2";
    }

    // A registration of portfolio CSB due 10/03/2025, value 200,00.
    TLbTitulo& NovoTitulo(const std::string& nossoNumero) {
        TLbTitulo& t = b.CriarTituloNaLista();
        t.SetCarteira("CSB");
        t.SetNossoNumero(nossoNumero);
        t.NumeroDocumento = "NF" + nossoNumero;
        t.SeuNumero = "seu" + nossoNumero;
        t.SetVencimento(Date(2025, 3, 10));
        t.DataDocumento = Date(2025, 3, 1);
        t.ValorDocumento = Currency::FromCentavos(20000);
        PreencheSacadoPadrao(t);
        return t;
    }

    std::vector<std::string> Gerar(TLbLayoutRemessa layout = c400, int numeroRemessa = 7) {
        return GerarArquivo(layout, "hsbc.rem", numeroRemessa);
    }
};

}  // namespace lumo::teste
