/*
 * Keeps the main window's state apart from its widgets. It owns the controllers whose data sets
 * hold the lookup lists, the beneficiary and the batch, and it keeps the navigation mode and the
 * two release flags the action rules read. Actions go either to its own handlers or to workflow
 * objects registered per action. The window hears of changes only through the optional Ganchos
 * callbacks, each checked before use; Avisa is the one that asks it to re-read state. CarregaDados
 * opens the tables and turns on the field reactions. Header edits then go through AlteraCabecalho,
 * whose Reage fills dependent fields and, for account or portfolio, calls ConfiguraCedente to
 * grant or withdraw the selection releases.
 */
#include "app/principal/controle_principal.h"

#include <QDate>

#include <exception>

#include "app/modulos/dm_boletos.h"
#include "app/utilitarios/formularios.h"
#include "app/utilitarios/log.h"
#include "data/dao/log_dados.h"
#include "data/db/query.h"
#include "data/utilitarios/estado_dataset.h"
#include "data/utilitarios/sys.h"

namespace lumo {

namespace {

const QString kContaECarteira = QStringLiteral("Informe a Conta e o Tipo de Carteira");
// Two fields separated by a semicolon, matched in ConfiguraCedente against the account and the
// portfolio in that order.
const QString kChaveConfBol = QStringLiteral("Codigo_da_Conta;Tipo_do_Lancamento");

void CarregaTudo(TDaoBDE& dao) {
    QVariant dados;
    // Called with one empty field name and no values; whatever BuscaValores writes into dados is
    // not kept.
    dao.BuscaValores({QString()}, {}, false, dados);
}

// Copies `campos` of the current record of `origem` into the header.
void Copia(TClientDataSet& origem, TClientDataSet& cabecalho, const QStringList& campos) {
    // Values are copied field by field by name, so each name must exist in both data sets.
    for (const QString& c : campos)
        cabecalho.FieldByName(c).SetValue(origem.FieldByName(c).Value());
}

}  // namespace

TControlePrincipal::TControlePrincipal(TDm_Boletos& dm)
    : dm_(dm),
      confBol_(std::make_unique<TREC_CONFBOLController>(dm.Sessao())),
      cedente_(std::make_unique<TREC_CEDENTEController>(dm.Sessao())),
      altBolC_(std::make_unique<TREC_ALTBOLCController>(dm.Sessao())),
      altBolI_(std::make_unique<TREC_ALTBOLIController>(dm.Sessao())),
      tpCart_(std::make_unique<TREC_TPCARTController>(dm.Sessao())),
      duplic_(std::make_unique<TREC_DUPLICController>(dm.Sessao())),
      conta_(std::make_unique<TCOR_CONTAController>(dm.Sessao())),
      plContas_(std::make_unique<TCOR_PLCONTASController>(dm.Sessao())),
      cCusto_(std::make_unique<TCOR_CCUSTOController>(dm.Sessao())),
      empresas_(std::make_unique<TCAD_EMPRESASController>(dm.Sessao())),
      tpOperac_(std::make_unique<TCAD_TPOPERACController>(dm.Sessao())),
      tpDoctos_(std::make_unique<TCAD_TPDOCTOSController>(dm.Sessao())),
      tpPagto_(std::make_unique<TCAD_TPPAGTOController>(dm.Sessao())),
      tpLanc_(std::make_unique<TCAD_TPLANCController>(dm.Sessao())) {
    // Every controller is built on the data module's session. The installation code read here is
    // what Visivel and EmpresaLivre compare.
    LeCodigoCliente();
}

TControlePrincipal::~TControlePrincipal() = default;

void TControlePrincipal::Registra(std::unique_ptr<IFluxoPrincipal> fluxo) {
    // Only actions whose table row names a workflow as owner are routed to it, and a later
    // registration of the same action replaces the earlier owner. The raw pointer in donos_ stays
    // valid because fluxos_ keeps the object for the controller's lifetime.
    if (!fluxo) return;
    for (TAcaoPrincipal a : fluxo->Acoes())
        if (DefinicaoDe(a).dono == TDonoAcao::Fluxo) donos_[static_cast<int>(a)] = fluxo.get();
    fluxos_.push_back(std::move(fluxo));
    Avisa();
}

IFluxoPrincipal* TControlePrincipal::FluxoDe(TAcaoPrincipal acao) const {
    // Null when no workflow owns the action, which Habilitada treats as disabled.
    return donos_[static_cast<int>(acao)];
}

void TControlePrincipal::LeCodigoCliente() {
    // Cleared first, so any failure leaves the code empty. Only the first column of the first row
    // is read, trimmed.
    TSys.Codigo_do_Cliente.clear();
    try {
        db::Consulta q(dm_.Sessao(), QStringLiteral("N_CADASTRO"));
        q.Add(QStringLiteral("select S.\"Codigo do Cliente\" from \":N_CADASTRO:SysTable\" S"));
        q.Open();
        if (!q.IsEmpty()) TSys.Codigo_do_Cliente = q.Fields().at(0).AsString().trimmed();
    } catch (const std::exception& e) {
        // An older suite without the table: no installation code, the standard behaviour.
        LogDadosPadrao().Erro(MensagemDoErro(e));
    }
}

void TControlePrincipal::Avisa() const {
    if (Ganchos.EstadoMudou) Ganchos.EstadoMudou();
}

void TControlePrincipal::Marca(TCampoCabecalho campo, const QString& mensagem) const {
    if (Ganchos.Marca) Ganchos.Marca(campo, mensagem);
}

void TControlePrincipal::ProgressoMaximo(int maximo) {
    if (Ganchos.ProgressoMaximo) Ganchos.ProgressoMaximo(maximo);
}

void TControlePrincipal::ProgressoPosicao(int posicao) {
    if (Ganchos.ProgressoPosicao) Ganchos.ProgressoPosicao(posicao);
}

void TControlePrincipal::CarregaListas(int passo, bool comCedentes) {
    // passo is the progress position before the first list, and each list loaded advances it by
    // one. The ten lists here plus the beneficiaries make eleven steps: CarregaDados loads ten
    // against a maximum of 10, Atualizar loads eleven against 13.
    for (TBaseController* c : std::initializer_list<TBaseController*>{
             conta_.get(), tpCart_.get(), tpPagto_.get(), plContas_.get(), cCusto_.get(),
             confBol_.get(), empresas_.get(), tpOperac_.get(), tpDoctos_.get(), tpLanc_.get()}) {
        CarregaTudo(c->Dao());
        ProgressoPosicao(++passo);
    }
    if (comCedentes) {
        CarregaTudo(cedente_->Dao());
        ProgressoPosicao(++passo);
    }
    // The configuration rows were reloaded, so the current-configuration mark is dropped until
    // ConfiguraCedente locates a row again.
    confBolAtual_ = false;
}

void TControlePrincipal::CarregaDados() {
    struct Fim {
        TControlePrincipal& c;
        ~Fim() {
            c.ProgressoPosicao(0);
            if (c.log_) c.log_->Texto().Ok(QStringLiteral("Dados Carregados"));
            if (c.Ganchos.Ocupado) c.Ganchos.Ocupado(false);
            c.Avisa();
        }
    };
    if (Ganchos.Ocupado) Ganchos.Ocupado(true);
    {
        // fim is destroyed when this block ends, normally or by an exception. Either way the
        // progress bar is reset, the busy state cleared and the window told.
        Fim fim{*this};
        if (log_) log_->Texto().Atencao(QStringLiteral("Carregando Dados ..."));
        ProgressoMaximo(10);
        CarregaListas(0, false);
        // The two in-memory item fields are added only once per controller; camposMemoria_ stops a
        // later load from adding them again.
        if (!camposMemoria_) {
            altBolI_->daoALTBOLI->AddFieldBoolean(QStringLiteral("Selecao"));
            altBolI_->daoALTBOLI->AddFieldString(QStringLiteral("Operacao"), 100);
            camposMemoria_ = true;
        }
        // Only closed tables are opened, so a repeated load leaves open ones as they are.
        for (db::Tabela* t :
             {&dm_.AltbolC, &dm_.AltbolI, &dm_.Duplic, &dm_.DupBaixa, &dm_.Empresas, &dm_.TpPagto})
            if (!t->Active()) t->Open();
    }
    // Runs only when loading did not throw, after the busy state has already been cleared by fim.
    IniciaCabecalho();
    LigaReacoes();
    Itens().OnNewRecord = [](TClientDataSet& ds) {
        // Each new item is numbered one past the data set's record count at that moment; with 3
        // counted, the new one gets 4.
        ds.FieldByName(QStringLiteral("Numero_do_Item")).SetValue(ds.RecordCount() + 1);
    };
    Avisa();
}

void TControlePrincipal::IniciaCabecalho() {
    TClientDataSet& c = Cabecalho();
    // An empty header gets a new row; otherwise the current row goes through EditaSeNecessario.
    // Either way the operation date becomes today.
    if (c.IsEmpty())
        c.Append();
    else
        EditaSeNecessario(c);
    c.FieldByName(QStringLiteral("Data_da_Operacao")).SetValue(QDate::currentDate());
}

void TControlePrincipal::LigaReacoes() {
    // Only sets the flag AlteraCabecalho checks before calling Reage.
    reacoesLigadas_ = true;
}

void TControlePrincipal::PedeContaECarteira() {
    if (log_) log_->Texto().Atencao(kContaECarteira);
    Marca(TCampoCabecalho::Conta, QStringLiteral("Informe a conta"));
    Marca(TCampoCabecalho::Carteira, QStringLiteral("Informe o Tipo de Carteira"));
}

void TControlePrincipal::PrimeiraAtivacao() {
    // Runs once; FInicializou keeps later activations from asking again.
    if (FInicializou) return;
    PedeContaECarteira();
    FInicializou = true;
    Avisa();
}

void TControlePrincipal::Fecha() {
    for (db::Tabela* t :
         {&dm_.AltbolC, &dm_.AltbolI, &dm_.Duplic, &dm_.DupBaixa, &dm_.Empresas, &dm_.TpPagto}) {
        // Each table is closed on its own, and a failure to close one is ignored so the rest still
        // close.
        try {
            t->Close();
        } catch (const std::exception&) {
        }
    }
}

TEstadoAcoes TControlePrincipal::EstadoAcoes() const {
    TEstadoAcoes e;
    e.modo = FTipoNavegacao;
    const TClientDataSet& itens = *altBolI_->daoALTBOLI->cdsTabela;
    // False when the item data set is closed, not only when it is empty.
    e.linhas = itens.Active() && !itens.IsEmpty();
    e.impressaoPeloBanco = ImpressaoPeloBanco();
    e.selecaoLiberada = selecaoLiberada_;
    e.pendentesLiberada = pendentesLiberada_;
    e.habilitaOpcaoLimpar = HabilitaOpcaoLimpar;
    return e;
}

bool TControlePrincipal::Habilitada(TAcaoPrincipal acao) const {
    const TDefinicaoAcao& d = DefinicaoDe(acao);
    // A workflow-owned action with no registered workflow is off whatever its rule says.
    if (d.dono == TDonoAcao::Fluxo && !FluxoDe(acao)) return false;
    return RegraPermite(d.regra, EstadoAcoes());
}

bool TControlePrincipal::Visivel(TAcaoPrincipal acao) const {
    // Individual printing is shown only for installation code 0034; every other action is always
    // visible.
    if (acao == TAcaoPrincipal::Tit_ImprimirIndividual)
        return TSys.Codigo_do_Cliente == QLatin1String("0034");
    return true;
}

bool TControlePrincipal::Executa(TAcaoPrincipal acao) {
    // True only when the action ran to the end; a disabled action returns false before anything
    // runs.
    if (!Habilitada(acao)) return false;
    try {
        switch (acao) {
            case TAcaoPrincipal::NovaRemessa:
                act_NovaRemessaExecute();
                break;
            case TAcaoPrincipal::SelectAll:
                MarcaTodos(true);
                break;
            case TAcaoPrincipal::UnSelectAll:
                MarcaTodos(false);
                break;
            case TAcaoPrincipal::Atualizar:
                act_AtualizarExecute();
                break;
            case TAcaoPrincipal::Parametros:
            case TAcaoPrincipal::Fechar:
                // the drop-down and the window's own close
                break;
            case TAcaoPrincipal::Configuracoes:
                // The slip configurations open only for a supervisor.
                if (!Ganchos.PedePermissao || !Ganchos.PedePermissao()) return false;
                FluxoDe(acao)->Executa(acao, *this);
                break;
            default:
                // Every action reaching the default belongs to a workflow, and Habilitada has
                // already made sure that workflow is registered.
                FluxoDe(acao)->Executa(acao, *this);
        }
        Avisa();
        return true;
    } catch (const std::exception& e) {
        // Errors no action handles go to the log, without a dialog.
        if (log_)
            log_->Texto().Erro(MensagemDoErro(e));
        else
            LogDadosPadrao().Erro(MensagemDoErro(e));
    }
    // Reached only after an exception; the handler may have left the busy state on, so it is
    // cleared here.
    if (Ganchos.Ocupado) Ganchos.Ocupado(false);
    Avisa();
    return false;
}

void TControlePrincipal::DefineTipoNavegacao(TTipoNavegacao modo) {
    FTipoNavegacao = modo;
    // Entering the edit mode withdraws both releases, so Selecao and Pendentes stay off until a
    // new batch or ConfiguraCedente grants them again.
    if (modo == tnEditando) {
        selecaoLiberada_ = false;
        pendentesLiberada_ = false;
    }
    Avisa();
}

void TControlePrincipal::act_NovaRemessaExecute() {
    DefineTipoNavegacao(tnInserindo);
    TClientDataSet& cab = Cabecalho();
    TClientDataSet& itens = Itens();
    TClientDataSet& cedente = *cedente_->daoCEDENTE->cdsTabela;
    // Only the in-memory copies change; no table is written.
    for (TClientDataSet* ds : {&cab, &itens, &cedente}) {
        ds->DisableControls();
        // Pending edits are cancelled before any row is deleted. Controls stay disabled until
        // religa is destroyed at return.
        CancelaSeNecessario(*ds);
    }
    struct Religa {
        std::initializer_list<TClientDataSet*> ds;
        ~Religa() {
            for (TClientDataSet* d : ds)
                d->EnableControls();
        }
    } religa{{&cab, &itens, &cedente}};
    // Rows are deleted from the first one until none are left; the header then gets one new blank
    // row.
    while (!cab.IsEmpty()) {
        cab.First();
        cab.Delete();
    }
    cab.Append();
    while (!itens.IsEmpty()) {
        itens.First();
        itens.Delete();
    }
    // Only the beneficiary's current record is deleted.
    if (cedente.Active() && !cedente.IsEmpty()) cedente.Delete();
    confBolAtual_ = false;
    // A new batch releases selection and pending loading at once, before any account is chosen.
    selecaoLiberada_ = true;
    pendentesLiberada_ = true;
    LigaReacoes();
    if (Ganchos.LimpaMarcas) Ganchos.LimpaMarcas();
    PedeContaECarteira();
    Avisa();
}

void TControlePrincipal::act_AtualizarExecute() {
    struct Fim {
        TControlePrincipal& c;
        ~Fim() {
            c.ProgressoPosicao(0);
            if (c.log_) c.log_->Texto().Ok(QStringLiteral("Dados atualizados"));
            if (c.Ganchos.Ocupado) c.Ganchos.Ocupado(false);
        }
    };
    if (Ganchos.Ocupado) Ganchos.Ocupado(true);
    Fim fim{*this};
    if (log_) {
        log_->Clear();
        log_->Texto().Atencao(QStringLiteral("Atualizando Dados ..."));
    }
    // Unlike CarregaDados this also reloads the beneficiaries, and it leaves the final Avisa to
    // Executa.
    ProgressoMaximo(13);
    CarregaListas(0, true);
}

void TControlePrincipal::MarcaTodos(bool valor) {
    TClientDataSet& itens = Itens();
    itens.DisableControls();
    struct Religa {
        TClientDataSet& ds;
        ~Religa() { ds.EnableControls(); }
    } religa{itens};
    // Each row is edited and posted on its own; the loop leaves the cursor at the end of the data
    // set.
    for (itens.First(); !itens.Eof(); itens.Next()) {
        itens.Edit();
        itens.FieldByName(QStringLiteral("Selecao")).SetValue(valor);
        itens.Post();
    }
}

void TControlePrincipal::TitulosCarregados(bool porPendentes) {
    // Whichever loader filled the grid withdraws the other's release. Loading by Pendentes turns
    // Selecao off and enables the option to clear the bank number; loading by selection turns
    // Pendentes off and disables that option.
    HabilitaOpcaoLimpar = porPendentes;
    if (porPendentes)
        selecaoLiberada_ = false;
    else
        pendentesLiberada_ = false;
    Avisa();
}

bool TControlePrincipal::ConfiguraCedente() {
    // Both releases and the current-configuration mark are withdrawn first, so every early false
    // return leaves the selection actions off; fim calls Avisa on every return.
    selecaoLiberada_ = false;
    pendentesLiberada_ = false;
    confBolAtual_ = false;
    if (Ganchos.LimpaMarcas) Ganchos.LimpaMarcas();
    struct Fim {
        const TControlePrincipal& c;
        ~Fim() { c.Avisa(); }
    } fim{*this};
    auto erro = [this](TCampoCabecalho campo, const QString& texto) {
        if (log_) log_->Texto().Erro(texto);
        Marca(campo, texto);
        return false;
    };
    const QString conta = ValorCabecalho(QStringLiteral("Codigo_da_Conta")).toString().trimmed();
    const QString carteira =
        ValorCabecalho(QStringLiteral("Tipo_do_Lancamento")).toString().trimmed();
    // The portfolio is checked before the account, so when both are empty only the portfolio is
    // marked.
    if (carteira.isEmpty())
        return erro(TCampoCabecalho::Carteira, QStringLiteral("Informe o Tipo de Carteira"));
    if (conta.isEmpty()) return erro(TCampoCabecalho::Conta, QStringLiteral("Informe a Conta"));
    TClientDataSet& confBol = *confBol_->daoCONFBOL->cdsTabela;
    // On success the located configuration row stays current; it supplies Id_Cedente below and the
    // value TextoImpressaoPeloBanco reads.
    if (!confBol.Active() || !confBol.Locate(kChaveConfBol, {conta, carteira}))
        return erro(TCampoCabecalho::Conta, QStringLiteral("Conta/Parametros [") + conta +
                                                QStringLiteral("] não encontrado"));
    // Set before the beneficiary lookup, so ImpressaoPeloBanco reads this configuration even when
    // a later check fails.
    confBolAtual_ = true;
    QVariant dados;
    cedente_->daoCEDENTE->BuscaValores({QStringLiteral("Id_Cedente")},
                                       {confBol.FieldByName(QStringLiteral("Id_Cedente")).Value()},
                                       false, dados);
    if (cedente_->daoCEDENTE->cdsTabela->IsEmpty())
        return erro(TCampoCabecalho::Conta, QStringLiteral("Faltam as informações do Cedente"));
    // Every registered workflow must accept the beneficiary. The first refusal stops the loop,
    // with no message from this method.
    for (const auto& fluxo : fluxos_)
        if (!fluxo->CedenteConfigurado(*this)) return false;
    selecaoLiberada_ = true;
    pendentesLiberada_ = true;
    return true;
}

bool TControlePrincipal::ImpressaoPeloBanco() const {
    // Only the trimmed text "S" counts; lowercase "s" or an empty field do not.
    return TextoImpressaoPeloBanco() == QLatin1String("S");
}

QString TControlePrincipal::TextoImpressaoPeloBanco() const {
    if (!confBolAtual_) return {};
    TClientDataSet& confBol = *confBol_->daoCONFBOL->cdsTabela;
    if (!confBol.Active() || confBol.IsEmpty()) return {};
    return confBol.FieldByName(QStringLiteral("Impressao_pelo_Banco")).AsString().trimmed();
}

bool TControlePrincipal::EmpresaLivre() const {
    return TSys.Codigo_do_Cliente == QLatin1String("0232");
}

QString TControlePrincipal::TextoPosicao() const {
    const TClientDataSet& itens = *altBolI_->daoALTBOLI->cdsTabela;
    if (!itens.Active()) return QStringLiteral("0 de 0");
    // The item cursor's record number against the record count, e.g. "3 de 10".
    return QStringLiteral("%1 de %2").arg(itens.RecNo()).arg(itens.RecordCount());
}

QString TControlePrincipal::TextoUnidade(const QString& parametro) {
    // A folder given with --suite is shown as it is.
    if (parametro.size() > 1) return QStringLiteral("Diretorio de trabalho: ") + parametro;
    // Example: empty gives "V:\", "X" gives "X:\".
    return QStringLiteral("Diretorio de trabalho: ") +
           (parametro.isEmpty() ? QStringLiteral("V") : parametro) + QStringLiteral(":\\");
}

QColor TControlePrincipal::CorUnidade(const QString& parametro) {
    // Case-insensitive: "v" and "V" get the first colour, and every other value, empty included,
    // gets the second.
    return parametro.toUpper() == QLatin1String("V") ? QColor(124, 238, 108) : QColor(233, 85, 58);
}

QVariant TControlePrincipal::ValorCabecalho(const QString& campo) const {
    TClientDataSet& c = *altBolC_->daoALTBOLC->cdsTabela;
    // An empty header in browse state has no row to read, so an invalid QVariant is returned.
    // During an append the new row's fields are read.
    if (!c.Active() || (c.IsEmpty() && c.State() == TDataSetState::dsBrowse)) return {};
    return c.FieldByName(campo).Value();
}

void TControlePrincipal::AlteraCabecalho(const QString& campo, const QVariant& valor) {
    TClientDataSet& c = Cabecalho();
    // The row is created when the header is empty and browsing, so a field can be set before any
    // explicit append.
    if (c.IsEmpty() && c.State() == TDataSetState::dsBrowse)
        c.Append();
    else
        EditaSeNecessario(c);
    c.FieldByName(campo).SetValue(valor);
    if (reacoesLigadas_) Reage(campo);
    Avisa();
}

void TControlePrincipal::Reage(const QString& campo) {
    // Each branch reacts to one field. Writes here go straight to the fields, not through
    // AlteraCabecalho, so they never trigger Reage again.
    TClientDataSet& cab = Cabecalho();
    auto texto = [&](const char* nome) {
        return cab.FieldByName(QLatin1String(nome)).AsString().trimmed();
    };
    auto numero = [&](const char* nome) { return cab.FieldByName(QLatin1String(nome)).AsFloat(); };
    auto define = [&](const char* nome, const QVariant& v) {
        EditaSeNecessario(cab);
        cab.FieldByName(QLatin1String(nome)).SetValue(v);
    };
    if (campo == QLatin1String("Codigo_da_Conta")) {
        TClientDataSet& contas = *conta_->daoCONTA->cdsTabela;
        if (contas.Active() &&
            contas.Locate(QStringLiteral("Codigo_da_Conta"), {texto("Codigo_da_Conta")})) {
            EditaSeNecessario(cab);
            define("Data_da_Operacao", QDate::currentDate());
            Copia(contas, cab,
                  {QStringLiteral("Codigo_da_Empresa"), QStringLiteral("Nome_Fantasia_Empresa"),
                   QStringLiteral("Descricao_da_Conta"), QStringLiteral("Tipo_da_Conta")});
        }
        // Runs whether or not the account was found, so an unknown account withdraws the releases
        // and marks the field.
        ConfiguraCedente();
    } else if (campo == QLatin1String("Tipo_do_Lancamento")) {
        TClientDataSet& tipos = *tpCart_->daoTPCART->cdsTabela;
        if (tipos.Active() &&
            tipos.Locate(QStringLiteral("Tipo_de_Lancamento"), {texto("Tipo_do_Lancamento")})) {
            define("Descricao_do_Lancamento",
                   tipos.FieldByName(QStringLiteral("Descricao_do_Lancamento")).Value());
        }
        ConfiguraCedente();
    } else if (campo == QLatin1String("Tipo_Taxa_de_Juros")) {
        const QString tipo = texto("Tipo_Taxa_de_Juros");
        if (tipo.isEmpty()) return;
        // Only the first letter counts, in any case: "mensal" gives 30 days, "Anual" 365 and "d"
        // 1. Other letters leave the day count unchanged.
        const QChar letra = tipo.front().toUpper();
        if (letra == QLatin1Char('A')) define("NDias_Taxa_de_Juros", 365);
        if (letra == QLatin1Char('D')) define("NDias_Taxa_de_Juros", 1);
        if (letra == QLatin1Char('M')) define("NDias_Taxa_de_Juros", 30);
    } else if (campo == QLatin1String("Taxa_de_Juros")) {
        // The rate and the fixed amount exclude each other. A positive value in one zeroes the
        // other, and zero or a negative value leaves the other alone.
        if (numero("Taxa_de_Juros") > 0) define("Valor_de_Juros", 0.0);
    } else if (campo == QLatin1String("Valor_de_Juros")) {
        if (numero("Valor_de_Juros") > 0) define("Taxa_de_Juros", 0.0);
    } else if (campo == QLatin1String("Codigo_Plano_Conta")) {
        TClientDataSet& planos = *plContas_->daoPLCONTAS->cdsTabela;
        if (planos.Active() &&
            planos.Locate(QStringLiteral("Codigo_Plano_Conta"), {texto("Codigo_Plano_Conta")}))
            Copia(planos, cab, {QStringLiteral("Descricao_Plano_Conta")});
    } else if (campo == QLatin1String("Codigo_CCusto")) {
        TClientDataSet& centros = *cCusto_->daoCCUSTO->cdsTabela;
        if (centros.Active() &&
            centros.Locate(QStringLiteral("Codigo_CCusto"), {texto("Codigo_CCusto")}))
            Copia(centros, cab, {QStringLiteral("Descricao_CCusto")});
    } else if (campo == QLatin1String("Codigo_da_Empresa")) {
        // Under "0232" the company is picked here: its trade name goes beside it.
        TClientDataSet& empresas = *empresas_->daoEMPRESAS->cdsTabela;
        if (empresas.Active() &&
            empresas.Locate(QStringLiteral("Codigo_da_Empresa"), {texto("Codigo_da_Empresa")}))
            Copia(empresas, cab, {QStringLiteral("Nome_Fantasia_Empresa")});
    }
}

}  // namespace lumo
