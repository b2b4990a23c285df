/*
 * The city DAO's query is reopened with a LIKE parameter of the text plus '%', so an empty text
 * matches every city. The rows are then copied into the client data set, whose fields are created
 * only while it has none.
 */
#include "config/cedente/busca_cidades.h"

#include "data/controllers/controller.h"

namespace lumo {

void PesquisaCidades(TCAD_CIDADESController& cidades, const QString& texto) {
    TDaoBDE& dao = *cidades.daoCIDADES;
    dao.Query->Close();
    dao.Query->Clear();
    dao.Query->Add(
        QStringLiteral("select Cidades.* from \":N_CADASTRO:Cidades\" Cidades where "
                       "Cidades.\"Cidade\" Like :pCidade order by Cidades.\"Cidade\", "
                       "Cidades.\"UF\""));
    dao.Query->ParamByName(QStringLiteral("pCidade")).SetAsString(texto + QLatin1Char('%'));
    dao.Query->Open();
    if (dao.cdsTabela->FieldCount() == 0) dao.SetClientDataSetFields();
    dao.SetClientDataSetValues();
}

}  // namespace lumo
