#pragma once

#include <QPixmap>
#include <QVector>

namespace lumo {

// The image list of bank logos: one picture per value of the engine's bank selector, so the
// value doubles as the image index. The pictures are drawn at run time (the bank's number on
// its colour), so the program carries no logo files.
class TListaLogosBancos {
public:
    static constexpr int kLargura = 64;
    static constexpr int kAltura = 24;

    TListaLogosBancos();

    int Count() const { return static_cast<int>(imagens_.size()); }
    // A null pixmap outside 0..Count()-1.
    QPixmap Imagem(int indice) const;

private:
    QVector<QPixmap> imagens_;
};

}  // namespace lumo
