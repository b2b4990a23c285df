#pragma once

#include <QPixmap>
#include <QString>

namespace lumo {

// Pictures of the message kinds ("ATENCAO", "ERRO", "INFORMA", "CONFIRMA"), drawn at run time
// so the program carries no image files. An unknown name gives a null pixmap.
QPixmap FiguraDoTipo(const QString& nome);

// Picture of a dialog button by image index (0..10, the order of TBotoesMensagem).
QPixmap FiguraDoBotao(int indice);

// Picture of the splash window, 494 by 273 pixels.
QPixmap FiguraAbertura();

}  // namespace lumo
