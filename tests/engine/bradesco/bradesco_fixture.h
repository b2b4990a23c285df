#pragma once

// An engine set to bank 237 with a fixed clock and beneficiary, a check of file fields against
// position tables, and return lines built field by field.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "engine/bancos/bradesco/banco_bradesco.h"
#include "engine/boleto/boleto.h"
#include "engine/comum/arquivo_cnab_teste.h"

namespace lumo::teste {

class MotorBradesco : public MotorBancoTeste {
protected:
    MotorBradesco() : MotorBancoTeste(cobBradesco, "lumo_bradesco_") {
        b.Relogio = [] { return DataHora{Date(2025, 3, 5), 9, 8, 7, 0}; };
        TLbCedente& c = b.Cedente;
        c.Nome = "Lumo Comercio Ltda";
        c.TipoInscricao = pJuridica;
        c.SetCNPJCPF("11222333000181");
        c.CodigoCedente = "4540691";
        c.SetAgencia("1467");
        c.SetConta("19669");
        c.AgenciaDigito = "2";
        c.ContaDigito = "P";
    }

    TLbBancoBradesco& Bradesco() { return dynamic_cast<TLbBancoBradesco&>(b.Banco.BancoClass()); }

    // A registration of portfolio 09 due 10/03/2025, value 200,00.
    TLbTitulo& NovoTitulo(const std::string& nossoNumero) {
        TLbTitulo& t = b.CriarTituloNaLista();
        t.SetCarteira("09");
        t.SetNossoNumero(nossoNumero);
        t.NumeroDocumento = "NF" + nossoNumero;
        t.SeuNumero = "seu" + nossoNumero;
        t.SetVencimento(Date(2025, 3, 10));
        t.DataDocumento = Date(2025, 3, 1);
        t.ValorDocumento = Currency::FromCentavos(20000);
        PreencheSacadoPadrao(t);
        return t;
    }

    // Writes the remittance and returns its lines, CR LF checked and removed.
    std::vector<std::string> Gerar(TLbLayoutRemessa layout, int numeroRemessa = 7) {
        return GerarArquivo(layout, "bradesco.rem", numeroRemessa);
    }
};

}  // namespace lumo::teste
