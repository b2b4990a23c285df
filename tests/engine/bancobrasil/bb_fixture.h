#pragma once

// An engine set to bank 001 with a fixed clock and beneficiary, and a check of file fields
// against position tables.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "engine/bancos/bancobrasil/banco_brasil.h"
#include "engine/boleto/boleto.h"
#include "engine/comum/arquivo_cnab_teste.h"

namespace lumo::teste {

class MotorBB : public MotorBancoTeste {
protected:
    MotorBB() : MotorBancoTeste(cobBancoDoBrasil, "lumo_bb_") {
        b.Relogio = [] { return DataHora{Date(2024, 5, 10), 14, 30, 15, 0}; };
        TLbCedente& c = b.Cedente;
        c.Nome = "Lumo Comércio Ltda";
        c.TipoInscricao = pJuridica;
        c.SetCNPJCPF("11222333000181");
        c.SetAgencia("1234");
        c.AgenciaDigito = "5";
        c.SetConta("123456");
        c.ContaDigito = "7";
        c.Convenio = "1234567";
        c.Modalidade = "19";
    }

    TLbBancoBrasil& BB() { return dynamic_cast<TLbBancoBrasil&>(b.Banco.BancoClass()); }

    // A registration of portfolio 17 due 10/06/2024, value 1.234,56.
    TLbTitulo& NovoTitulo(const std::string& nossoNumero, const std::string& carteira = "17") {
        TLbTitulo& t = b.CriarTituloNaLista();
        t.SetCarteira(carteira);
        t.SetNossoNumero(nossoNumero);
        t.NumeroDocumento = "NF-" + nossoNumero;
        t.SeuNumero = "seu-" + nossoNumero;
        t.SetVencimento(Date(2024, 6, 10));
        t.DataDocumento = Date(2024, 5, 2);
        t.ValorDocumento = Currency::FromCentavos(123456);
        PreencheSacadoPadrao(t);
        return t;
    }

    // Writes the remittance and returns its lines as the bytes of the file, CR LF checked and
    // removed.
    std::vector<std::string> Gerar(TLbLayoutRemessa layout) {
        return GerarArquivo(layout, "bb.rem", 42);
    }
};

}  // namespace lumo::teste
