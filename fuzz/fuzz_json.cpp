// The JSON input of the command line over arbitrary bytes, through the engine: the reader, the
// configuration of bank and beneficiary, every title, the printed slip data and the remittance
// records (built in memory; nothing is written to disk). Refusals of the input (ErroEntrada)
// and of the engine (EErroLb) are the expected answers; a crash, a sanitizer report, a hang or
// any other exception is a finding.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string_view>

#include "cli/engine_json.h"
#include "engine/boleto/boleto.h"
#include "engine/core/erro_lb.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static std::FILE* const descarte = std::fopen("/dev/null", "w");
    const std::string_view texto(reinterpret_cast<const char*>(data), size);
    try {
        lumo::cli::EntradaEngine entrada = lumo::cli::LerEntradaTexto(texto, "fuzz");
        lumo::TLbBoleto b;
        lumo::cli::AplicarConfiguracao(entrada, b);
        lumo::cli::SaidaJson saida(descarte);
        saida.AbrirLista();
        for (std::size_t i = 0; i < entrada.titulos.size(); ++i) {
            lumo::TLbTitulo& t = b.CriarTituloNaLista();
            lumo::cli::AplicarTitulo(entrada.titulos[i], t, i);
            lumo::cli::EscreverTituloImpressao(saida, t);
        }
        saida.FecharLista();
        saida.Concluir();
        if (b.ListadeBoletos.Count() == 0) return 0;
        b.MontarRemessa(1);
    } catch (const lumo::cli::ErroEntrada&) {
    } catch (const lumo::EErroLb&) {
    }
    return 0;
}
