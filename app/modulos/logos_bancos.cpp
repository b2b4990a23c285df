/*
 * Draws the bank logos at construction. For each bank selector value it looks up the layout's bank
 * number and paints a rounded badge in that bank's colour showing the number, so the list index
 * matches the selector value.
 */
#include "app/modulos/logos_bancos.h"

#include <QFont>
#include <QPainter>

#include "engine/boleto/registro_bancos.h"
#include "engine/boleto/tipos.h"

namespace lumo {

namespace {

// Brand-like colours, so that a bank is recognised at a glance in the pickers.
QColor CorDoBanco(int numero) {
    switch (numero) {
        case 1:
            return QColor(0, 56, 168);  // yellow text on blue
        case 33:
            return QColor(204, 0, 0);
        case 104:
            return QColor(0, 91, 170);
        case 237:
            return QColor(204, 9, 47);
        case 341:
            return QColor(236, 112, 0);
        case 389:
            return QColor(0, 94, 63);
        case 748:
            return QColor(63, 156, 53);
        case 756:
            return QColor(0, 54, 65);
        case 41:
            return QColor(0, 82, 147);
        case 21:
            return QColor(0, 102, 153);
        case 399:
            return QColor(219, 0, 17);
        case 422:
            return QColor(0, 40, 85);
        // Any number not listed gets grey, including 0 for a selector with no layout.
        default:
            return QColor(96, 96, 96);
    }
}

QPixmap DesenhaLogo(int numero, const QString& nome) {
    QPixmap imagem(TListaLogosBancos::kLargura, TListaLogosBancos::kAltura);
    imagem.fill(Qt::transparent);
    QPainter p(&imagem);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(CorDoBanco(numero));
    // Inset by half a pixel so the antialiased edge of the 64×24 badge is not clipped.
    p.drawRoundedRect(QRectF(0.5, 0.5, imagem.width() - 1, imagem.height() - 1), 4, 4);
    QFont fonte(QStringLiteral("Liberation Sans"));
    fonte.setPixelSize(numero > 0 ? 13 : 10);
    fonte.setBold(true);
    p.setFont(fonte);
    p.setPen(numero == 1 ? QColor(255, 221, 0) : QColor(Qt::white));
    // A number is zero-padded to three digits, so 33 becomes "033". Without a number, the first
    // eight characters of the description are drawn in the smaller font.
    const QString texto =
        numero > 0 ? QStringLiteral("%1").arg(numero, 3, 10, QLatin1Char('0')) : nome.left(8);
    p.drawText(imagem.rect(), Qt::AlignCenter, texto);
    return imagem;
}

}  // namespace

TListaLogosBancos::TListaLogosBancos() {
    imagens_.reserve(kTipoCobrancaCount);
    for (int i = 0; i < kTipoCobrancaCount; ++i) {
        const auto tipo = static_cast<TLbTipoCobranca>(i);
        const IdentidadeLayout* identidade = IdentidadeDoLayout(tipo);
        // A selector with no layout identity gets number 0 and so a text badge.
        const int numero = identidade ? identidade->numero : 0;
        imagens_.append(DesenhaLogo(numero, QString::fromLatin1(kTipoCobrancaDescricao[i])));
    }
}

QPixmap TListaLogosBancos::Imagem(int indice) const {
    if (indice < 0 || indice >= imagens_.size()) return {};
    return imagens_[indice];
}

}  // namespace lumo
