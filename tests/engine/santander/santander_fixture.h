/*
 * A Google Test fixture that sets up a test engine for the cobSantander bank with a fixed clock
 * and a complete beneficiary, then offers helpers to add a standard title and write a remittance
 * file. Derived tests change the beneficiary or the titles, call Gerar, and check the lines it
 * returns.
 */
#pragma once

// An engine set to bank 033 with a fixed clock and beneficiary, and return lines built field
// by field.

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "engine/bancos/santander/banco_santander.h"
#include "engine/boleto/boleto.h"
#include "engine/comum/arquivo_cnab_teste.h"

namespace lumo::teste {

class MotorSantander : public MotorBancoTeste {
protected:
    MotorSantander() : MotorBancoTeste(cobSantander, "lumo_santander_") {
        // The frozen clock makes header dates repeatable: 05/03/2025 appears as "050325" in the
        // CNAB 400 header and as "05032025" in the CNAB 240 headers.
        b.Relogio = [] { return DataHora{Date(2025, 3, 5), 9, 8, 7, 0}; };
        TLbCedente& c = b.Cedente;
        c.Nome = "Lumo Comercio Ltda";
        c.TipoInscricao = pJuridica;
        c.SetCNPJCPF("11222333000181");
        c.CodigoCedente = "1234567";
        c.CodigoTransmissao = "3421000012345678";
        c.SetAgencia("3421");
        c.AgenciaDigito = "7";
        c.SetConta("13001234");
        c.ContaDigito = "5";
    }

    TLbBancoSantander& Santander() {
        // dynamic_cast on a reference throws std::bad_cast if the engine's bank class is not
        // TLbBancoSantander.
        return dynamic_cast<TLbBancoSantander&>(b.Banco.BancoClass());
    }

    // A registration of portfolio 101 due 10/03/2025, value 250,00.
    TLbTitulo& NovoTitulo(const std::string& nossoNumero) {
        TLbTitulo& t = b.CriarTituloNaLista();
        t.SetCarteira("101");
        t.SetNossoNumero(nossoNumero);
        t.NumeroDocumento = "NF" + nossoNumero;
        t.SeuNumero = "seu" + nossoNumero;
        t.SetVencimento(Date(2025, 3, 10));
        t.DataDocumento = Date(2025, 3, 1);
        t.ValorDocumento = Currency::FromCentavos(25000);
        PreencheSacadoPadrao(t);
        return t;
    }

    std::vector<std::string> Gerar(TLbLayoutRemessa layout, int numeroRemessa = 7) {
        // The tests expect no file at this name after a generation that failed. The default 7
        // appears as "000007" at position 158 of the CNAB 240 file header.
        return GerarArquivo(layout, "santander.rem", numeroRemessa);
    }
};

}  // namespace lumo::teste
