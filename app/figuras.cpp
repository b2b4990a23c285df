/*
 * Draws every picture with QPainter at run time: the kind icons on 40 by 40 transparent pixmaps,
 * the button icons on 16 by 16 ones, and the splash on an opaque gradient. Shared helpers give a
 * transparent canvas and centred bold text in Liberation Sans at a given pixel size.
 */
#include "app/figuras.h"

#include <QFont>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

namespace lumo {
namespace {

// A new QPixmap's contents are undefined, so the fill is needed for the corners outside the shapes
// to stay transparent.
QPixmap tela(int largura, int altura) {
    QPixmap p(largura, altura);
    p.fill(Qt::transparent);
    return p;
}

void simboloCentral(QPainter& g, const QRectF& area, const QString& simbolo, const QColor& cor,
                    int tamanho) {
    QFont f(QStringLiteral("Liberation Sans"));
    f.setPixelSize(tamanho);
    f.setBold(true);
    g.setFont(f);
    g.setPen(cor);
    g.drawText(area, Qt::AlignCenter, simbolo);
}

QPixmap circuloComSimbolo(const QColor& fundo, const QString& simbolo) {
    QPixmap p = tela(40, 40);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    // darker(140) divides the brightness by 1.4, giving an outline of the same hue.
    g.setPen(QPen(fundo.darker(140), 2));
    g.setBrush(fundo);
    g.drawEllipse(QRectF(2, 2, 36, 36));
    simboloCentral(g, QRectF(2, 2, 36, 36), simbolo, Qt::white, 24);
    return p;
}

QPixmap triangulo() {
    QPixmap p = tela(40, 40);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    QPolygonF t{QPointF(20, 2), QPointF(38, 36), QPointF(2, 36)};
    g.setPen(QPen(QColor(150, 70, 0), 2));
    g.setBrush(QColor(255, 200, 40));
    g.drawPolygon(t);
    // The text box runs from y 10 to 36, so the '!' is centred at y 23, below the triangle's
    // middle, where the shape is wider.
    simboloCentral(g, QRectF(2, 10, 36, 26), QStringLiteral("!"), Qt::black, 22);
    return p;
}

}  // namespace

QPixmap FiguraDoTipo(const QString& nome) {
    if (nome == QLatin1String("ATENCAO")) return triangulo();
    if (nome == QLatin1String("ERRO")) return circuloComSimbolo(QColor(200, 20, 20), "X");
    if (nome == QLatin1String("INFORMA")) return circuloComSimbolo(QColor(20, 130, 40), "i");
    if (nome == QLatin1String("CONFIRMA")) return circuloComSimbolo(QColor(30, 80, 170), "?");
    return {};
}

// An index outside 0..10 gives a null pixmap.
QPixmap FiguraDoBotao(int indice) {
    QPixmap p = tela(16, 16);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    auto traco = [&g](const QColor& cor) {
        g.setPen(QPen(cor, 2.4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        g.setBrush(Qt::NoBrush);
    };
    switch (indice) {
        case 0:  // Sim: check mark
        case 2:  // Ok
            traco(indice == 0 ? QColor(0, 130, 0) : QColor(0, 90, 170));
            g.drawPolyline(QPolygonF{QPointF(3, 8.5), QPointF(6.5, 12), QPointF(13, 4)});
            break;
        case 1:  // Nao: cross
        case 3:  // Cancelar
            traco(indice == 1 ? QColor(190, 0, 0) : QColor(120, 120, 120));
            g.drawLine(QPointF(4, 4), QPointF(12, 12));
            g.drawLine(QPointF(12, 4), QPointF(4, 12));
            break;
        case 4:  // Abortar: stop square
            g.setPen(Qt::NoPen);
            g.setBrush(QColor(190, 0, 0));
            g.drawRect(QRectF(3.5, 3.5, 9, 9));
            break;
        case 5: {  // Repetir: circular arrow
            traco(QColor(0, 110, 160));
            // Angles are in sixteenths of a degree: the arc starts at 12 o'clock and turns 270
            // degrees counter-clockwise to 3 o'clock, leaving the top-right quarter open. The two
            // lines from (8,3) form the arrowhead at the arc's start.
            g.drawArc(QRectF(3, 3, 10, 10), 90 * 16, 270 * 16);
            g.drawLine(QPointF(8, 3), QPointF(11, 1));
            g.drawLine(QPointF(8, 3), QPointF(11, 5.5));
            break;
        }
        case 6:  // Ignorar: arrow to the right
            traco(QColor(110, 110, 110));
            g.drawLine(QPointF(3, 8), QPointF(13, 8));
            g.drawPolyline(QPolygonF{QPointF(9, 4), QPointF(13, 8), QPointF(9, 12)});
            break;
        case 7:  // Todos: two checks
        case 9:  // Tudo Sim
            traco(indice == 7 ? QColor(0, 90, 170) : QColor(0, 130, 0));
            g.drawPolyline(QPolygonF{QPointF(1, 8), QPointF(4, 11), QPointF(9, 4)});
            g.drawPolyline(QPolygonF{QPointF(6, 8), QPointF(9, 11), QPointF(15, 4)});
            break;
        case 8:  // Tudo Nao: two crosses
            traco(QColor(190, 0, 0));
            g.drawLine(QPointF(1, 4), QPointF(7, 12));
            g.drawLine(QPointF(7, 4), QPointF(1, 12));
            g.drawLine(QPointF(9, 4), QPointF(15, 12));
            g.drawLine(QPointF(15, 4), QPointF(9, 12));
            break;
        case 10:  // Ajuda: question mark
            g.setPen(QPen(QColor(30, 80, 170), 1));
            g.setBrush(QColor(30, 80, 170));
            g.drawEllipse(QRectF(1, 1, 14, 14));
            simboloCentral(g, QRectF(1, 1, 14, 14), QStringLiteral("?"), Qt::white, 11);
            break;
        default:
            return {};
    }
    return p;
}

QPixmap FiguraAbertura() {
    // Not made with tela: the gradient covers every pixel, so no transparent fill is needed.
    QPixmap p(494, 273);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    QLinearGradient fundo(0, 0, 494, 273);
    fundo.setColorAt(0, QColor(18, 62, 120));
    fundo.setColorAt(1, QColor(90, 160, 210));
    g.fillRect(p.rect(), fundo);

    // A bank slip with its barcode, tilted a little.
    g.save();
    // The slip is drawn centred on the origin, then moved to (330,140) and turned 8 degrees
    // counter-clockwise.
    g.translate(330, 140);
    g.rotate(-8);
    g.setPen(QPen(QColor(60, 60, 60), 1));
    g.setBrush(Qt::white);
    g.drawRoundedRect(QRectF(-110, -70, 220, 140), 6, 6);
    g.setPen(QPen(QColor(180, 180, 180), 1));
    for (int y = -50; y <= 10; y += 15)
        g.drawLine(QPointF(-95, y), QPointF(95, y));
    g.setPen(Qt::NoPen);
    g.setBrush(Qt::black);
    double x = -95;
    // Bars are 3 wide at every third index, else 1.4; the gap after a bar is 3 when i % 4 == 1,
    // else 1.6. From -95, bar 0 starts at -95, bar 1 at -90.4 and bar 2 at -86.0; new bars start
    // until x reaches 95.
    for (int i = 0; x < 95; ++i) {
        const double largura = (i % 3 == 0) ? 3.0 : 1.4;
        g.drawRect(QRectF(x, 25, largura, 32));
        x += largura + ((i % 4 == 1) ? 3.0 : 1.6);
    }
    // Restoring before the text keeps the title upright and unshifted.
    g.restore();

    QFont titulo(QStringLiteral("Liberation Sans"));
    titulo.setPixelSize(44);
    titulo.setBold(true);
    g.setFont(titulo);
    g.setPen(Qt::white);
    // Title and subtitle share the left margin of 24, in the area left of the slip.
    g.drawText(QRectF(24, 60, 260, 60), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Lumo"));
    QFont sub(QStringLiteral("Liberation Sans"));
    sub.setPixelSize(26);
    g.setFont(sub);
    g.drawText(QRectF(24, 112, 260, 40), Qt::AlignLeft | Qt::AlignVCenter,
               QStringLiteral("Boletos"));
    return p;
}

}  // namespace lumo
