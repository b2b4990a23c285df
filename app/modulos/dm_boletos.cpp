/*
 * Implements the slip application's data module. The constructor binds each table object to the
 * session, links the slip engine to its printer and sets the grid styles; the destructor removes
 * the access-log row and undoes the link. Protocolo retries failed database work and asks the user
 * on lock errors. The other methods load receivables parameters, fill bank pickers from the
 * offered banks and the logo list, and cut a marked piece out of a text.
 */
#include "app/modulos/dm_boletos.h"

#include <QComboBox>

#include "app/mensagens_lumo.h"
#include "app/modulos/editor_imagem.h"
#include "data/db/erros.h"
#include "data/utilitarios/sys.h"
#include "engine/boleto/tipos.h"

namespace lumo {

namespace {

// Failed attempts of one call that wait before the next; later ones do not wait.
constexpr int kFalhasComEspera = 6;
constexpr int kEsperaMs = 300;

const QString kCtacor = QStringLiteral("N_CTACOR");
const QString kCtarec = QStringLiteral("N_CTAREC");
const QString kCadastro = QStringLiteral("N_CADASTRO");
const QString kCtapag = QStringLiteral("N_CTAPAG");

}  // namespace

TDm_Boletos* Dm_Boletos = nullptr;

TDm_Boletos::TDm_Boletos(db::Sessao& sessao)
    : TModuloDados(sessao),
      MovCont(sessao, kCtacor, QStringLiteral("MOVCONT.DB")),
      SaldCont(sessao, kCtacor, QStringLiteral("SALDCONT.DB")),
      Duplic(sessao, kCtarec, QStringLiteral("DUPLIC.DB")),
      DupBaixa(sessao, kCtarec, QStringLiteral("DUPBAIXA.DB")),
      AltbolC(sessao, kCtarec, QStringLiteral("ALTBOLC")),
      AltbolI(sessao, kCtarec, QStringLiteral("ALTBOLI")),
      ConfBol(sessao, kCtarec, QStringLiteral("CONFBOL")),
      Cedente(sessao, kCtarec, QStringLiteral("CEDENTE")),
      Fichacli(sessao, kCadastro, QStringLiteral("FICHACLI")),
      ContrDia(sessao, kCadastro, QStringLiteral("CONTRDIA")),
      Empresas(sessao, kCadastro, QStringLiteral("EMPRESAS")),
      Destinat(sessao, kCadastro, QStringLiteral("DESTINAT.DB")),
      Usuarios(sessao, kCadastro, QStringLiteral("USUARIOS.DB")),
      TpOperac(sessao, kCadastro, QStringLiteral("TPOPERAC.DB")),
      TpDoctos(sessao, kCadastro, QStringLiteral("TPDOCTOS.DB")),
      TpPagto(sessao, kCadastro, QStringLiteral("TPPAGTO.DB")),
      TpLanc(sessao, kCadastro, QStringLiteral("TPLANC.DB")),
      TPCart(sessao, kCtarec, QStringLiteral("TPCART.DB")),
      P_Duplic(sessao, kCtarec, QStringLiteral("P_DUPLIC.DB")),
      Conta(sessao, kCtacor, QStringLiteral("CONTA.DB")),
      PlContas(sessao, kCtacor, QStringLiteral("PLCONTAS.DB")),
      CCusto(sessao, kCtacor, QStringLiteral("CCUSTO.DB")),
      Destmail(sessao, kCadastro, QStringLiteral("DESTMAIL.DB")),
      AlttitC(sessao, kCtarec, QStringLiteral("ALTTITC.DB")),
      AlttitI(sessao, kCtarec, QStringLiteral("ALTTITI.DB")),
      MovRat(sessao, kCtacor, QStringLiteral("MOVRAT.DB")),
      DupRat(sessao, kCtarec, QStringLiteral("DUPRAT.DB")),
      TitRat(sessao, kCtapag, QStringLiteral("TITRAT.DB")),
      Titulos(sessao, kCtapag, QStringLiteral("TITULOS.DB")),
      TitBaixa(sessao, kCtapag, QStringLiteral("TITBAIXA.DB")),
      P_CxBco(sessao, kCtacor, QStringLiteral("P_CXBCO.DB")) {
    // The engine keeps a pointer to the printer member; the destructor clears it before the
    // members go away.
    LbBoleto1.SetLbBoletoFC(&LbBoletoReport1);
    QFont grade(QStringLiteral("Liberation Sans"));
    grade.setPointSize(9);
    StyleContentOdd = {QColor(255, 255, 255), QColor(0, 0, 0), grade};
    StyleContentEven = {QColor(234, 242, 251), QColor(0, 0, 0), grade};
    QFont cabecalho = grade;
    cabecalho.setBold(true);
    styleCardHeader = {QColor(0, 128, 192), QColor(255, 255, 255), cabecalho};
}

TDm_Boletos::~TDm_Boletos() {
    // Called here rather than left to the base, so the row is removed while this class's Protocolo
    // override still handles locks.
    Exclui_Log();
    // LbBoletoReport1 is declared after LbBoleto1 and is therefore destroyed first; clearing the
    // link keeps LbBoleto1 from holding a dangling pointer.
    LbBoleto1.SetLbBoletoFC(nullptr);
}

// Loops until the operation succeeds or a failure is not retried, and only the first six failures
// of a call pause 300 ms. Without mostrarMsgErro, the first failure returns false after its pause.
// With it, a lock error asks the user and repeats for as long as they answer yes, while any other
// error goes to MostraErroDeGravacao and ends the call.
bool TDm_Boletos::Protocolo(const QString& nomeTabela, TTipoNaveg,
                            const std::function<void()>& operacao, bool mostrarMsgErro) {
    int falhas = 0;
    for (;;) {
        try {
            operacao();
            return true;
        } catch (const db::ErroBanco& e) {
            if (falhas < kFalhasComEspera) {
                ++falhas;
                Espera(kEsperaMs);
            }
            const TClasseErroBanco classe = ClasseDoErro(e);
            if (mostrarMsgErro) {
                if (classe == TClasseErroBanco::Bloqueio) {
                    if (TMensagens::MSG_Conf_Geral(QStringLiteral("Registro em uso ") + nomeTabela +
                                                       QStringLiteral("\r\n") +
                                                       QStringLiteral(" Deseja tentar novamente?"),
                                                   0))
                        continue;
                } else {
                    // That method shows only duplicate-key and missing-master errors, so any other
                    // class fails silently.
                    MostraErroDeGravacao(classe, nomeTabela, e.Mensagem());
                }
            }
            return false;
        }
    }
}

void TDm_Boletos::CarregaParametros() {
    auto texto = [this](const char* coluna) {
        return P_Duplic.FieldByName(QString::fromLatin1(coluna)).AsString();
    };
    TParametrosDuplic& p = ParametrosDuplic;
    p.Codigo_Empresa = texto("Codigo_Empresa");
    p.Utiliza_Juros_Devido = texto("Utiliza_Juros_Devido");
    p.Utiliza_Comissao = texto("Utiliza_Comissao");
    p.Utiliza_Num_Carregamento = texto("Utiliza_Num_Carregamento");
    p.Utiliza_Formas_Receber = texto("Utiliza_Formas_Receber");
    p.Historico_Default = texto("Historico_Default");
    p.Plano_Conta_AVista = texto("Plano_Conta_AVista");
    p.Plano_Conta_APrazo = texto("Plano_Conta_APrazo");
    p.Impressao_Recibo = texto("Impressao_Recibo");
    p.Comissao_Juros_Descto = texto("Comissao_Juros_Descto");
    p.Cta_Baixa_Igual_Lancto = texto("Cta_Baixa_Igual_Lancto");
    p.Codigo_Conta_Caixa = texto("Codigo_Conta_Caixa");
    p.Plano_Conta_DCC = texto("Plano_Conta_DCC");
    p.Bloqueia_Anotacao = texto("Bloqueia_Anotacao");
    p.Bloqueia_Altera_Baixa = texto("Bloqueia_Altera_Baixa");
    p.Saldo_Gera_Novo_Lancament = texto("Saldo Gera Novo Lancament");
    p.Plano_Conta_Debito = texto("Plano_Conta_Debito");
    p.Plano_Conta_Credito = texto("Plano_Conta_Credito");
    p.Plano_Conta_GCredito = texto("Plano_Conta_GCredito");
}

const std::vector<TDm_Boletos::BancoOferecido>& TDm_Boletos::BancosOferecidos() {
    // Built once, on the first call, by a thread-safe static initializer; each entry pairs the
    // selector's ordinal with its text from kTipoCobrancaDescricao.
    static const std::vector<BancoOferecido> bancos = [] {
        std::vector<BancoOferecido> v;
        for (TLbTipoCobranca t :
             {cobBancoDoBrasil, cobSantander, cobCaixaEconomica, cobCaixaSicob, cobBradesco,
              cobItau, cobBancoMercantil, cobSicred, cobBancoob, cobBanrisul, cobBanestes, cobHSBC,
              cobBancoSafra, cobSafraBradesco})
            v.push_back({int(t), kTipoCobrancaDescricao[t]});
        return v;
    }();
    return bancos;
}

// Either picker type is found by qobject_cast; an object that is neither returns before anything
// is touched.
void TDm_Boletos::CarregaComboBanco(QObject* ComboBanco) {
    auto* coluna = qobject_cast<TEditorColunaImagem*>(ComboBanco);
    auto* combo = qobject_cast<QComboBox*>(ComboBanco);
    if (!coluna && !combo) return;
    // Signals stay blocked while the list is rebuilt, so clearing and adding items fire no
    // selection-change handlers.
    if (combo) combo->blockSignals(true);
    if (coluna) coluna->Items().clear();
    if (combo) combo->clear();
    // Walk the image list so that only banks with a picture are offered, in image order.
    for (int indice = 0; indice < cxImgBancos.Count(); ++indice) {
        // The whole bank list is scanned for each image index. A bank whose value has no image is
        // never offered, and the order follows the values: value 2 comes before value 5 whatever
        // the list order.
        for (const BancoOferecido& b : BancosOferecidos()) {
            if (b.valor != indice) continue;
            const QString descricao = QString::fromLatin1(b.descricao);
            // The image index stored with the item equals the bank's value, which is how the
            // column editor finds its picture.
            if (coluna) coluna->Items().append({QVariant(qint32(b.valor)), descricao, indice});
            if (combo)
                combo->addItem(QIcon(cxImgBancos.Imagem(indice)), descricao, qint32(b.valor));
        }
    }
    if (combo) {
        combo->setIconSize(QSize(TListaLogosBancos::kLargura, TListaLogosBancos::kAltura));
        combo->setCurrentIndex(-1);
        combo->blockSignals(false);
    }
}

QString TDm_Boletos::TirarMensagemObsDuplic(const QString& si, const QString& sf,
                                            const QString& mensagem) {
    // Both searches start at the beginning, so an `sf` that first occurs before `si` gives an
    // empty result.
    const qsizetype a = mensagem.indexOf(si);
    const qsizetype b = mensagem.indexOf(sf);
    if (a < 0 || b < 0) return {};
    // From the character after the start of `si` up to `sf`, as the suite always cut it.
    const qsizetype inicio = a + 1;
    if (b <= inicio) return {};
    // With a one-character `si`, the result lies strictly between the markers: "<abc>" with "<"
    // and ">" gives a = 0, inicio = 1, b = 4, and mid(1, 3) is "abc".
    return mensagem.mid(inicio, b - inicio);
}

}  // namespace lumo
