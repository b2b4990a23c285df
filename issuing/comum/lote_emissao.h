#pragma once

#include <QString>

#include "data/controllers/controller.h"

namespace lumo {

class IProgresso;
class TLbBoleto;
class TLog;
class TClientDataSet;

// Field marks of the batch header: the main window puts its TValida mark on the control bound
// to the field; the CLI reports the message. Fields are named as in the header data set
// ("Codigo_da_Conta", "Tipo_do_Lancamento", "Tipo_Taxa_de_Juros").
class IMarcasCampos {
public:
    virtual ~IMarcasCampos() = default;
    // Removes every mark (the window's validator is replaced).
    virtual void Limpa() = 0;
    virtual void Marca(const QString& campo, const QString& mensagem) = 0;
};

// The batch being assembled or consulted, as the main window holds it: the controllers whose
// client data sets its header and grid bind to, the loaded lists, the slip engine, the log,
// the progress bar and the field marks, plus the window fields the issuing routines share.
// The window owns every referenced object and this record; the CLI builds the same set without
// a window. The workflow classes keep no state of their own between calls.
struct TLoteEmissao {
    TLoteEmissao(db::Sessao& sessao, TREC_ALTBOLCController& altbolc,
                 TREC_ALTBOLIController& altboli, TREC_CONFBOLController& confbol,
                 TREC_CEDENTEController& cedente, TREC_DUPLICController& duplic,
                 TCOR_CONTAController& contas, TLbBoleto& boleto, TLog& log, IProgresso& progresso,
                 IMarcasCampos& marcas)
        : sessao(sessao),
          altbolc(altbolc),
          altboli(altboli),
          confbol(confbol),
          cedente(cedente),
          duplic(duplic),
          contas(contas),
          boleto(boleto),
          log(log),
          progresso(progresso),
          marcas(marcas) {}
    TLoteEmissao(const TLoteEmissao&) = delete;
    TLoteEmissao& operator=(const TLoteEmissao&) = delete;

    db::Sessao& sessao;
    TREC_ALTBOLCController& altbolc;  // the header: one record
    TREC_ALTBOLIController& altboli;  // the items, with the in-memory fields of PreparaItensLote
    TREC_CONFBOLController& confbol;  // every slip configuration (BuscaValores without key)
    TREC_CEDENTEController& cedente;  // the beneficiary of the batch (ConfiguraCedente)
    TREC_DUPLICController& duplic;    // the selection statement runs through its data object
    TCOR_CONTAController& contas;     // every bank account
    TLbBoleto& boleto;                // the slip engine (the data module's LbBoleto1)
    TLog& log;
    IProgresso& progresso;
    IMarcasCampos& marcas;

    // The folder that holds "Remessa" and "Boletos" (the application folder), with or without
    // a final separator.
    QString diretorioAplicacao;

    // How long a batch waits for a receivable another station is editing before it gives up:
    // a station holds a row this long only while it stores it; a lock older than this belongs
    // to a window left open on the row.
    int esperaBloqueioMs = 30000;

    // Fields of the window the routines share.
    QString NomeAvalista, CNPJCPFAvalista, TipoPessoaAvalista;  // set by ConfiguraCedente
    int NumRemessa = 0;                                         // last remittance number
    bool impBoletos = false;
    bool impBoletosindividual = false;
    bool EnviaEmail = false;

    TClientDataSet& Cabecalho() const { return *altbolc.daoALTBOLC->cdsTabela; }
    TClientDataSet& Itens() const { return *altboli.daoALTBOLI->cdsTabela; }
    TClientDataSet& Configuracoes() const { return *confbol.daoCONFBOL->cdsTabela; }
    // Moves the configurations to the header's account and slip type; false when none.
    bool LocalizaConfiguracao() const;
};

// Adds the in-memory fields Selecao (Boolean) and Operacao (text, 100) to the items data set
// when missing, and numbers new items (Numero_do_Item := items + 1), as the main window sets its
// grid up. Call once after creating the items controller.
void PreparaItensLote(TREC_ALTBOLIController& altboli);

// Starts the header's record when the header data set has none and puts it in edit.
void IniciaCabecalho(TClientDataSet& cabecalho);

// The header as the main window's "Conta" and "Carteira" reactions leave it: the account with
// its company, description and kind, the slip type with its description, the date of the
// operation. `carteiras` holds the slip types (TPCart). Empty when done, else why not
// ("Conta 0009 não cadastrada").
QString DefineContaECarteira(TLoteEmissao& lote, TClientDataSet& carteiras, const QString& conta,
                             const QString& tipo);

}  // namespace lumo
