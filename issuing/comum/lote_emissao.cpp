/*
 * Puts the batch's data sets in the state the issuing routines read: it locates the header's slip
 * configuration, adds the items' in-memory fields and numbers new items. It also opens the header
 * and fills it from an account and a slip type.
 */
#include "issuing/comum/lote_emissao.h"

#include <QDateTime>

#include "data/cds/client_data_set.h"
#include "data/utilitarios/estado_dataset.h"

namespace lumo {

bool TLoteEmissao::LocalizaConfiguracao() const {
    TClientDataSet& cab = Cabecalho();
    TClientDataSet& conf = Configuracoes();
    // With no configurations loaded or no header record, returns false without moving the
    // configuration cursor.
    if (!conf.Active() || cab.IsEmpty()) return false;
    // Locate moves the configurations' current record, and later reads of Configuracoes() see the
    // match.
    return conf.Locate(QStringLiteral("Codigo_da_Conta;Tipo_do_Lancamento"),
                       {cab.FieldByName(QStringLiteral("Codigo_da_Conta")).AsString(),
                        cab.FieldByName(QStringLiteral("Tipo_do_Lancamento")).AsString()});
}

void PreparaItensLote(TREC_ALTBOLIController& altboli) {
    TREC_ALTBOLIDaoBDE& dao = *altboli.daoALTBOLI;
    TClientDataSet& itens = *dao.cdsTabela;
    // Each field is added only when missing, so a second call adds no duplicates.
    if (!itens.FindField(QStringLiteral("Selecao"))) dao.AddFieldBoolean(QStringLiteral("Selecao"));
    if (!itens.FindField(QStringLiteral("Operacao")))
        dao.AddFieldString(QStringLiteral("Operacao"), 100);
    // The receivable's observations travel with the item (the slips' reference line).
    if (!itens.FindField(QStringLiteral("Observacoes")))
        dao.AddFieldString(QStringLiteral("Observacoes"), 100);
    itens.OnNewRecord = [](TClientDataSet& ds) {
        // Numbered from the current record count, so with 3 items the new one gets 4.
        ds.FieldByName(QStringLiteral("Numero_do_Item")).SetValue(ds.RecordCount() + 1);
    };
}

void IniciaCabecalho(TClientDataSet& cabecalho) {
    // An empty header gets a new record and an existing one is put in edit, so the header keeps a
    // single record.
    if (cabecalho.IsEmpty())
        InsereSeNecessario(cabecalho);
    else
        EditaSeNecessario(cabecalho);
}

QString DefineContaECarteira(TLoteEmissao& lote, TClientDataSet& carteiras, const QString& conta,
                             const QString& tipo) {
    TClientDataSet& contas = *lote.contas.daoCONTA->cdsTabela;
    // Both lookups run before the header is touched, so a missing account or slip type returns its
    // message with the header unchanged.
    if (!contas.Locate(QStringLiteral("Codigo_da_Conta"), {conta}))
        return QStringLiteral("Conta %1 não cadastrada").arg(conta);
    if (!carteiras.Locate(QStringLiteral("Tipo_de_Lancamento"), {tipo}))
        return QStringLiteral("Tipo de carteira %1 não cadastrado").arg(tipo);
    TClientDataSet& cab = lote.Cabecalho();
    IniciaCabecalho(cab);
    cab.FieldByName(QStringLiteral("Data_da_Operacao")).SetValue(QDateTime::currentDateTime());
    cab.FieldByName(QStringLiteral("Codigo_da_Conta")).SetValue(conta);
    // Copied by name from the located account, so each of these names must exist in both data
    // sets.
    for (const char* campo :
         {"Codigo_da_Empresa", "Nome_Fantasia_Empresa", "Descricao_da_Conta", "Tipo_da_Conta"})
        cab.FieldByName(QLatin1String(campo))
            .SetValue(contas.FieldByName(QLatin1String(campo)).Value());
    cab.FieldByName(QStringLiteral("Tipo_do_Lancamento")).SetValue(tipo);
    cab.FieldByName(QStringLiteral("Descricao_do_Lancamento"))
        .SetValue(carteiras.FieldByName(QStringLiteral("Descricao_do_Lancamento")).Value());
    // Posted so the routines read a stored record, as the window does before a run.
    cab.Post();
    return {};
}

}  // namespace lumo
