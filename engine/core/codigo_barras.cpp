/*
 * Builds the 44-digit bank barcode and the typed line derived from it. The inputs are the bank and
 * currency prefix, due-date factor, value in cents and free field. Each function that uses the
 * shared TLbCalcDigito first overwrites the calculator settings it needs, so calls can come in any
 * order.
 */
#include "engine/core/codigo_barras.h"

#include "engine/core/erro_lb.h"
#include "engine/core/texto.h"

namespace lumo {

std::string GerarFatorVencimento(const Date& vencimento) {
    if (vencimento.Vazia()) return "0000";
    static constexpr Date kBase = Date::FromSerial(36710);  // 3 July 2000
    // The base day gives 1000, base+8999 gives 9999 and base+9000 gives 1000 again. A date earlier
    // than the base leaves a negative remainder, and from 1000 to 8999 days before it the factor
    // clamps to "0000".
    std::int64_t n = ((vencimento - kBase) % 9000) + 1000;
    if (n <= 0) n = 0;
    return InteiroComZeros(n, 4);
}

std::string CalcularDVGeralCodigoBarras(TLbCalcDigito& modulo, std::string_view digitos43) {
    modulo.CalculoPadrao();
    modulo.Documento = std::string(digitos43);
    modulo.Calcular();
    const int d = modulo.DigitoFinal();
    // Modulus 11 with remainders 0 and 1 gives DigitoFinal 0, which is replaced by "1".
    return (d >= 1 && d <= 9) ? std::string(1, static_cast<char>('0' + d)) : std::string("1");
}

std::string ValorCodigoBarras(Currency valor) {
    const std::int64_t c = valor.Centavos(Arredondamento::MeioParaPar);
    // 9999999999 cents is the largest value that fits the ten-digit field.
    if (c < 0) throw EErroLb("Valor do documento negativo não pode constar no código de barras");
    if (c > 9999999999LL)
        throw EErroLb("Valor do documento acima do limite do código de barras (R$ 99.999.999,99)");
    return InteiroComZeros(c, 10);
}

std::string MontarCodigoBarras44(TLbCalcDigito& modulo, std::string_view bancoMoeda,
                                 const Date& vencimento, Currency valor,
                                 std::string_view campoLivre) {
    if (bancoMoeda.size() != 4 || !EhNumerico(bancoMoeda))
        throw EErroLb("Código do banco e moeda do código de barras deve ter 4 dígitos: " +
                      std::string(bancoMoeda));
    if (campoLivre.size() != 25 || !EhNumerico(campoLivre))
        throw EErroLb("Campo livre do código de barras deve ter 25 dígitos: " +
                      std::string(campoLivre));
    std::string semDV;
    semDV.reserve(43);
    semDV.append(bancoMoeda);
    semDV += GerarFatorVencimento(vencimento);
    semDV += ValorCodigoBarras(valor);
    semDV.append(campoLivre);
    const std::string dv = CalcularDVGeralCodigoBarras(modulo, semDV);
    // The digit is inserted after the four-digit prefix, giving 4 + 1 + 39 = 44 digits.
    return semDV.substr(0, 4) + dv + semDV.substr(4);
}

std::string MontarLinhaDigitavel(TLbCalcDigito& modulo, std::string_view cb) {
    if (cb.size() != 44 || !EhNumerico(cb))
        throw EErroLb("Código de barras deve ter 44 dígitos: " + std::string(cb));
    // With weights 1..2 starting at 2, each field is weighted 2,1,2,1… from its rightmost digit.
    modulo.FormulaDigito = frModulo10;
    modulo.MultiplicadorInicial = 1;
    modulo.MultiplicadorFinal = 2;
    modulo.MultiplicadorAtual = 2;
    auto digito = [&modulo](std::string_view d) {
        modulo.Documento = std::string(d);
        modulo.Calcular();
        return static_cast<char>('0' + modulo.DigitoFinal());
    };
    // The first field is the first three barcode digits, then "9", then barcode positions 20-24.
    // The second field is positions 25-34 and the third is positions 35-44. Each field gets its
    // own modulus 10 digit.
    const std::string d1 = std::string(cb.substr(0, 3)) + "9" + std::string(cb.substr(19, 5));
    const std::string_view d2 = cb.substr(24, 10);
    const std::string_view d3 = cb.substr(34, 10);

    std::string r;
    r.reserve(54);
    r.append(d1, 0, 5).append(".").append(d1, 5, 4) += digito(d1);
    r += ' ';
    r.append(d2.substr(0, 5)).append(".").append(d2.substr(5, 5)) += digito(d2);
    r += ' ';
    r.append(d3.substr(0, 5)).append(".").append(d3.substr(5, 5)) += digito(d3);
    r += ' ';
    // Then come the general check digit (position 5) and positions 6-19, which are the factor and
    // the value.
    r += cb[4];
    r += ' ';
    r.append(cb.substr(5, 14));
    return r;
}

}  // namespace lumo
