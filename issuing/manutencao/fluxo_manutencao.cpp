/*
 * Carries out the three batch-maintenance actions of the main window on the TControlePrincipal it
 * is given. ConsultarRemessa shows the lookup dialog through the replaceable MostraConsulta and,
 * when it is accepted, loads the chosen batch: the header and items by batch number, then the
 * receivables of the items' entries. Repainting is held off by TSemPintura while those sets are
 * replaced. ExcluirRemessa and LimpaNossoNumero read the marked entries of the window's batch and
 * run TExcluiRemessa or TLimpaNossoNumero under the busy hook. They then bring the window's data
 * sets in line with what was written and show the result message.
 */
#include "issuing/manutencao/fluxo_manutencao.h"

#include <QApplication>

#include "app/login/controle_permissao.h"
#include "app/mensagens_lumo.h"
#include "app/modulos/dm_boletos.h"
#include "app/principal/controle_principal.h"
#include "app/utilitarios/log.h"
#include "data/utilitarios/estado_dataset.h"
#include "engine/boleto/boleto_fc.h"
#include "issuing/comum/ganchos_janela.h"
#include "issuing/comum/progresso.h"
#include "issuing/manutencao/frm_consulta_remessa.h"
#include "issuing/manutencao/manutencao_remessa.h"
#include "issuing/selecao/selecao_titulos.h"

namespace lumo {

namespace {

// Grid repainting suspended while whole data sets are replaced, resumed also after an error.
class TSemPintura {
public:
    // Scoped guard: it disables controls on each listed set now and re-enables them in the
    // destructor, so painting resumes even when an exception leaves the block. Copying is deleted
    // so the sets are never re-enabled twice.
    explicit TSemPintura(std::initializer_list<TClientDataSet*> ds) : ds_(ds) {
        for (TClientDataSet* d : ds_)
            d->DisableControls();
    }
    ~TSemPintura() {
        for (TClientDataSet* d : ds_)
            d->EnableControls();
    }
    TSemPintura(const TSemPintura&) = delete;
    TSemPintura& operator=(const TSemPintura&) = delete;

private:
    QVector<TClientDataSet*> ds_;
};

// Refreshes the window's header by fetching the batch by its "Numero do Lote" key. dados is not
// read afterwards; callers look at the header data set instead.
void RecarregaCabecalho(TControlePrincipal& p, int lote) {
    QVariant dados;
    p.AltBolC().daoALTBOLC->BuscaValores({QStringLiteral("Numero do Lote")}, {lote}, false, dados);
}

}  // namespace

TFluxoManutencao::TFluxoManutencao() {
    // Default: a modal exec, true only on Accepted. The member is a public std::function, so it
    // can be replaced.
    MostraConsulta = [](TfrmConsultaRemessa& janela) { return janela.exec() == QDialog::Accepted; };
}

QString TFluxoManutencao::TextoSegundaVia() {
    return QStringLiteral("Lumo Sistems - 2ª Via");
}

QList<TAcaoPrincipal> TFluxoManutencao::Acoes() const {
    return {TAcaoPrincipal::ConsultarRemessa, TAcaoPrincipal::ExcluirRemessa,
            TAcaoPrincipal::Tit_LimpaNossoNumero};
}

void TFluxoManutencao::Executa(TAcaoPrincipal acao, TControlePrincipal& p) {
    switch (acao) {
        case TAcaoPrincipal::ConsultarRemessa: {
            TfrmConsultaRemessa janela(p.Dm().Sessao(), QApplication::activeWindow());
            // Errors raised by the dialog go to the main window's log when there is one, otherwise
            // to a message box.
            janela.Erro = [&p](const QString& erro) {
                if (p.Log())
                    p.Log()->Texto().Erro(erro);
                else
                    TMensagens::MSG_Erro(erro);
            };
            // When the dialog is closed or cancelled nothing is loaded, and the window keeps its
            // current batch.
            if (!MostraConsulta(janela)) return;
            CarregaRemessa(p, janela.Numero_do_Lote());
            break;
        }
        case TAcaoPrincipal::ExcluirRemessa:
            ExcluiRemessa(p);
            break;
        case TAcaoPrincipal::Tit_LimpaNossoNumero:
            LimpaNossoNumero(p);
            break;
        default:
            break;
    }
}

void TFluxoManutencao::CarregaRemessa(TControlePrincipal& p, int lote) {
    if (p.Log()) p.Log()->Clear();
    TClientDataSet& cab = p.Cabecalho();
    TClientDataSet& itens = p.Itens();
    {
        // Repainting stays off while both sets are refilled. The scope ends before the message box
        // and before act_NovaRemessaExecute, so painting has resumed by then.
        TSemPintura sem{&cab, &itens};
        CancelaSeNecessario(cab);
        CancelaSeNecessario(itens);
        RecarregaCabecalho(p, lote);
        QVariant dados;
        p.AltBolI().daoALTBOLI->BuscaValores({QStringLiteral("Numero do Lote")}, {lote}, false,
                                             dados);
        QStringList lancamentos;
        // The entry numbers are read as text, one per row, from the freshly loaded items set;
        // CarregaReceber trims them and drops repeats.
        const int campo = itens.FieldByName(QStringLiteral("Numero_do_Lancamento")).Index();
        for (int i = 0; i < itens.RecordCount(); ++i)
            lancamentos.append(itens.ValorEm(i, campo).toString());
        // A batch whose generation stopped before its first item loads without receivables.
        CarregaReceber(p.Duplic(), lancamentos);
        // Only a header that was found goes back into edit mode. An empty one is handled after
        // repainting resumes.
        if (!cab.IsEmpty()) EditaSeNecessario(cab);
    }
    if (cab.IsEmpty()) {
        // Removed by another station since the lookup.
        TMensagens::MSG_Atencao(QStringLiteral("Lote %1 não encontrado").arg(lote));
        p.act_NovaRemessaExecute();
        return;
    }
    // When LbBoletoFC returns no object, the producer text is left as it was.
    if (TLbBoletoFCClass* impressora = p.Dm().LbBoleto1.LbBoletoFC())
        impressora->SoftwareHouse = TextoSegundaVia().toStdString();
    TClientDataSet& conf = *p.ConfBol().daoCONFBOL->cdsTabela;
    // The slip configuration is searched by the header's account code and slip type, both trimmed.
    // ConfiguraCedente runs only on a match in an active set.
    if (conf.Active() &&
        conf.Locate(QStringLiteral("Codigo_da_Conta;Tipo_do_Lancamento"),
                    {p.ValorCabecalho(QStringLiteral("Codigo_da_Conta")).toString().trimmed(),
                     p.ValorCabecalho(QStringLiteral("Tipo_do_Lancamento")).toString().trimmed()}))
        p.ConfiguraCedente();
    p.ProgressoPosicao(0);
    // The header shows the stored batch: its fields no longer react until "Nova Remessa".
    p.DesligaReacoes();
    p.DefineTipoNavegacao(tnEditando);
}

void TFluxoManutencao::ExcluiRemessa(TControlePrincipal& p) {
    if (!TMensagens::MSG_Conf_Geral(
            QStringLiteral("Confirma excluir títulos selecionados da remessa ?"), 0))
        return;
    // The batch number comes from the header currently shown in the window.
    const int lote = p.ValorCabecalho(QStringLiteral("Numero_do_Lote")).toInt();
    TExcluiRemessa::Resultado r;
    QStringList marcados;
    {
        // This block scopes the batch view, the busy hook and the Fim guard, so all are released
        // before the message box below. Fim resets the progress bar even when Executa throws.
        TLoteJanela janela(p, {});
        TItensLote itens(janela.Lote());
        marcados = itens.LancamentosMarcados();
        TOcupado ocupado(p.Ganchos.Ocupado);
        struct Fim {
            TControlePrincipal& p;
            ~Fim() { p.ProgressoPosicao(0); }
        } fim{p};
        // This runs even with nothing marked; Executa then returns without writing, carrying its
        // "no titles selected" message.
        r = TExcluiRemessa(p.Dm().Sessao(), janela.Log()).Executa(lote, marcados);
        if (r.ok) {
            TSemPintura sem{&p.Itens()};
            // After a successful removal the marked items leave the window's set, and the
            // receivables are reloaded for exactly the entries that were removed.
            itens.RemoveMarcados();
            CarregaReceber(p.Duplic(), marcados);
            // The totals the removal wrote.
            if (!r.loteExcluido) {
                RecarregaCabecalho(p, lote);
                EditaSeNecessario(p.Cabecalho());
            }
            // Who removed what and when stays on file.
            janela.Log().Salvar();
        }
    }
    // An empty selection is shown as information, even though nothing was removed. Any other
    // failure, such as a lock, an entry outside the batch or a missing batch, is shown as an
    // error.
    if (r.ok || marcados.isEmpty())
        TMensagens::MSG_Informacao(r.mensagem);
    else
        TMensagens::MSG_Erro(r.mensagem);
    // The batch no longer exists, so after the message the window is reset to a new batch.
    if (r.loteExcluido) p.act_NovaRemessaExecute();
}

void TFluxoManutencao::LimpaNossoNumero(TControlePrincipal& p) {
    GravaSeNecessario(p.Itens());
    // Without a permission hook the action does nothing; the hook must return true for it to go
    // on.
    if (!p.Ganchos.PedePermissao || !p.Ganchos.PedePermissao()) return;
    if (!TMensagens::MSG_Conf_Geral(
            QStringLiteral("Confirma limpar nosso número ?\r\nVocê tera que desprezar a "
                           "impressão desses boletos, se já feita"),
            0))
        return;
    TLimpaNossoNumero::Resultado r;
    {
        TLoteJanela janela(p, {});
        // The marks are read from the window's batch items before the database is touched.
        const QStringList marcados = TItensLote(janela.Lote()).LancamentosMarcados();
        TOcupado ocupado(p.Ganchos.Ocupado);
        TControlePermissao permissao(p.Dm().Sessao());
        r = TLimpaNossoNumero(p.Dm().Sessao(), permissao).Limpa(marcados);
        // A lock conflict or an empty selection leaves the window's items untouched.
        if (!r.bloqueado && !marcados.isEmpty()) {
            // The window's items follow, so the next assembly draws new numbers for them.
            TClientDataSet& itens = p.Itens();
            TSemPintura sem{&itens};
            TField& selecao = itens.FieldByName(QStringLiteral("Selecao"));
            // Walks the items set from First to Eof and clears the bank document and sequence on
            // each row whose Selecao is set. TSemPintura keeps the grid from repainting on each
            // Post.
            for (itens.First(); !itens.Eof(); itens.Next()) {
                if (!selecao.AsBoolean()) continue;
                itens.Edit();
                itens.FieldByName(QStringLiteral("Documento_no_Banco")).SetValue(QVariant());
                itens.FieldByName(QStringLiteral("Seq_Nosso_Numero")).SetValue(QVariant());
                itens.Post();
            }
            CarregaReceber(p.Duplic(), marcados);
        }
    }
    // Only a lock conflict shows as an error; an empty selection is reported as information.
    if (r.bloqueado)
        TMensagens::MSG_Erro(r.mensagem);
    else
        TMensagens::MSG_Informacao(r.mensagem);
}

}  // namespace lumo
