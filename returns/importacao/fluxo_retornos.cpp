/*
 * Opens the return-import dialog for the Retorno action. It passes the header's account code only
 * when the header has that field and a current row, and an empty account otherwise.
 */
#include "returns/importacao/fluxo_retornos.h"

#include "app/principal/controle_principal.h"
#include "data/cds/client_data_set.h"
#include "returns/importacao/frm_retorno.h"

namespace lumo {

void TFluxoRetornos::Executa(TAcaoPrincipal acao, TControlePrincipal& principal) {
    if (acao != TAcaoPrincipal::Retorno) return;
    TClientDataSet& cabecalho = principal.Cabecalho();
    TField* conta = cabecalho.FindField(QStringLiteral("Codigo_da_Conta"));
    TfrmRetorno frm(principal.Dm(), conta && !cabecalho.IsEmpty() ? conta->AsString() : QString(),
                    principal.Log());
    frm.exec();
}

}  // namespace lumo
