#pragma once

#include <QString>
#include <stdexcept>

namespace lumo {

// A value that FormataCampo cannot format (money kind "M" given text that is not an amount).
class ErroFormataCampo : public std::runtime_error {
public:
    explicit ErroFormataCampo(const QString& mensagem)
        : std::runtime_error(mensagem.toStdString()), mensagem_(mensagem) {}
    const QString& Mensagem() const noexcept { return mensagem_; }

private:
    QString mensagem_;
};

// Fits `valor` to `largura` characters by kind; a value already wider is returned unchanged:
//   "N" zeros on the left, "A" zeros on the right, "P" spaces on the left, "S" spaces on the
//   right, "C" centred with spaces (left margin = half the spare room, halves to even),
//   "M" the amount in Brazilian money text ("1.234,56", "123,45") times 100, rounded half to
//   even, zeros on the left (a negative amount keeps its "-" first, inside the width).
// Any other kind gives "". Throws ErroFormataCampo when kind "M" gets text that is not money.
QString FormataCampo(const QString& valor, int largura, const QString& tipo);

// Cuts `valor` to `casas` decimal places, never rounding (2 places of 12.3456 give 12.34).
// The value is read as its shortest exact decimal text, so 0.29 stays 0.29. Negative `casas`
// count as 0; infinities and NaN come back unchanged.
double TruncaDecimais(int casas, double valor);

}  // namespace lumo
