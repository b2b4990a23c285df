#pragma once

// Shared shape of the reference-slip tables of the bank layouts: each row gives a title and the
// check digit, printed number, barcode and typed line worked out by hand from the bank's rules.

#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <string>

#include "engine/boleto/boleto.h"
#include "engine/core/texto.h"

namespace lumo::teste {

struct Esperado {
    const char* digito;    // CalcularDigitoVerificador
    const char* impresso;  // MontarCampoNossoNumero
    const char* barras;    // 44 digits
    const char* linha;     // the 47 digits of the typed line
};

// yyyymmdd; 0 is no date.
inline Date Dia(int aaaammdd) {
    return aaaammdd == 0 ? Date() : Date(aaaammdd / 10000, aaaammdd / 100 % 100, aaaammdd % 100);
}

// The year-dependent numbers and the file names are taken on 15 March 2024.
inline void FixarRelogio(TLbBoleto& b) {
    b.Relogio = [] {
        DataHora h;
        h.data = Date(2024, 3, 15);
        h.hora = 10;
        return h;
    };
}

inline TLbTitulo& NovoTitulo(TLbBoleto& b, const std::string& carteira,
                             const std::string& nossoNumero, int vencimento,
                             std::int64_t centavos) {
    TLbTitulo& t = b.CriarTituloNaLista();
    t.SetCarteira(carteira);
    t.SetNossoNumero(nossoNumero);
    t.SetVencimento(Dia(vencimento));
    t.ValorDocumento = Currency::FromCentavos(centavos);
    return t;
}

inline void Conferir(TLbBoleto& b, TLbTitulo& t, const Esperado& e) {
    EXPECT_EQ(b.Banco.CalcularDigitoVerificador(t), e.digito);
    EXPECT_EQ(b.Banco.MontarCampoNossoNumero(t), e.impresso);
    const std::string barras = b.Banco.MontarCodigoBarras(t);
    EXPECT_EQ(barras, e.barras);
    EXPECT_EQ(ApenasDigitos(b.Banco.MontarLinhaDigitavel(barras, t)), e.linha);
}

// A table must walk the general check digit (barcode position 5) through 1 to 9.
template <class Caso, std::size_t N>
void ConferirDigitosGerais(const Caso (&casos)[N]) {
    std::set<char> digitos;
    for (const Caso& c : casos)
        digitos.insert(c.esperado.barras[4]);
    EXPECT_EQ(std::string(digitos.begin(), digitos.end()), "123456789");
}

}  // namespace lumo::teste
