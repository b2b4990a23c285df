#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <QVector>

class QLabel;
class QWidget;

namespace lumo {

class TField;

// Marks controls whose input failed a check: a small blinking red "!" just right of the
// control, in the control's parent, with the message as its tooltip. A window keeps one
// TValida and deletes and recreates it to clear every mark.
class TValida : public QObject {
    Q_OBJECT
public:
    struct Marca {
        QPointer<QWidget> controle;
        QString mensagem;
        QPointer<QLabel> sinal;
    };

    explicit TValida(QObject* parent = nullptr);
    // Removes every mark it placed.
    ~TValida() override;

    // Marks `controle` with `mensagem` (a control marked again gets the new message) and gives
    // it the focus when it can take it.
    void Controller(QWidget* controle, const QString& mensagem);
    // Marks `controle` when `campo` is empty for its kind -- text empty, integer or amount 0 or
    // less, no date -- and then gives false; true when the field has a value.
    bool Campo(QWidget* controle, const TField& campo, const QString& mensagem);

    // The marks in place, oldest first (controls deleted since are left out).
    QVector<Marca> Marcas() const;

    static constexpr int kTamanhoSinal = 14;
    static constexpr int kAfastamento = 3;

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    void Posiciona(const Marca& marca) const;
    void Pisca();

    QVector<Marca> marcas_;
    QTimer pisca_;
    int piscadas_ = 0;
};

}  // namespace lumo
