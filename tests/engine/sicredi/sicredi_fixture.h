#pragma once

// An engine set to bank 748 with a fixed clock and beneficiary, and return lines built field by
// field.

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "engine/bancos/sicredi/banco_sicredi.h"
#include "engine/boleto/boleto.h"
#include "engine/comum/arquivo_cnab_teste.h"

namespace lumo::teste {

class MotorSicredi : public MotorBancoTeste {
protected:
    MotorSicredi() : MotorBancoTeste(cobSicred, "lumo_sicredi_") {
        b.Relogio = [] { return DataHora{Date(2025, 3, 5), 9, 8, 7, 0}; };
        ConfigurarCedente();
    }

    // The configured beneficiary; reading a return file rewrites it.
    void ConfigurarCedente() {
        TLbCedente& c = b.Cedente;
        c.Nome = "Lumo Comercio Ltda";
        c.TipoInscricao = pJuridica;
        c.SetCNPJCPF("11222333000181");
        c.CodigoCedente = "12345";
        c.SetAgencia("0100");
        c.AgenciaDigito = "07";
        c.SetConta("67890");
        c.ContaDigito = "1";
        c.Modalidade = "1";
    }

    // A registration due 10/03/2025, value 200,00, issued 01/03/2025 (title number 25/2nnnnn-D).
    TLbTitulo& NovoTitulo(const std::string& nossoNumero) {
        TLbTitulo& t = b.CriarTituloNaLista();
        t.SetCarteira("1");
        t.SetCodigoGeracao("2");
        t.SetNossoNumero(nossoNumero);
        t.NumeroDocumento = "NF" + nossoNumero;
        t.SetVencimento(Date(2025, 3, 10));
        t.DataDocumento = Date(2025, 3, 1);
        t.ValorDocumento = Currency::FromCentavos(20000);
        PreencheSacadoPadrao(t);
        return t;
    }

    std::vector<std::string> Gerar(TLbLayoutRemessa layout, int numeroRemessa = 7) {
        return GerarArquivo(layout, "sicredi.rem", numeroRemessa);
    }
};

}  // namespace lumo::teste
