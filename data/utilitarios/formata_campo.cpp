#include "data/utilitarios/formata_campo.h"

#include <QLocale>

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>

namespace lumo {

namespace {

ErroFormataCampo NaoEhMoeda(const QString& valor) {
    return ErroFormataCampo(QStringLiteral("'%1' não é um valor monetário válido").arg(valor));
}

// Amounts above this many integer digits would not fit a count of cents in 64 bits (and no
// money column of the suite comes near it).
constexpr int kMaxDigitosInteiros = 15;

// The money text read exactly as a count of cents, halves to even. QLocale decides what is
// valid money text (separators, group positions); the digits are then taken one by one so
// that no binary floating point touches the amount.
std::int64_t CentavosDe(const QString& valor) {
    static const QLocale brasil(QLocale::Portuguese, QLocale::Brazil);
    const QString texto = valor.trimmed();
    bool ok = false;
    brasil.toDouble(texto, &ok);
    if (!ok) throw NaoEhMoeda(valor);

    const QString decimal = brasil.decimalPoint();
    const QString grupo = brasil.groupSeparator();
    qsizetype i = 0;
    bool negativo = false;
    if (texto.startsWith(brasil.negativeSign())) {
        negativo = true;
        i = brasil.negativeSign().size();
    } else if (texto.startsWith(brasil.positiveSign())) {
        i = brasil.positiveSign().size();
    }

    std::string inteiros;
    std::string fracao;
    bool naFracao = false;
    for (; i < texto.size(); ++i) {
        const QChar c = texto.at(i);
        if (c.isDigit() && c.unicode() < 128) {
            (naFracao ? fracao : inteiros) += static_cast<char>(c.unicode());
        } else if (!naFracao && QStringView(texto).mid(i).startsWith(decimal)) {
            naFracao = true;
            i += decimal.size() - 1;
        } else if (!naFracao && QStringView(texto).mid(i).startsWith(grupo)) {
            i += grupo.size() - 1;
        } else {
            throw NaoEhMoeda(valor);  // exponents, infinities and the like
        }
    }
    const auto primeiro = inteiros.find_first_not_of('0');
    inteiros = primeiro == std::string::npos ? std::string() : inteiros.substr(primeiro);
    if (static_cast<int>(inteiros.size()) > kMaxDigitosInteiros) throw NaoEhMoeda(valor);

    std::int64_t centavos = 0;
    for (char c : inteiros)
        centavos = centavos * 10 + (c - '0');
    fracao.resize(std::max<std::size_t>(fracao.size(), 2), '0');
    centavos = centavos * 100 + (fracao[0] - '0') * 10 + (fracao[1] - '0');

    const std::string resto = fracao.substr(2);
    if (!resto.empty()) {
        const bool alemDaMetade = resto.find_first_not_of('0', 1) != std::string::npos;
        if (resto[0] > '5' || (resto[0] == '5' && (alemDaMetade || centavos % 2 != 0))) ++centavos;
    }
    return negativo ? -centavos : centavos;
}

QString Preenche(const QString& valor, int largura, QChar c, bool aEsquerda) {
    const qsizetype falta = largura - valor.size();
    if (falta <= 0) return valor;
    return aEsquerda ? QString(falta, c) + valor : valor + QString(falta, c);
}

QString Centraliza(const QString& valor, int largura) {
    const qsizetype sobra = largura - valor.size();
    if (sobra <= 0) return valor;
    // Half the spare room, halves to even (7 -> 4, 5 -> 2); the right side takes the rest.
    qsizetype esquerda = sobra / 2;
    if (sobra % 2 != 0 && esquerda % 2 != 0) ++esquerda;
    return QString(esquerda, QLatin1Char(' ')) + valor +
           QString(sobra - esquerda, QLatin1Char(' '));
}

}  // namespace

QString FormataCampo(const QString& valor, int largura, const QString& tipo) {
    if (tipo == QLatin1String("N")) return Preenche(valor, largura, QLatin1Char('0'), true);
    if (tipo == QLatin1String("A")) return Preenche(valor, largura, QLatin1Char('0'), false);
    if (tipo == QLatin1String("P")) return Preenche(valor, largura, QLatin1Char(' '), true);
    if (tipo == QLatin1String("S")) return Preenche(valor, largura, QLatin1Char(' '), false);
    if (tipo == QLatin1String("C")) return Centraliza(valor, largura);
    if (tipo == QLatin1String("M")) {
        const std::int64_t centavos = CentavosDe(valor);
        const QString digitos = QString::number(centavos < 0 ? -centavos : centavos);
        if (centavos < 0)
            return QLatin1Char('-') + Preenche(digitos, largura - 1, QLatin1Char('0'), true);
        return Preenche(digitos, largura, QLatin1Char('0'), true);
    }
    return QString();
}

double TruncaDecimais(int casas, double valor) {
    if (!std::isfinite(valor)) return valor;
    // Shortest fixed text that reads back as the same double: 0.29 is "0.29", not
    // "0.28999999999999998". The largest doubles and the smallest subnormals fit in 400.
    std::array<char, 400> texto{};
    const auto escrito =
        std::to_chars(texto.data(), texto.data() + texto.size(), valor, std::chars_format::fixed);
    if (escrito.ec != std::errc()) return valor;
    const std::string_view numero(texto.data(),
                                  static_cast<std::size_t>(escrito.ptr - texto.data()));
    const auto ponto = numero.find('.');
    if (ponto == std::string_view::npos) return valor;
    const std::size_t manter = static_cast<std::size_t>(std::max(casas, 0));
    const std::string_view cortado = numero.substr(0, ponto + (manter > 0 ? 1 + manter : 0));
    double resultado = valor;
    std::from_chars(cortado.data(), cortado.data() + cortado.size(), resultado);
    return resultado;
}

}  // namespace lumo
