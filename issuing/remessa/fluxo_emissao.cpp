#include "issuing/remessa/fluxo_emissao.h"

#include <QApplication>

#include <exception>

#include "app/modulos/dm_boletos.h"
#include "app/principal/controle_principal.h"
#include "app/utilitarios/formularios.h"
#include "app/utilitarios/log.h"
#include "issuing/comum/ganchos_janela.h"
#include "issuing/comum/progresso.h"
#include "issuing/montagem/configura_cedente.h"
#include "issuing/remessa/gera_remessa.h"
#include "issuing/selecao/frm_filtro_bol.h"
#include "issuing/selecao/selecao_titulos.h"

namespace lumo {

TFluxoEmissao::TFluxoEmissao() {
    MostraFiltro = [](TfrmFiltroBol& dialogo) { return dialogo.exec() == QDialog::Accepted; };
}

TFluxoEmissao::~TFluxoEmissao() = default;

QList<TAcaoPrincipal> TFluxoEmissao::Acoes() const {
    return {TAcaoPrincipal::Tit_Selecao, TAcaoPrincipal::Tit_Pendentes, TAcaoPrincipal::Tit_Excluir,
            TAcaoPrincipal::Tit_GerarRemessa};
}

void TFluxoEmissao::Executa(TAcaoPrincipal acao, TControlePrincipal& p) {
    switch (acao) {
        case TAcaoPrincipal::Tit_Selecao:
        case TAcaoPrincipal::Tit_Pendentes:
            Seleciona(acao == TAcaoPrincipal::Tit_Pendentes, p);
            break;
        case TAcaoPrincipal::Tit_Excluir: {
            TLoteJanela janela(p, DiretorioAplicacao);
            TItensLote(janela.Lote()).RemoveMarcados();
            break;
        }
        case TAcaoPrincipal::Tit_GerarRemessa:
            GeraRemessa(p);
            break;
        default:
            break;
    }
}

bool TFluxoEmissao::CedenteConfigurado(TControlePrincipal& p) {
    TLoteJanela janela(p, DiretorioAplicacao);
    try {
        return TConfiguraCedente(janela.Lote()).Executa();
    } catch (const std::exception& e) {
        // A beneficiary the engine refuses (tax number): the pair stays unusable, said in the
        // log and on the account.
        const QString mensagem = MensagemDoErro(e);
        janela.Log().Texto().Erro(mensagem);
        janela.Lote().marcas.Marca(QStringLiteral("Codigo_da_Conta"), mensagem);
        return false;
    }
}

void TFluxoEmissao::Seleciona(bool pendentes, TControlePrincipal& p) {
    // "Pendentes" allows clearing slip numbers as soon as it starts, even when cancelled.
    p.HabilitaOpcaoLimpar = pendentes;
    p.ChamadaFiltroBol = pendentes ? QStringLiteral("Pendentes") : QString();
    TLoteJanela janela(p, DiretorioAplicacao);
    TLoteEmissao& lote = janela.Lote();
    if (!clientes_) clientes_ = std::make_unique<TCAD_DESTINATController>(p.Dm().Sessao());
    const TfrmFiltroBol::Listas listas{
        *p.Conta().daoCONTA->cdsTabela, *p.TpCart().daoTPCART->cdsTabela,
        *p.TpPagto().daoTPPAGTO->cdsTabela, *p.TpDoctos().daoTPDOCTOS->cdsTabela, *clientes_};
    TfrmFiltroBol dialogo(listas, p.ChamadaFiltroBol,
                          p.ValorCabecalho(QStringLiteral("Codigo_da_Conta")).toString(),
                          p.ValorCabecalho(QStringLiteral("Tipo_do_Lancamento")).toString(),
                          QApplication::activeWindow());
    TSelecaoTitulos selecao(lote);
    if (!MostraFiltro(dialogo)) {
        selecao.Cancelada();
        return;
    }
    TOcupado ocupado(p.Ganchos.Ocupado);
    const TSelecaoTitulos::Resultado r = selecao.Executa(
        pendentes ? TTipoSelecao::Pendentes : TTipoSelecao::Selecao, dialogo.Filtro());
    // Fresh and already numbered titles never share a batch: once titles came, the other
    // action stays off; with none, it is still there.
    if (r.encontrados > 0) p.TitulosCarregados(pendentes);
}

void TFluxoEmissao::GeraRemessa(TControlePrincipal& p) {
    TLoteJanela janela(p, DiretorioAplicacao);
    TGeraRemessa gera(janela.Lote());
    gera.Ocupado = p.Ganchos.Ocupado;
    const TGeraRemessa::Resultado r = gera.Executa(true);
    if (!r.gerado) return;
    // The header now shows the stored batch: its fields no longer react until "Nova Remessa".
    p.DesligaReacoes();
    p.DefineTipoNavegacao(tnEditando);
}

}  // namespace lumo
