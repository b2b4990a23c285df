#pragma once

// The return a bank would send for receivables 1..N of a demo suite, built straight into the
// engine's title list and the processing list: every tenth title a transfer to the discounted
// portfolio, the next a partial payment, the next paid five days late with interest, the rest
// paid on the due date. The same suite always gives the same return.

#include "data/db/sessao.h"
#include "engine/boleto/boleto.h"
#include "returns/comum/registro_banco.h"
#include "returns/importacao/importa_retorno.h"

namespace lumo::teste {

inline bool TransferenciaSimulada(int i) {
    return i % 10 == 0;
}

inline void MontaRetornoSimulado(db::Sessao& sessao, TLbBoleto& boleto,
                                 retorno::TImportaRetorno& importa, int n) {
    boleto.Banco.SetTipoCobranca(cobItau);
    const retorno::AcessoBanco banco(sessao);
    for (const retorno::Registro& r :
         banco.Todos("N_CTAREC", "DUPLIC", {}, "\"Numero do Lancamento\"")) {
        const int i = r.Texto("Numero do Lancamento").toInt();
        if (i < 1 || i > n) continue;
        TLbTitulo& t = boleto.CriarTituloNaLista();
        const Currency valor = r.Dinheiro("Valor do Documento");
        QDate ocorrencia = r.Data("Data de Vencimento");
        t.SetVencimento(retorno::DataMotor(ocorrencia));
        t.ValorDocumento = valor;
        t.ValorRecebido = valor;
        t.OcorrenciaOriginal.Tipo = toRetornoLiquidado;
        if (TransferenciaSimulada(i)) {
            t.OcorrenciaOriginal.Tipo = toRetornoBaixaTransferenciaParaDesconto;
            t.ValorRecebido = {};
        } else if (i % 10 == 1) {
            t.OcorrenciaOriginal.Tipo = toRetornoLiquidadoParcialmente;
            t.ValorRecebido = valor.MulDiv(6, 10);
        } else if (i % 10 == 2) {
            ocorrencia = ocorrencia.addDays(5);
            t.ValorMoraJuros = Currency::FromInteiro(1);
            t.ValorRecebido = valor + t.ValorMoraJuros;
        }
        t.DataOcorrencia = retorno::DataMotor(ocorrencia);
        t.DataCredito = retorno::DataMotor(ocorrencia.addDays(1));
        importa.AdicionaAoProcessamento(r, boleto.ListadeBoletos.Count() - 1);
    }
}

}  // namespace lumo::teste
