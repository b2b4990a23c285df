/*
 * Builds, for each test, a fresh schema with demo data, scripted message answers, the controllers
 * of the batch tables, and a TLoteEmissao wired to them, to the engine, to an in-memory log and to
 * in-memory field marks. SetUp creates these in dependency order and TearDown destroys them in
 * reverse, so the batch goes before the controllers and the log it was built on. Helpers select
 * every title of an account, run single-value statements with positional parameters, and list the
 * files written under the remittance folder.
 */
#pragma once

// Fixture of the issuing tests: a demo suite on the parameter's engine and the batch set the
// main window holds (header, items, configurations, beneficiary, receivables, accounts, the
// engine, the log), with scripted message answers.

#include <gtest/gtest.h>

#include <QDate>
#include <QDir>
#include <QVariant>
#include <memory>

#include "app/aplicacao_qt.h"
#include "app/apresentadores.h"
#include "app/utilitarios/log.h"
#include "data/cds/client_data_set.h"
#include "data/comum/ambiente_banco.h"
#include "data/controllers/controller.h"
#include "data/db/query.h"
#include "data/schema/ddl.h"
#include "data/schema/demo.h"
#include "data/utilitarios/sys.h"
#include "engine/boleto/boleto.h"
#include "issuing/comum/lote_emissao.h"
#include "issuing/comum/progresso.h"
#include "issuing/selecao/filtro_bol.h"
#include "issuing/selecao/selecao_titulos.h"

namespace lumo::teste {

// Keeps every log line as saved, so tests can look for the routine's lines.
class PainelMemoria : public IPainelLog {
public:
    // Only the plain text of each line is kept; its coloured pieces are dropped.
    void Escreve(const std::vector<TrechoLog>&, const QString& simples) override {
        linhas.append(simples);
    }
    // Trimming is ignored, so every line since the last Limpa stays searchable.
    void MantemUltimas(int) override {}
    void Limpa() override { linhas.clear(); }
    void DefineCorPadrao(const QColor&) override {}
    void DefineTamanhoFonte(int) override {}
    // Substring search over every kept line, true on the first hit.
    bool Contem(const QString& texto) const {
        for (const QString& l : linhas)
            if (l.contains(texto)) return true;
        return false;
    }
    QStringList linhas;
};

class MarcasMemoria : public IMarcasCampos {
public:
    void Limpa() override { marcas.clear(); }
    void Marca(const QString& campo, const QString& mensagem) override {
        // Stored as "campo: mensagem", so a test can compare field and message in one string.
        marcas.append(campo + QStringLiteral(": ") + mensagem);
    }
    QStringList marcas;
};

class LoteTeste : public TesteBanco {
protected:
    void SetUp() override {
        TesteBanco::SetUp();
        // If the base setup was skipped or failed, nothing below is built; TearDown's resets then
        // act on empty pointers.
        if (IsSkipped() || HasFatalFailure()) return;
        CriaSchema(*sessao_);
        schema::OpcoesDemo demo;
        // Titulos() is virtual so a derived fixture can seed a different number of demo titles;
        // here it is 30.
        demo.titulos = Titulos();
        schema::PreencheDemo(*sessao_, demo);
        // TSys is global and is cleared in both SetUp and TearDown, so one test's user or client
        // code never reaches the next.
        TSys.Limpa();
        TSys.Codigo_do_Cliente = QStringLiteral("0001");
        // Message boxes are answered from mensagens_ while troca_ lives; any question without a
        // scripted answer gets mrSim.
        troca_ = std::make_unique<TrocaApresentador>(mensagens_);
        mensagens_.respostaPadrao = mrSim;
        altbolc_ = std::make_unique<TREC_ALTBOLCController>(*sessao_);
        altboli_ = std::make_unique<TREC_ALTBOLIController>(*sessao_);
        PreparaItensLote(*altboli_);
        confbol_ = std::make_unique<TREC_CONFBOLController>(*sessao_);
        cedente_ = std::make_unique<TREC_CEDENTEController>(*sessao_);
        duplic_ = std::make_unique<TREC_DUPLICController>(*sessao_);
        contas_ = std::make_unique<TCOR_CONTAController>(*sessao_);
        carteiras_ = std::make_unique<TREC_TPCARTController>(*sessao_);
        QVariant dados;
        // These run once each before TLoteEmissao is built; whatever lands in dados is not used by
        // the fixture.
        confbol_->daoCONFBOL->BuscaValores({QString()}, {}, false, dados);
        contas_->daoCONTA->BuscaValores({QString()}, {}, false, dados);
        carteiras_->daoTPCART->BuscaValores({QString()}, {}, false, dados);
        log_ = std::make_unique<TLog>(painel_);
        lote_ =
            std::make_unique<TLoteEmissao>(*sessao_, *altbolc_, *altboli_, *confbol_, *cedente_,
                                           *duplic_, *contas_, boleto_, *log_, progresso_, marcas_);
        // Remittance files go under this folder; ArquivosDeRemessa reads them from its Remessa
        // subfolder.
        lote_->diretorioAplicacao = ambiente_->Raiz() + QStringLiteral("/app");
        lote_->esperaBloqueioMs = 300;
    }
    void TearDown() override {
        // lote_ goes first because it was built on the controllers, the log and the other members
        // reset after it.
        lote_.reset();
        log_.reset();
        carteiras_.reset();
        contas_.reset();
        duplic_.reset();
        cedente_.reset();
        confbol_.reset();
        altboli_.reset();
        altbolc_.reset();
        troca_.reset();
        TSys.Limpa();
        TesteBanco::TearDown();
    }
    virtual int Titulos() const { return 30; }

    // The header on an account and slip type, as the window's reactions leave it.
    void Cabecalho(const QString& conta, const QString& tipo = QStringLiteral("S")) {
        // DefineContaECarteira returns an empty string on success; any other text is its error and
        // fails the test.
        ASSERT_EQ(DefineContaECarteira(*lote_, *carteiras_->daoTPCART->cdsTabela, conta, tipo),
                  QString());
    }

    // Every fresh title of the account in the grid, all marked.
    void Seleciona(const QString& conta) {
        // Emptying the grid first keeps titles from an earlier selection out of the batch.
        Itens().EmptyDataSet();
        Cabecalho(conta);
        TFiltroBol f;
        f.Codigo_da_Conta = conta;
        f.Tipo_Carteira = QStringLiteral("S");
        f.Tipo_Pagamento_Todos = f.Codigo_do_Documento_Todos = true;
        // A 2000–2099 period with all payment and document types admits every title of the account
        // with slip type S; at least one must be found.
        f.DataInicio = QDate(2000, 1, 1);
        f.DataFim = QDate(2099, 12, 31);
        ASSERT_GT(TSelecaoTitulos(*lote_).Executa(TTipoSelecao::Selecao, f).encontrados, 0);
        TItensLote(*lote_).MarcaTodos(true);
    }
    // A single value of a statement (null when no row).
    QVariant Valor(const QString& alias, const QString& sql, const QVariantList& valores = {}) {
        db::Consulta q(*sessao_, alias);
        q.Add(sql);
        // Parameters are bound by position under the names p0, p1, and so on: valores[0] fills
        // :p0.
        for (int i = 0; i < valores.size(); ++i)
            q.ParamByName(QStringLiteral("p%1").arg(i)).SetValue(valores[i]);
        q.Open();
        // Returns a null QVariant when there is no row, which Conta turns into 0.
        return q.Eof() ? QVariant() : q.Fields()[0].Value();
    }
    void Executa(const QString& alias, const QString& sql, const QVariantList& valores = {}) {
        db::Consulta q(*sessao_, alias);
        q.Add(sql);
        for (int i = 0; i < valores.size(); ++i)
            q.ParamByName(QStringLiteral("p%1").arg(i)).SetValue(valores[i]);
        q.ExecSQL();
    }
    int Conta(const QString& alias, const QString& sql, const QVariantList& valores = {}) {
        return Valor(alias, sql, valores).toInt();
    }
    // Every file under the remittance folder of the application folder.
    QStringList ArquivosDeRemessa() const {
        QStringList arquivos;
        const QDir raiz(lote_->diretorioAplicacao + QStringLiteral("/Remessa"));
        for (const QString& banco : raiz.entryList(QDir::Dirs | QDir::NoDotAndDotDot))
            for (const QString& conta :
                 QDir(raiz.filePath(banco)).entryList(QDir::Dirs | QDir::NoDotAndDotDot))
                for (const QString& f : QDir(raiz.filePath(banco + QLatin1Char('/') + conta))
                                            .entryList(QDir::Files | QDir::Hidden))
                    arquivos.append(banco + QLatin1Char('/') + conta + QLatin1Char('/') + f);
        return arquivos;
    }
    TClientDataSet& Itens() { return lote_->Itens(); }

    // Declared before troca_, which is built from it, so it outlives troca_.
    ApresentadorRoteiro mensagens_;
    std::unique_ptr<TrocaApresentador> troca_;
    std::unique_ptr<TREC_ALTBOLCController> altbolc_;
    std::unique_ptr<TREC_ALTBOLIController> altboli_;
    std::unique_ptr<TREC_CONFBOLController> confbol_;
    std::unique_ptr<TREC_CEDENTEController> cedente_;
    std::unique_ptr<TREC_DUPLICController> duplic_;
    std::unique_ptr<TCOR_CONTAController> contas_;
    std::unique_ptr<TREC_TPCARTController> carteiras_;
    // The engine, panel, progress and marks are passed to lote_ and log_ at construction; being
    // declared before them, they are destroyed after them.
    TLbBoleto boleto_;
    PainelMemoria painel_;
    std::unique_ptr<TLog> log_;
    TProgressoNulo progresso_;
    MarcasMemoria marcas_;
    std::unique_ptr<TLoteEmissao> lote_;
};

}  // namespace lumo::teste
