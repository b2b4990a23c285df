// The JSON input of the command line over arbitrary bytes, through the engine: the streaming
// reader (titles handed over one at a time, as the commands read them), the configuration of bank
// and beneficiary, every title, the printed slip data and the remittance records (built in memory;
// nothing is written to disk). Refusals of the input (ErroEntrada) and of the engine (EErroLb) are
// the expected answers; a crash, a sanitizer report, a hang or any other exception is a finding.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string_view>

#include "cli/engine_json.h"
#include "engine/boleto/boleto.h"
#include "engine/core/erro_lb.h"

namespace {

// As the slip command does: each title applied and printed as it is read; the titles are kept
// for the remittance records at the end.
class Consumidor : public lumo::cli::ConsumidorEntrada {
public:
    explicit Consumidor(std::FILE* descarte) : saida(descarte) {}
    void Configuracao(const lumo::cli::EntradaEngine& entrada) override {
        lumo::cli::AplicarConfiguracao(entrada, b);
        saida.AbrirLista();
    }
    void Titulo(lumo::cli::Propriedades& titulo, std::size_t indice) override {
        lumo::TLbTitulo& t = b.CriarTituloNaLista();
        lumo::cli::AplicarTitulo(titulo, t, indice);
        lumo::cli::EscreverTituloImpressao(saida, t);
    }

    lumo::TLbBoleto b;
    lumo::cli::SaidaJson saida;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static std::FILE* const descarte = std::fopen("/dev/null", "w");
    const std::string_view texto(reinterpret_cast<const char*>(data), size);
    try {
        Consumidor c(descarte);
        lumo::cli::LerEntradaTexto(texto, "fuzz", c);
        c.saida.FecharLista();
        c.saida.Concluir();
        if (c.b.ListadeBoletos.Count() == 0) return 0;
        c.b.MontarRemessa(1);
    } catch (const lumo::cli::ErroEntrada&) {
    } catch (const lumo::EErroLb&) {
    }
    return 0;
}
