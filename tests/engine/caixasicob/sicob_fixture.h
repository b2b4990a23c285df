/*
 * A test fixture that sets up the engine for bank 104 in its SICOB form, with a clock fixed at
 * 05/03/2025 09:08:07 and a fixed beneficiary, so dates, times and codes in generated files can be
 * predicted. NovoTitulo creates a title in the list and fills it through Preencher. Preencher is
 * kept separate so a title created elsewhere, as in streamed remittances, gets the same data.
 * Gerar writes sicob.rem and returns its lines. Sicob exposes the bank class so tests can compute
 * the same check digits the files must contain.
 */
#pragma once

// An engine set to bank 104 in its SICOB form with a fixed clock and beneficiary.

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "engine/bancos/caixasicob/caixa_sicob.h"
#include "engine/boleto/boleto.h"
#include "engine/comum/arquivo_cnab_teste.h"

namespace lumo::teste {

class MotorSicob : public MotorBancoTeste {
protected:
    MotorSicob() : MotorBancoTeste(cobCaixaSicob, "lumo_sicob_") {
        // The fixed clock shows up as 050325 in the CNAB 400 header and as 05032025 with 090807 in
        // the CNAB 240 header.
        b.Relogio = [] { return DataHora{Date(2025, 3, 5), 9, 8, 7, 0}; };
        TLbCedente& c = b.Cedente;
        c.Nome = "Lumo Comercio Ltda";
        c.TipoInscricao = pJuridica;
        c.SetCNPJCPF("11222333000181");
        // The expected codes join agency and this code as "123487000012345", followed by a digit
        // from CalcularDVCedente.
        c.CodigoCedente = "87000012345";
        c.SetAgencia("1234");
        c.AgenciaDigito = "";
        c.SetConta("12345678");
        c.ContaDigito = "9";
    }

    TLbCaixaEconomicaSICOB& Sicob() {
        // A reference dynamic_cast throws std::bad_cast if the engine's bank class is not the
        // SICOB one.
        return dynamic_cast<TLbCaixaEconomicaSICOB&>(b.Banco.BancoClass());
    }

    // Portfolio SR numbered by the beneficiary, due 10/03/2025, value 1.000,00.
    TLbTitulo& NovoTitulo(const std::string& nossoNumero) {
        return Preencher(b.CriarTituloNaLista(), nossoNumero);
    }
    TLbTitulo& Preencher(TLbTitulo& t, const std::string& nossoNumero) {
        t.SetCarteira("SR");
        t.SetNossoNumero(nossoNumero);
        t.NumeroDocumento = "NF" + nossoNumero;
        // Remittances print this in upper case, for example "SEU12345678" at 38 of the CNAB 400
        // detail.
        t.SeuNumero = "seu" + nossoNumero;
        t.SetVencimento(Date(2025, 3, 10));
        t.DataDocumento = Date(2025, 3, 1);
        t.ValorDocumento = Currency::FromCentavos(100000);
        PreencheSacadoPadrao(t);
        return t;
    }

    std::vector<std::string> Gerar(TLbLayoutRemessa layout, int numeroRemessa = 7) {
        // The default remittance number 7 is expected as "00007" at 390 of the CNAB 400 header and
        // as "000007" in the CNAB 240 header.
        return GerarArquivo(layout, "sicob.rem", numeroRemessa);
    }
};

}  // namespace lumo::teste
