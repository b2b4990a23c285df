// The bracket scan of the JSON input: the 64-byte form must agree with the byte-by-byte one on
// any bytes, from any state, however the bytes are cut into blocks.

#include <gtest/gtest.h>

#include <random>
#include <string>

#include "cli/varredura_json.h"

namespace {

using lumo::cli::EstadoVarredura;
using lumo::cli::kSemFim;

bool operator==(const EstadoVarredura& a, const EstadoVarredura& b) {
    return a.nivel == b.nivel && a.texto == b.texto && a.escape == b.escape &&
           a.suspeito == b.suspeito;
}

// Mostly JSON-shaped bytes, with the ones that matter dense enough to meet block edges.
std::string Aleatorio(std::mt19937& r, std::size_t tamanho) {
    static const std::string kBytes = "\"\"\\{}[]   abcdefgh:,\n\x01\x1f\x7f\xc3";
    std::string s(tamanho, ' ');
    for (char& c : s)
        c = kBytes[r() % kBytes.size()];
    return s;
}

TEST(VarreduraJson, BlocosConcordamComByteAByte) {
    std::mt19937 r(20261214);
    for (int caso = 0; caso < 20000; ++caso) {
        // Long plain runs between the special bytes, as in real titles, half of the time.
        std::string s = Aleatorio(r, r() % 400);
        if (caso % 2)
            for (char& c : s)
                if (r() % 4) c = 'x';
        EstadoVarredura inicio;
        inicio.nivel = static_cast<int>(r() % 3);
        inicio.texto = r() % 2;
        inicio.escape = inicio.texto && r() % 4 == 0;

        EstadoVarredura a = inicio, b = inicio;
        const std::size_t esperado = lumo::cli::VarrerBytes(s, 0, a);
        const std::size_t obtido = lumo::cli::Varrer(s, b);
        ASSERT_EQ(esperado, obtido) << "caso " << caso;
        ASSERT_TRUE(a == b) << "caso " << caso;

        // Cut in two where the scan has not ended yet: the second part goes on from the state.
        if (esperado == kSemFim && s.size() > 1) {
            const std::size_t corte = r() % s.size();
            EstadoVarredura c = inicio;
            ASSERT_EQ(lumo::cli::Varrer(std::string_view(s).substr(0, corte), c), kSemFim);
            ASSERT_EQ(lumo::cli::Varrer(std::string_view(s).substr(corte), c), kSemFim);
            ASSERT_TRUE(a == c) << "caso " << caso << " cortado em " << corte;
        }
    }
}

TEST(VarreduraJson, FimNoUltimoByteDoBlocoETextoComColchetes) {
    // A title of exactly 64 bytes, brackets and an escaped quote inside its texts.
    std::string titulo = R"({"a":"[}{]\"","b":{"c":"x"}})";
    titulo.insert(titulo.size() - 1, 64 - titulo.size(), ' ');
    ASSERT_EQ(titulo.size(), 64U);
    EstadoVarredura e;
    EXPECT_EQ(lumo::cli::Varrer(titulo + ",{}", e), 64U);
    EXPECT_FALSE(e.suspeito);

    // A raw line break inside a text is flagged; after the closing bracket it is not.
    EstadoVarredura f;
    std::string quebra = "{\"a\":\"x\ny\"}" + std::string(60, ' ') + "\"\n\"";
    EXPECT_EQ(lumo::cli::Varrer(quebra, f), 11U);
    EXPECT_TRUE(f.suspeito);
    EstadoVarredura g;
    std::string depois = "{\"a\":\"xy\"}" + std::string(60, ' ') + "\"\n\"";
    EXPECT_EQ(lumo::cli::Varrer(depois, g), 10U);
    EXPECT_FALSE(g.suspeito);
}

}  // namespace
