/*
 * Fixture for the posting tests: SetUp builds an Itaú boleto and an importer over the session, the
 * helpers write receivables and engine titles into that importer's processing list, and Processa
 * runs the posting over the list while collecting the posted titles and the log. A test has to
 * call them in order: Recebivel before Titulo, because Titulo reads the receivable back to build
 * its entry, and both before Processa, which only sees what is already in the processing list.
 */
#pragma once

// A demo suite for the return tests: receivables written case by case, engine titles built by
// hand, and the posting run over them exactly as the window runs it.

#include <QDate>

#include "app/utilitarios/log.h"
#include "engine/boleto/boleto.h"
#include "returns/baixa/processa_retorno.h"
#include "returns/comum/registro_banco.h"
#include "returns/importacao/importa_retorno.h"
#include "tests/app/comum_suite.h"

namespace lumo::teste {

class SuiteRetorno : public SuiteDemo {
protected:
    // Returns early on a skipped or failed base setup, leaving importa_ null and nothing built
    // over the session.
    void SetUp() override {
        SuiteDemo::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        boleto_.Banco.SetTipoCobranca(cobItau);
        importa_ = std::make_unique<retorno::TImportaRetorno>(*sessao_, boleto_);
        TSys.Codigo_do_Usuario = QStringLiteral("0002");
        roteiro_.respostaPadrao = mrSim;
    }
    void TearDown() override {
        // Releases the importer first, in reverse of the order SetUp built it over the session.
        importa_.reset();
        SuiteDemo::TearDown();
    }

    retorno::AcessoBanco Banco() { return retorno::AcessoBanco(*sessao_); }

    // A receivable of company 0001 on the Itaú account, customer 0001, issued 2024-01-10 and
    // due 2024-02-10; `mais` replaces or adds columns.
    void Recebivel(const QString& lanc, double saldo, const retorno::Colunas& mais = {}) {
        // Defaults go in first and the mais columns after, so a repeated column takes the caller's
        // value.
        retorno::Registro r;
        for (const auto& [c, v] : retorno::Colunas{{"Numero do Lancamento", lanc},
                                                   {"Codigo da Empresa", "0001"},
                                                   {"Nome Fantasia Empresa", "LUMO MATRIZ"},
                                                   {"Codigo do Documento", "0001"},
                                                   {"Tipo do Documento", "DUP"},
                                                   {"Numero do Documento", "D" + lanc},
                                                   {"Tipo do Lancamento", "S"},
                                                   {"Tipo", "C"},
                                                   {"Codigo do Destinatario", "0001"},
                                                   {"Nome Fantasia EmitDest", "MALHARIA AURORA"},
                                                   {"Razao Social", "MALHARIA AURORA LTDA"},
                                                   {"Data de Emissao", QDate(2024, 1, 10)},
                                                   {"Data de Vencimento", QDate(2024, 2, 10)},
                                                   {"Valor do Documento", saldo},
                                                   {"Saldo do Documento", saldo},
                                                   {"Codigo da Conta", "0001"},
                                                   {"Descricao da Conta", "BANCO ITAU"},
                                                   {"Codigo Plano_Conta", "1.1.01.002"},
                                                   {"Descricao Plano_Conta", "VENDAS A PRAZO"},
                                                   {"Codigo CCusto", "002"}})
            r.Define(c, v);
        for (const auto& [c, v] : mais)
            r.Define(c, v);
        Banco().Insere("N_CTAREC", "DUPLIC", r.Valores());
    }

    // An engine title for the receivable, appended to the processing list as the load does.
    TLbTitulo& Titulo(const QString& lanc, TLbTipoOcorrencia oc, const char* recebido,
                      QDate ocorrencia = QDate(2024, 2, 10)) {
        // CriarTituloNaLista appends the title, so Count() - 1 is its index. That index ties the
        // processing entry to this title. The credit date is the day after the occurrence, e.g.
        // 2024-02-10 gives 2024-02-11.
        TLbTitulo& t = boleto_.CriarTituloNaLista();
        t.OcorrenciaOriginal.Tipo = oc;
        t.ValorRecebido = *Currency::Parse(recebido);
        t.DataOcorrencia = retorno::DataMotor(ocorrencia);
        t.DataCredito = retorno::DataMotor(ocorrencia.addDays(1));
        const retorno::Registro rec =
            Banco().Primeiro("N_CTAREC", "DUPLIC", {{"Numero do Lancamento", lanc}});
        importa_->AdicionaAoProcessamento(rec, boleto_.ListadeBoletos.Count() - 1);
        return t;
    }

    // Each run gets a fresh log over the shared logTexto_, so text from earlier runs stays.
    // Confirmation is off and every posted title is collected. ajuste can override these before
    // Executa, whose result is returned.
    bool Processa(std::function<void(retorno::TProcessaRetorno&)> ajuste = {}) {
        TPainelLogStream painel(logTexto_);
        TLog log(painel);
        retorno::TProcessaRetorno p(*sessao_, boleto_, &log);
        p.PedeConfirmacao = false;
        p.AoPostar = [this](const retorno::TTituloPostado& t) { postados_.append(t); };
        if (ajuste) ajuste(p);
        return p.Executa(importa_->Processamento());
    }

    retorno::Registro Linha(const QString& alias, const QString& tabela,
                            const retorno::Colunas& chave) {
        return Banco().Primeiro(alias, tabela, chave);
    }
    // Money values are compared as text with two decimals.
    QString Dinheiro(const retorno::Registro& r, const QString& coluna) {
        return QString::fromStdString(r.Dinheiro(coluna).Formatar(2));
    }

    TLbBoleto boleto_;
    std::unique_ptr<retorno::TImportaRetorno> importa_;
    // Filled by AoPostar in posting order, across every Processa call in a test.
    QVector<retorno::TTituloPostado> postados_;
    std::ostringstream logTexto_;
};

}  // namespace lumo::teste
