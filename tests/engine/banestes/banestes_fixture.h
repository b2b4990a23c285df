/*
 * Gives bank 021 tests a ready engine. The constructor fixes the clock and the beneficiary.
 * NovoTitulo appends one complete registration per call. Gerar writes a CNAB 400 remittance
 * through GerarArquivo and returns its lines.
 */
#pragma once

// An engine set to bank 021 with a fixed clock and beneficiary, and return lines built field by
// field.

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "engine/bancos/banestes/banco_banestes.h"
#include "engine/boleto/boleto.h"
#include "engine/comum/arquivo_cnab_teste.h"

namespace lumo::teste {

class MotorBanestes : public MotorBancoTeste {
protected:
    MotorBanestes() : MotorBancoTeste(cobBanestes, "lumo_banestes_") {
        // A fixed clock keeps the generation date and time in headers the same on every run, so
        // expected lines can be literal text.
        b.Relogio = [] { return DataHora{Date(2025, 3, 5), 9, 8, 7, 0}; };
        TLbCedente& c = b.Cedente;
        c.Nome = "Lumo Comercio Ltda";
        c.TipoInscricao = pJuridica;
        c.SetCNPJCPF("11222333000181");
        c.SetAgencia("123");
        c.SetConta("12345678");
    }

    // A registration of portfolio 2 due 10/03/2025, value 200,00.
    TLbTitulo& NovoTitulo(const std::string& nossoNumero) {
        TLbTitulo& t = b.CriarTituloNaLista();
        t.SetCarteira("2");
        t.SetNossoNumero(nossoNumero);
        // Document and own numbers are built from the nosso número, so titles with different
        // numbers stay apart in the output.
        t.NumeroDocumento = "NF" + nossoNumero;
        t.SeuNumero = "seu" + nossoNumero;
        t.SetVencimento(Date(2025, 3, 10));
        t.DataDocumento = Date(2025, 3, 1);
        t.ValorDocumento = Currency::FromCentavos(20000);
        PreencheSacadoPadrao(t);
        return t;
    }

    std::vector<std::string> Gerar(int numeroRemessa = 7) {
        return GerarArquivo(c400, "banestes.rem", numeroRemessa);
    }
};

}  // namespace lumo::teste
