#pragma once

#include <string>
#include <string_view>

#include "engine/core/calc_digito.h"
#include "engine/core/currency.h"
#include "engine/core/data.h"

namespace lumo {

// The 44-digit barcode frame shared by every bank, and the 47-digit line typed by payers.

// Four digits counting days from 3 July 2000 (factor 1000), restarting at 1000 every 9000
// days (22 Feb 2025 is 1000 again). No date gives "0000"; dates up to 7 Oct 1997 give "0000".
std::string GerarFatorVencimento(const Date& vencimento);

// General check digit over the 43 barcode digits without position 5: weights 2..9 from the
// right, modulus 11; remainders 0 and 1 (and anything outside 1..9) give "1".
std::string CalcularDVGeralCodigoBarras(TLbCalcDigito& modulo, std::string_view digitos43);

// The value field of the barcode: cents (half-even) in 10 digits. Throws EErroLb for negative
// values and values that do not fit (above 99.999.999,99), which the barcode cannot carry.
std::string ValorCodigoBarras(Currency valor);

// Builds the 44 digits: `bancoMoeda` is positions 1-4 (bank code and currency "9"), then the
// general digit, the factor of `vencimento`, the value and the 25-digit free field.
// Throws EErroLb when the prefix is not 4 digits or the free field not 25 digits.
std::string MontarCodigoBarras44(TLbCalcDigito& modulo, std::string_view bancoMoeda,
                                 const Date& vencimento, Currency valor,
                                 std::string_view campoLivre);

// "AAABC.CCCCX DDDDD.DDDDDY EEEEE.EEEEEZ K UUUUVVVVVVVVVV" (54 characters). Leaves the
// calculator in modulus 10, weights 2,1,2,1... Throws EErroLb for a code that is not 44 digits.
std::string MontarLinhaDigitavel(TLbCalcDigito& modulo, std::string_view codigoBarras);

}  // namespace lumo
