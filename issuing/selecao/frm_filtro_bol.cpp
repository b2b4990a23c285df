#include "issuing/selecao/frm_filtro_bol.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "app/utilitarios/formularios.h"
#include "app/utilitarios/valida.h"
#include "data/cds/client_data_set.h"
#include "data/controllers/controller.h"
#include "data/utilitarios/formata_campo.h"
#include "issuing/selecao/consulta_cliente.h"

namespace lumo {

namespace {

// A lookup over a loaded list: "code - description" shown, the code as the item's value.
QComboBox* Lista(QWidget* pai, const char* nome, TClientDataSet& ds, const char* codigo,
                 const char* descricao) {
    auto* combo = new QComboBox(pai);
    combo->setObjectName(QLatin1String(nome));
    // Column positions are resolved once by name, so each row is then read by index through
    // ValorEm.
    const int c = ds.FieldByName(QLatin1String(codigo)).Index();
    const int d = ds.FieldByName(QLatin1String(descricao)).Index();
    // Items follow the data set's row order. With no rows the combo stays empty, and Valor then
    // returns an empty string.
    for (int linha = 0; linha < ds.RecordCount(); ++linha) {
        const QString valor = ds.ValorEm(linha, c).toString();
        combo->addItem(valor + QStringLiteral(" - ") + ds.ValorEm(linha, d).toString(), valor);
    }
    return combo;
}

QString Valor(const QComboBox* combo) {
    // Returns the code stored as item data, not the visible "code - description" text. It is an
    // empty string when no item is selected.
    return combo->currentData().toString();
}

}  // namespace

TfrmFiltroBol::TfrmFiltroBol(const Listas& listas, const QString& chamada,
                             const QString& contaCabecalho, const QString& carteiraCabecalho,
                             QWidget* parent)
    : QDialog(parent), listas_(listas), pendentes_(chamada == QLatin1String("Pendentes")) {
    setWindowTitle(QStringLiteral("Seleção de Boletos"));
    conta_ =
        Lista(this, "cxlkpCodigo_da_Conta", listas.contas, "Codigo_da_Conta", "Descricao_da_Conta");
    carteira_ = Lista(this, "cxlkpTipo_Carteira", listas.carteiras, "Tipo_de_Lancamento",
                      "Descricao_do_Lancamento");
    pagamento_ = Lista(this, "cxlkpTipo_Pagamento", listas.pagamentos, "Tipo_do_Pagamento",
                       "Descricao_Tipo_Pagamento");
    documento_ = Lista(this, "cxlkpCodigo_do_Documento", listas.documentos, "Codigo_do_Documento",
                       "Descricao_do_Documento");
    contaTodas_ = new QCheckBox(QStringLiteral("Todas"), this);
    carteiraTodas_ = new QCheckBox(QStringLiteral("Todas"), this);
    pagamentoTodos_ = new QCheckBox(QStringLiteral("Todos"), this);
    documentoTodos_ = new QCheckBox(QStringLiteral("Todos"), this);
    const std::pair<QCheckBox*, QComboBox*> pares[] = {{contaTodas_, conta_},
                                                       {carteiraTodas_, carteira_},
                                                       {pagamentoTodos_, pagamento_},
                                                       {documentoTodos_, documento_}};
    // Checking a box disables its list and unchecking enables it again. The list's current item is
    // kept either way, and Confirma reads it together with the flag.
    for (const auto& [caixa, lista] : pares)
        connect(caixa, &QCheckBox::toggled, lista,
                [lista = lista](bool v) { lista->setEnabled(!v); });

    // ".." stands for every client. ConfereCliente and Confirma turn an empty field into the same
    // value, and the four-character limit matches the width FormataCampo gets.
    cliente_ = new QLineEdit(QStringLiteral(".."), this);
    cliente_->setObjectName(QStringLiteral("edtCodigo_do_Destinatario"));
    cliente_->setMaxLength(4);
    cliente_->setFixedWidth(cliente_->fontMetrics().horizontalAdvance(QStringLiteral("00000")) +
                            16);
    // The dialog watches this field's focus-out to validate the code (see eventFilter).
    cliente_->installEventFilter(this);
    nomeCliente_ = new QLabel(QStringLiteral("TODOS"), this);
    procura_ = new QPushButton(QStringLiteral("..."), this);
    connect(procura_, &QPushButton::clicked, this, &TfrmFiltroBol::ProcuraCliente);
    numDocto_ = new QLineEdit(this);
    numDocto_->setObjectName(QStringLiteral("edtNumDocto"));
    // Uppercases the text while the user types and puts the cursor back. setText does not emit
    // textEdited, so this does not loop, but it does emit textChanged, which reaches
    // AplicaNumeroDocumento.
    connect(numDocto_, &QLineEdit::textEdited, this, [this](const QString& t) {
        const int cursor = numDocto_->cursorPosition();
        numDocto_->setText(t.toUpper());
        numDocto_->setCursorPosition(cursor);
    });
    connect(numDocto_, &QLineEdit::textChanged, this, &TfrmFiltroBol::AplicaNumeroDocumento);
    emissao_ = new QRadioButton(QStringLiteral("Emissão "), this);
    vencimento_ = new QRadioButton(QStringLiteral("Vencimento"), this);
    // Emission is the default date option. Confirma derives OPDataEmi as the opposite of
    // OPDataVenc, so exactly one of them is true.
    emissao_->setChecked(true);
    // Both dates start at today, which gives a one-day period.
    inicio_ = new QDateEdit(QDate::currentDate(), this);
    fim_ = new QDateEdit(QDate::currentDate(), this);
    for (QDateEdit* d : {inicio_, fim_}) {
        d->setCalendarPopup(true);
        d->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    }
    auto* ok = new QPushButton(QStringLiteral("&Ok"), this);
    ok->setObjectName(QStringLiteral("btnOk"));
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &TfrmFiltroBol::Confirma);
    cancelar_ = new QPushButton(QStringLiteral("&Cancelar"), this);
    connect(cancelar_, &QPushButton::clicked, this, &QDialog::reject);

    auto linha = [](std::initializer_list<QWidget*> ws) {
        auto* l = new QHBoxLayout;
        for (QWidget* w : ws)
            l->addWidget(w);
        l->addStretch();
        return l;
    };
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Conta"), linha({conta_, contaTodas_}));
    // Room for the field mark between the code and the name.
    auto* clienteLinha = new QHBoxLayout;
    clienteLinha->addWidget(cliente_);
    clienteLinha->addSpacing(TValida::kTamanhoSinal + 2 * TValida::kAfastamento);
    clienteLinha->addWidget(nomeCliente_, 1);
    clienteLinha->addWidget(procura_);
    form->addRow(QStringLiteral("Cliente"), clienteLinha);
    form->addRow(QStringLiteral("Num. Documento"), numDocto_);
    form->addRow(QStringLiteral("Opção de Datas"), linha({emissao_, vencimento_}));
    form->addRow(QStringLiteral("Período de"),
                 linha({inicio_, new QLabel(QStringLiteral("até"), this), fim_}));
    form->addRow(QStringLiteral("Tipo do Documento"), linha({documento_, documentoTodos_}));
    form->addRow(QStringLiteral("Tipo de Carteira"), linha({carteira_, carteiraTodas_}));
    form->addRow(QStringLiteral("Tipo de pagamento"), linha({pagamento_, pagamentoTodos_}));
    auto* botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(ok);
    botoes->addWidget(cancelar_);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(botoes);

    // The first row of every list; "Pendentes" keeps the header's account and slip type.
    if (pendentes_) {
        // findData returns -1 when the header's code is not in the list. The combo then has no
        // current item, and Valor returns an empty string.
        conta_->setCurrentIndex(conta_->findData(contaCabecalho));
        carteira_->setCurrentIndex(carteira_->findData(carteiraCabecalho));
    }
    // Sets the initial enabled state after the "Pendentes" selection. textChanged has not fired
    // for the empty number, so nothing else would do it.
    AplicaNumeroDocumento();
}

TfrmFiltroBol::~TfrmFiltroBol() {
    // valida_ is created lazily by ConfereCliente and owned here, not by a Qt parent.
    delete valida_;
}

void TfrmFiltroBol::AplicaNumeroDocumento() {
    // Any text at all locks the other criteria, so the number alone selects. The account and its
    // box are not in this list.
    const bool livre = numDocto_->text().isEmpty();
    for (QWidget* w : std::initializer_list<QWidget*>{
             emissao_, vencimento_, inicio_, fim_, carteira_, pagamento_, documento_,
             carteiraTodas_, pagamentoTodos_, documentoTodos_})
        w->setEnabled(livre);
    if (livre) {
        carteira_->setEnabled(!carteiraTodas_->isChecked());
        pagamento_->setEnabled(!pagamentoTodos_->isChecked());
        documento_->setEnabled(!documentoTodos_->isChecked());
    }
    // Runs last, so the "Pendentes" locks win over the re-enable above. The document type stays
    // free.
    if (pendentes_)
        for (QWidget* w : std::initializer_list<QWidget*>{
                 conta_, contaTodas_, carteira_, carteiraTodas_, pagamento_, pagamentoTodos_})
            w->setEnabled(false);
}

bool TfrmFiltroBol::eventFilter(QObject* objeto, QEvent* evento) {
    // On leaving the client field: moving to the lookup button resets it to ".." before the search
    // fills it; moving to Cancelar skips validation so a bad code cannot block closing; any other
    // target validates.
    if (objeto == cliente_ && evento->type() == QEvent::FocusOut) {
        QWidget* destino = QApplication::focusWidget();
        if (destino == procura_)
            cliente_->setText(QStringLiteral(".."));
        else if (destino != cancelar_)
            ConfereCliente();
    }
    // Every event is passed on, so the filter never consumes the focus change.
    return QDialog::eventFilter(objeto, evento);
}

void TfrmFiltroBol::ConfereCliente() {
    QString codigo = cliente_->text().trimmed();
    // A blank field counts as "..", which skips the lookup and is written back as "..".
    if (codigo.isEmpty()) codigo = QStringLiteral("..");
    if (codigo != QLatin1String("..")) {
        // The code is normalised to width 4 before the lookup, and the normalised form is what is
        // written back at the end.
        codigo = FormataCampo(codigo, 4, QStringLiteral("N"));
        QVariant dados;
        listas_.clientes.daoDESTINAT->BuscaValores({QStringLiteral("Codigo")}, {codigo}, false,
                                                   dados);
        TClientDataSet& ds = *listas_.clientes.daoDESTINAT->cdsTabela;
        // The lookup leaves its result in the controller's cdsTabela, which is read right after.
        if (!ds.IsEmpty()) {
            nomeCliente_->setText(
                ds.FieldByName(QStringLiteral("Nome_Fantasia_EmitDest")).AsString());
        } else {
            // An unknown code gets a message through TValida. The code is still written back, and
            // nomeCliente_ keeps its previous text.
            if (!valida_) valida_ = new TValida;
            valida_->Controller(cliente_, QStringLiteral("Código do cliente não cadastrado"));
        }
    }
    cliente_->setText(codigo);
}

void TfrmFiltroBol::ProcuraCliente() {
    TfrmConsultaCliente consulta(listas_.clientes, this);
    // Cancelling the lookup leaves the field and the name label as they are.
    if (consulta.exec() != QDialog::Accepted) return;
    cliente_->setText(consulta.Codigo);
    nomeCliente_->setText(consulta.Nome_Fantasia_EmitDest);
    // The start date gets focus only when it is enabled, that is, when no document number is
    // typed.
    if (inicio_->isEnabled()) inicio_->setFocus();
}

void TfrmFiltroBol::keyPressEvent(QKeyEvent* evento) {
    // Escape closes the dialog only while the account list is the active control. Otherwise the
    // key goes through NavegaTeclado.
    if (evento->key() == Qt::Key_Escape &&
        ControleAtivoEh(this, QStringLiteral("cxlkpCodigo_da_Conta"))) {
        reject();
        return;
    }
    int tecla = evento->key();
    NavegaTeclado(this, tecla);
    // A key of zero after NavegaTeclado means it handled the press, so the dialog's default
    // handling is skipped.
    if (tecla == 0) return;
    QDialog::keyPressEvent(evento);
}

void TfrmFiltroBol::Confirma() {
    TFiltroBol& f = filtro_;
    f.Codigo_da_Conta = Valor(conta_);
    f.Codigo_da_Conta_Todos = contaTodas_->isChecked();
    f.Tipo_Carteira = Valor(carteira_);
    f.Tipo_Carteira_Todos = carteiraTodas_->isChecked();
    f.Tipo_Pagamento = Valor(pagamento_);
    f.Tipo_Pagamento_Todos = pagamentoTodos_->isChecked();
    f.Codigo_do_Documento = Valor(documento_);
    f.Codigo_do_Documento_Todos = documentoTodos_->isChecked();
    // Repeats the empty-to-".." rule for the case where focus never left the field before Ok.
    f.Codigo_do_Destinatario = cliente_->text().isEmpty() ? QStringLiteral("..") : cliente_->text();
    f.NumDocto = numDocto_->text().toUpper();
    f.DataInicio = inicio_->date();
    f.DataFim = fim_->date();
    f.OPDataVenc = vencimento_->isChecked();
    // Exactly one date option is true.
    f.OPDataEmi = !f.OPDataVenc;
    accept();
}

}  // namespace lumo
