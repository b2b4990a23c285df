/*
 * Test base for bank 756. The constructor fixes Relogio and fills the beneficiary's identity,
 * agency, account and modality. NovoTitulo appends a prepared title to ListadeBoletos. Gerar
 * writes the current list through GerarArquivo and returns its lines.
 */
#pragma once

// An engine set to bank 756 with a fixed clock and beneficiary.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/bancos/bancoob/bancoob.h"
#include "engine/boleto/boleto.h"
#include "engine/comum/arquivo_cnab_teste.h"

namespace lumo::teste {

class MotorBancoob : public MotorBancoTeste {
protected:
    MotorBancoob() : MotorBancoTeste(cobBancoob, "lumo_bancoob_") {
        b.Relogio = [] { return DataHora{Date(2025, 3, 5), 9, 8, 7, 0}; };
        TLbCedente& c = b.Cedente;
        c.Nome = "Lumo Comercio Ltda";
        c.TipoInscricao = pJuridica;
        c.SetCNPJCPF("11222333000181");
        c.CodigoCedente = "489816";
        c.SetAgencia("3039");
        c.AgenciaDigito = "0";
        c.SetConta("48981");
        c.ContaDigito = "6";
        c.Modalidade = "01";
    }

    // A registration in portfolio 1 due 10/03/2025, value 200,00.
    TLbTitulo& NovoTitulo(const std::string& nossoNumero) {
        TLbTitulo& t = b.CriarTituloNaLista();
        t.SetCarteira("1");
        t.SetNossoNumero(nossoNumero);
        // Both values derive from the nosso número, so "15" gives NF15 and seu15.
        t.NumeroDocumento = "NF" + nossoNumero;
        t.SeuNumero = "seu" + nossoNumero;
        t.SetVencimento(Date(2025, 3, 10));
        t.DataDocumento = Date(2025, 3, 1);
        t.ValorDocumento = Currency::FromCentavos(20000);
        PreencheSacadoPadrao(t);
        return t;
    }

    // The file name is always bancoob.rem, and the remittance number defaults to 7.
    std::vector<std::string> Gerar(TLbLayoutRemessa layout, int numeroRemessa = 7) {
        return GerarArquivo(layout, "bancoob.rem", numeroRemessa);
    }
};

}  // namespace lumo::teste
