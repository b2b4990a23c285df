/*
 * Places a red "!" label beside each control that failed a check, keeps it placed and shown or
 * hidden along with its control, and blinks it briefly. Controller builds or updates a mark,
 * installs this object as the control's event filter and restarts the blink timer. Campo decides
 * emptiness by field type and calls Controller only for an empty field. The event filter moves a
 * mark when its control moves or resizes and follows it when it shows or hides; Pisca toggles the
 * marks on each timer tick; the destructor removes the filters and deletes the labels.
 */
#include "app/utilitarios/valida.h"

#include <QDate>
#include <QEvent>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QWidget>

#include <algorithm>

#include "data/cds/client_data_set.h"

namespace lumo {

namespace {

// A blink draws the eye to the mark; after a few it stays lit so the user can point at it.
constexpr int kPeriodoPisca = 250;
// With a 250 ms period, six toggles last 1.5 s; an even count shows the mark, so the sixth toggle
// leaves it lit when the timer stops.
constexpr int kTrocasPisca = 6;

// A kTamanhoSinal-pixel square: a red disc with a white rounded bar and dot forming the "!", the
// bar a seventh of the width and centred across it.
QPixmap DesenhaSinal() {
    const int t = TValida::kTamanhoSinal;
    QPixmap figura(t, t);
    figura.fill(Qt::transparent);
    QPainter p(&figura);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(210, 0, 0));
    p.drawEllipse(QRectF(0.5, 0.5, t - 1.0, t - 1.0));
    p.setBrush(Qt::white);
    const qreal largura = t / 7.0;
    const qreal x = (t - largura) / 2.0;
    p.drawRoundedRect(QRectF(x, t * 0.2, largura, t * 0.42), largura / 2, largura / 2);
    p.drawEllipse(QRectF(x, t * 0.7, largura, largura));
    return figura;
}

// An integer of 0 or -3 counts as empty, as does a float of 0.0, and so does a string of spaces
// once trimmed; a boolean, and any type not listed, is empty only when null.
bool Vazio(const TField& campo) {
    switch (campo.DataType()) {
        case TFieldType::ftString:
            return campo.AsString().trimmed().isEmpty();
        case TFieldType::ftInteger:
            return campo.IsNull() || campo.AsInteger() <= 0;
        case TFieldType::ftFloat:
            return campo.IsNull() || campo.AsFloat() <= 0;
        case TFieldType::ftDate:
        case TFieldType::ftDateTime: {
            // Day 0 (30.12.1899) is how the suite writes "no date".
            const QDate data = campo.AsDate();
            return campo.IsNull() || !data.isValid() || data == QDate(1899, 12, 30);
        }
        case TFieldType::ftBoolean:
            return campo.IsNull();
    }
    return campo.IsNull();
}

}  // namespace

TValida::TValida(QObject* parent) : QObject(parent) {
    pisca_.setInterval(kPeriodoPisca);
    connect(&pisca_, &QTimer::timeout, this, &TValida::Pisca);
}

// Labels are deleted through their QPointer, so a label already destroyed along with its parent
// gives a null pointer and nothing is deleted; the filters come off so that a control outliving
// this object no longer calls into it.
TValida::~TValida() {
    for (const Marca& marca : marcas_) {
        if (marca.controle) marca.controle->removeEventFilter(this);
        delete marca.sinal.data();
    }
}

// A control already marked with a live label only gets the new message and tooltip. A mark whose
// label was destroyed is erased and built again. Every call restarts the blink from zero.
void TValida::Controller(QWidget* controle, const QString& mensagem) {
    if (!controle) return;
    auto existente = std::find_if(marcas_.begin(), marcas_.end(),
                                  [&](const Marca& m) { return m.controle == controle; });
    if (existente != marcas_.end() && existente->sinal) {
        existente->mensagem = mensagem;
        existente->sinal->setToolTip(mensagem);
    } else {
        if (existente != marcas_.end()) marcas_.erase(existente);
        // A top-level control has no room beside it: the mark goes on its right edge.
        QWidget* dono = controle->parentWidget() ? controle->parentWidget() : controle;
        auto* sinal = new QLabel(dono);
        sinal->setObjectName(QStringLiteral("sinalErro"));
        sinal->setPixmap(DesenhaSinal());
        sinal->setFixedSize(kTamanhoSinal, kTamanhoSinal);
        sinal->setToolTip(mensagem);
        marcas_.append(Marca{controle, mensagem, sinal});
        controle->installEventFilter(this);
        Posiciona(marcas_.last());
        sinal->setVisible(!controle->isHidden());
        sinal->raise();
    }
    piscadas_ = 0;
    pisca_.start();
    // Focus moves only to a control that is enabled, visible and takes focus, so marking a
    // disabled control leaves the focus where it was.
    if (controle->isEnabled() && controle->isVisible() && controle->focusPolicy() != Qt::NoFocus)
        controle->setFocus(Qt::OtherFocusReason);
}

bool TValida::Campo(QWidget* controle, const TField& campo, const QString& mensagem) {
    if (!Vazio(campo)) return true;
    Controller(controle, mensagem);
    return false;
}

// Entries whose control or label has since been destroyed stay in marcas_; they are only filtered
// out here.
QVector<TValida::Marca> TValida::Marcas() const {
    QVector<Marca> vivas;
    for (const Marca& marca : marcas_)
        if (marca.controle && marca.sinal) vivas.append(marca);
    return vivas;
}

// A label inside its own control sits 1 pixel in from the right edge. Otherwise it sits
// kAfastamento pixels past the control's right edge, in parent coordinates: a control at x 10 and
// width 100 has right() 109, so the label goes to x 113; with height 24 it sits 5 pixels below the
// control's top.
void TValida::Posiciona(const Marca& marca) const {
    if (!marca.controle || !marca.sinal) return;
    const QWidget* c = marca.controle;
    if (marca.sinal->parentWidget() == c) {
        marca.sinal->move(c->width() - kTamanhoSinal - 1, (c->height() - kTamanhoSinal) / 2);
        return;
    }
    const QRect g = c->geometry();
    marca.sinal->move(g.right() + 1 + kAfastamento, g.top() + (g.height() - kTamanhoSinal) / 2);
}

// The event is never consumed: once the marks are updated, it goes on to the base filter so the
// control still handles it.
bool TValida::eventFilter(QObject* objeto, QEvent* evento) {
    const QEvent::Type tipo = evento->type();
    if (tipo == QEvent::Move || tipo == QEvent::Resize || tipo == QEvent::Show ||
        tipo == QEvent::Hide) {
        for (const Marca& marca : marcas_) {
            if (marca.controle != objeto || !marca.sinal) continue;
            Posiciona(marca);
            marca.sinal->setVisible(!marca.controle->isHidden());
        }
    }
    return QObject::eventFilter(objeto, evento);
}

void TValida::Pisca() {
    ++piscadas_;
    const bool aceso = piscadas_ % 2 == 0;
    for (const Marca& marca : marcas_)
        if (marca.controle && marca.sinal)
            marca.sinal->setVisible(aceso && !marca.controle->isHidden());
    // A later Controller call resets the count and starts the timer again.
    if (piscadas_ >= kTrocasPisca) pisca_.stop();
}

}  // namespace lumo
