#pragma once

#include <QColor>
#include <QString>
#include <QVariant>

#include <array>
#include <functional>
#include <memory>
#include <vector>

#include "app/principal/acoes_principal.h"
#include "app/principal/fluxo_principal.h"
#include "data/controllers/controller.h"

namespace lumo {

class TDm_Boletos;
class TLog;

// Header fields the window marks when they need the user's attention.
enum class TCampoCabecalho { Conta, Carteira, TpJuros };

// What the window does for its controller: progress bar, hourglass, marks on header fields and
// a refresh of its actions. Unset hooks do nothing, so the rules run without a window.
struct TGanchosJanela {
    std::function<void(int maximo)> ProgressoMaximo;
    std::function<void(int posicao)> ProgressoPosicao;
    std::function<void(bool ocupado)> Ocupado;  // hourglass, window disabled
    std::function<void(TCampoCabecalho campo, const QString& mensagem)> Marca;
    std::function<void()> LimpaMarcas;
    std::function<void()> EstadoMudou;  // actions, mode or header changed
    // A supervisor's badge and password before "Configurações"; true when granted.
    std::function<bool()> PedePermissao;
};

// The main window's rules: the controllers it owns and binds to, its mode, the action table's
// enabling, the header fields' reactions, "Nova Remessa", "Atualizar", MarcaTodos, the first
// half of ConfiguraCedente, and the workflows registered for the other actions. TfrmLumoBoletos
// shows it; tests and workflows drive it without a window.
class TControlePrincipal {
public:
    explicit TControlePrincipal(TDm_Boletos& dm);
    ~TControlePrincipal();
    TControlePrincipal(const TControlePrincipal&) = delete;
    TControlePrincipal& operator=(const TControlePrincipal&) = delete;

    // Workflows: each takes the actions it names.
    void Registra(std::unique_ptr<IFluxoPrincipal> fluxo);
    IFluxoPrincipal* FluxoDe(TAcaoPrincipal acao) const;

    // The log the window writes to (set once the log pane exists) and the window's hooks.
    void DefineLog(TLog* log) { log_ = log; }
    TLog* Log() const { return log_; }
    TGanchosJanela Ganchos;

    // Showing, once: loads the lookups, adds the in-memory item fields, opens the data module's
    // tables, starts a header row and attaches the reactions. Load errors propagate after the
    // progress bar, the hourglass and the closing log line are restored.
    void CarregaDados();
    // First activation: asks for account and slip type.
    void PrimeiraAtivacao();
    // Closing: closes the data module's tables.
    void Fecha();

    // The actions.
    bool Habilitada(TAcaoPrincipal acao) const;
    bool Visivel(TAcaoPrincipal acao) const;
    // Runs an action; an error it does not handle is written to the log. False when the
    // action is off or failed.
    bool Executa(TAcaoPrincipal acao);
    TEstadoAcoes EstadoAcoes() const;

    void act_NovaRemessaExecute();
    void act_AtualizarExecute();
    void MarcaTodos(bool valor);
    // A stored or just generated batch is shown (tnEditando), or a new one is assembled.
    void DefineTipoNavegacao(TTipoNavegacao modo);
    // The header fields stop reacting (a generated batch) until "Nova Remessa".
    void DesligaReacoes() { reacoesLigadas_ = false; }
    TTipoNavegacao TipoNavegacao() const { return FTipoNavegacao; }
    // Finds the configuration and beneficiary of the header's account and slip type and lets
    // the workflows configure themselves; on success "Seleção" and "Pendentes" are released.
    bool ConfiguraCedente();
    // "Seleção" (porPendentes false) or "Pendentes" (true) filled the grid: the other one stays
    // off until the next ConfiguraCedente or "Nova Remessa".
    void TitulosCarregados(bool porPendentes);

    // A header field typed or picked by the user: edits the header and runs the field's
    // reaction when reactions are attached.
    void AlteraCabecalho(const QString& campo, const QVariant& valor);
    QVariant ValorCabecalho(const QString& campo) const;

    // The current slip configuration is printed by the bank ("Impressão pelo Banco" "S").
    bool ImpressaoPeloBanco() const;
    QString TextoImpressaoPeloBanco() const;
    // The header's company is chosen by the user only in installation "0232".
    bool EmpresaLivre() const;
    // Status panel 1: record number + " de " + record count of the items.
    QString TextoPosicao() const;
    // Status panel 3: the working-drive label and its colour for the suite drive letter given
    // on the command line (empty when none; a longer text is a --suite folder).
    static QString TextoUnidade(const QString& parametro);
    static QColor CorUnidade(const QString& parametro);

    // The installation code from SysTable (into TSys.Codigo_do_Cliente).
    void LeCodigoCliente();

    // The controllers (owned; their client data sets are what the window binds to).
    TREC_CONFBOLController& ConfBol() { return *confBol_; }
    TREC_CEDENTEController& Cedente() { return *cedente_; }
    TREC_ALTBOLCController& AltBolC() { return *altBolC_; }
    TREC_ALTBOLIController& AltBolI() { return *altBolI_; }
    TREC_TPCARTController& TpCart() { return *tpCart_; }
    TREC_DUPLICController& Duplic() { return *duplic_; }
    TCOR_CONTAController& Conta() { return *conta_; }
    TCOR_PLCONTASController& PlContas() { return *plContas_; }
    TCOR_CCUSTOController& CCusto() { return *cCusto_; }
    TCAD_EMPRESASController& Empresas() { return *empresas_; }
    TCAD_TPOPERACController& TpOperac() { return *tpOperac_; }
    TCAD_TPDOCTOSController& TpDoctos() { return *tpDoctos_; }
    TCAD_TPPAGTOController& TpPagto() { return *tpPagto_; }
    TCAD_TPLANCController& TpLanc() { return *tpLanc_; }
    TClientDataSet& Cabecalho() { return *altBolC_->daoALTBOLC->cdsTabela; }
    TClientDataSet& Itens() { return *altBolI_->daoALTBOLI->cdsTabela; }
    TDm_Boletos& Dm() { return dm_; }

    // State shared with the workflows.
    bool FInicializou = false;
    bool HabilitaOpcaoLimpar = false;
    int NumRemessa = 0;
    QString NomeAvalista, CNPJCPFAvalista, TipoPessoaAvalista;
    bool impBoletos = false, impBoletosindividual = false, EnviaEmail = false;
    QString ChamadaFiltroBol;

    // Progress of a long operation, for workflows as for the window's own loads.
    void ProgressoMaximo(int maximo);
    void ProgressoPosicao(int posicao);

private:
    void LigaReacoes();
    void Reage(const QString& campo);
    void IniciaCabecalho();
    void CarregaListas(int passoInicial, bool comCedentes);
    void Avisa() const;
    void Marca(TCampoCabecalho campo, const QString& mensagem) const;
    void PedeContaECarteira();

    TDm_Boletos& dm_;
    TLog* log_ = nullptr;
    std::unique_ptr<TREC_CONFBOLController> confBol_;
    std::unique_ptr<TREC_CEDENTEController> cedente_;
    std::unique_ptr<TREC_ALTBOLCController> altBolC_;
    std::unique_ptr<TREC_ALTBOLIController> altBolI_;
    std::unique_ptr<TREC_TPCARTController> tpCart_;
    std::unique_ptr<TREC_DUPLICController> duplic_;
    std::unique_ptr<TCOR_CONTAController> conta_;
    std::unique_ptr<TCOR_PLCONTASController> plContas_;
    std::unique_ptr<TCOR_CCUSTOController> cCusto_;
    std::unique_ptr<TCAD_EMPRESASController> empresas_;
    std::unique_ptr<TCAD_TPOPERACController> tpOperac_;
    std::unique_ptr<TCAD_TPDOCTOSController> tpDoctos_;
    std::unique_ptr<TCAD_TPPAGTOController> tpPagto_;
    std::unique_ptr<TCAD_TPLANCController> tpLanc_;
    std::vector<std::unique_ptr<IFluxoPrincipal>> fluxos_;
    std::array<IFluxoPrincipal*, kQuantidadeAcoes> donos_{};

    TTipoNavegacao FTipoNavegacao = tnInserindo;
    bool selecaoLiberada_ = false;
    bool pendentesLiberada_ = false;
    bool reacoesLigadas_ = false;
    bool confBolAtual_ = false;  // the configuration cursor is on the header's pair
    bool camposMemoria_ = false;
};

}  // namespace lumo
