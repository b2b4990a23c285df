// Return details read per second for bank 341, CNAB 400 and CNAB 240: LerRetorno over a file
// of 10,000 titles in memory (line splitting, decoding, fields, occurrence and motive texts).
// The CNAB 400 details are the peer sample's, repeated; the CNAB 240 T/U segments are built here.
#include <benchmark/benchmark.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/boleto/boleto.h"

namespace {

using namespace lumo;

// The number of titles in each generated file; BM_Retorno also checks that every read returns
// exactly this many.
constexpr int kTitulos = 10000;

// Drops a trailing carriage return and skips empty lines, so a CRLF file and an LF file give the
// same list.
std::vector<std::string> Linhas(const std::string& caminho) {
    std::ifstream in(caminho, std::ios::binary);
    std::vector<std::string> linhas;
    for (std::string l; std::getline(in, l);) {
        if (!l.empty() && l.back() == '\r') l.pop_back();
        if (!l.empty()) linhas.push_back(l);
    }
    return linhas;
}

// Overwrites the last six characters of a 400-character record with n padded with zeros, so n = 42
// gives 000042. The line must be 400 long and n must have at most six digits.
std::string Sequencia(std::string linha, int n) {
    const std::string s = std::to_string(n);
    linha.replace(400 - 6, 6, std::string(6 - s.size(), '0') + s);
    return linha;
}

std::string Retorno400() {
    const auto peer = Linhas(LUMO_PEERS_DIR "/kivanio-brcobranca/CNAB400ITAU.RET");
    std::string texto = peer.front() + "\r\n";
    int seq = 2;
    for (int i = 0; i < kTitulos; ++i)
        texto +=
            Sequencia(peer[1 + static_cast<std::size_t>(i) % (peer.size() - 2)], seq++) + "\r\n";
    texto += Sequencia(peer.back(), seq) + "\r\n";
    return texto;
}

// Writes `valor` at the 1-based position of a 240-character line.
void Por(std::string& linha, int posicao, const std::string& valor) {
    linha.replace(static_cast<std::size_t>(posicao - 1), valor.size(), valor);
}

// Left-pads v with zeros to largura characters, so Numero(42, 5) gives 00042. v must have no more
// digits than largura.
std::string Numero(long long v, int largura) {
    std::string s = std::to_string(v);
    return std::string(static_cast<std::size_t>(largura) - s.size(), '0') + s;
}

// Builds a header, then one T and one U segment per title, then a trailer, each 240 characters
// padded with spaces. The segment numbers run 1 and 2 for the first title and 3 and 4 for the
// next. Every third title (i % 3 == 0) gets 03 at position 16 and a non-zero value at 214; the
// others get 06 and zeros there.
std::string Retorno240() {
    std::string cab(240, ' ');
    Por(cab, 1, "34100000");
    Por(cab, 18, "2");
    Por(cab, 19, "11222333000181");
    Por(cab, 53, "00057");
    Por(cab, 59, "000000012345");
    Por(cab, 71, "7");
    Por(cab, 73, "LUMO COMERCIO");
    Por(cab, 143, "2");
    Por(cab, 144, "15012025");
    Por(cab, 158, "000001");
    std::string texto = cab + "\r\n";
    for (int i = 0; i < kTitulos; ++i) {
        std::string t(240, ' ');
        Por(t, 1, "34100013");
        Por(t, 9, Numero(2 * i + 1, 5));
        Por(t, 14, "T");
        Por(t, 16, i % 3 ? "06" : "03");
        Por(t, 38, "109");
        Por(t, 41, Numero(i + 1, 8));
        Por(t, 59, Numero(i + 1, 10));
        Por(t, 74, "10072025");
        Por(t, 82, Numero(100000 + i, 15));
        Por(t, 199, Numero(250, 15));
        Por(t, 214, i % 3 ? "0000000000" : "0304000000");
        std::string u(240, ' ');
        Por(u, 1, "34100013");
        Por(u, 9, Numero(2 * i + 2, 5));
        Por(u, 14, "U");
        // 15 * 7 = 105 zeros written from position 18.
        Por(u, 18, Numero(0, 15 * 7));
        Por(u, 78, Numero(100000 + i, 15));
        Por(u, 138, "1007202511072025");
        texto += t + "\r\n" + u + "\r\n";
    }
    std::string trailer(240, ' ');
    Por(trailer, 1, "34199999");
    texto += trailer + "\r\n";
    return texto;
}

// The boleto and its settings are made once. Each iteration reads a fresh stream over the same
// text, and the count check marks the run as failed if any title is missing. LeCedenteRetorno is
// set the way the CLI's --ler-cedente flag sets it.
void BM_Retorno(benchmark::State& state, const std::string& texto) {
    TLbBoleto b;
    b.Banco.SetTipoCobranca(cobItau);
    b.LeCedenteRetorno = true;
    for (auto _ : state) {
        std::istringstream in(texto);
        b.LerRetorno(in);
        if (b.ListadeBoletos.Count() != kTitulos) state.SkipWithError("títulos faltando");
    }
    state.SetItemsProcessed(state.iterations() * kTitulos);
}

void BM_Retorno400(benchmark::State& state) {
    // Built before the timed loop on the first call, so generating the text is never timed.
    static const std::string texto = Retorno400();
    BM_Retorno(state, texto);
}
void BM_Retorno240(benchmark::State& state) {
    static const std::string texto = Retorno240();
    BM_Retorno(state, texto);
}
BENCHMARK(BM_Retorno400)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Retorno240)->Unit(benchmark::kMillisecond);

}  // namespace
