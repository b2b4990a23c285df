/*
 * Test fixture that sets up the engine for cobBancoSafra with a clock fixed at 05/03/2025 09:08:07
 * and a fixed legal-entity beneficiary, so file headers and return checks compare against known
 * values. NovoTitulo adds a title to the engine's list, and Gerar then writes safra.rem with
 * remittance number 7 unless told otherwise, so tests create their titles first and call Gerar
 * last.
 */
#pragma once

// An engine set to bank 422 with a fixed clock and beneficiary.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/bancos/safra/banco_safra.h"
#include "engine/boleto/boleto.h"
#include "engine/comum/arquivo_cnab_teste.h"

namespace lumo::teste {

class MotorSafra : public MotorBancoTeste {
protected:
    MotorSafra() : MotorBancoTeste(cobBancoSafra, "lumo_safra_") {
        b.Relogio = [] { return DataHora{Date(2025, 3, 5), 9, 8, 7, 0}; };
        TLbCedente& c = b.Cedente;
        c.Nome = "Lumo Comercio Ltda";
        c.TipoInscricao = pJuridica;
        c.SetCNPJCPF("11222333000181");
        c.CodigoCedente = "12345678";
        c.SetAgencia("1234");
        c.AgenciaDigito = "5";
        // Agency 1234 with digit 5 and account 1234567 with digit 8 reappear in CNAB 400 details
        // as 12345 and 012345678, the account padded to eight digits.
        c.SetConta("1234567");
        c.ContaDigito = "8";
    }

    // A registration in portfolio 01 due 10/03/2025.
    TLbTitulo& NovoTitulo(const std::string& nossoNumero, std::int64_t centavos = 20000) {
        TLbTitulo& t = b.CriarTituloNaLista();
        t.SetCarteira("01");
        t.SetNossoNumero(nossoNumero);
        t.NumeroDocumento = "NF" + nossoNumero;
        t.SeuNumero = "seu" + nossoNumero;
        t.SetVencimento(Date(2025, 3, 10));
        t.DataDocumento = Date(2025, 3, 1);
        t.ValorDocumento = Currency::FromCentavos(centavos);
        PreencheSacadoPadrao(t);
        return t;
    }

    std::vector<std::string> Gerar(TLbLayoutRemessa layout, int numeroRemessa = 7) {
        return GerarArquivo(layout, "safra.rem", numeroRemessa);
    }
};

}  // namespace lumo::teste
