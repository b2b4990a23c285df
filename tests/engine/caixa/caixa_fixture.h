#pragma once

// An engine set to bank 104 with a fixed clock and beneficiary, and return lines built field
// by field.

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "engine/bancos/caixa/caixa_economica.h"
#include "engine/boleto/boleto.h"
#include "engine/comum/arquivo_cnab_teste.h"

namespace lumo::teste {

// `linha` with texts placed over it.
inline std::string Sobre(std::string linha, std::initializer_list<Trecho> trechos) {
    for (const Trecho& t : trechos)
        linha.replace(static_cast<std::size_t>(t.posicao - 1), t.texto.size(), t.texto);
    return linha;
}

class MotorCaixa : public MotorBancoTeste {
protected:
    MotorCaixa() : MotorBancoTeste(cobCaixaEconomica, "lumo_caixa_") {
        b.Relogio = [] { return DataHora{Date(2025, 3, 5), 9, 8, 7, 0}; };
        TLbCedente& c = b.Cedente;
        c.Nome = "Lumo Comercio Ltda";
        c.TipoInscricao = pJuridica;
        c.SetCNPJCPF("11222333000181");
        c.CodigoCedente = "123456";
        c.Convenio = "123456";
        c.SetAgencia("1234");
        c.AgenciaDigito = "";
        c.SetConta("5678");
        c.ContaDigito = "9";
    }

    TLbCaixaEconomica& Caixa() { return dynamic_cast<TLbCaixaEconomica&>(b.Banco.BancoClass()); }

    // A registration of portfolio RG sent by the beneficiary, due 10/03/2025, value 150,00.
    TLbTitulo& NovoTitulo(const std::string& nossoNumero) {
        TLbTitulo& t = b.CriarTituloNaLista();
        t.SetCarteira("RG");
        t.SetNossoNumero(nossoNumero);
        t.NumeroDocumento = "NF" + nossoNumero;
        t.SeuNumero = "SEU-" + nossoNumero;
        t.SetVencimento(Date(2025, 3, 10));
        t.DataDocumento = Date(2025, 3, 1);
        t.ValorDocumento = Currency::FromCentavos(15000);
        PreencheSacadoPadrao(t);
        return t;
    }

    std::vector<std::string> Gerar(TLbLayoutRemessa layout, int numeroRemessa = 7) {
        return GerarArquivo(layout, "caixa.rem", numeroRemessa);
    }
};

}  // namespace lumo::teste
