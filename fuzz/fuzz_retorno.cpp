// LerRetorno over arbitrary bytes, CNAB 400 and CNAB 240 alike (the layout comes from the first
// line). The engine's own refusals (EErroLb) are the expected answer to bad files; a crash, a
// sanitizer report, a hang or any other exception is a finding.
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>

#include "engine/boleto/boleto.h"
#include "engine/core/erro_lb.h"

// The layout selected before the file is read; a file of another bank switches only with
// LeCedenteRetorno, and bank 237's files stay under a layout that reads them through 237.
#ifndef LUMO_FUZZ_TIPO
#define LUMO_FUZZ_TIPO cobItau
#endif

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    lumo::TLbBoleto b;
    b.Banco.SetTipoCobranca(lumo::LUMO_FUZZ_TIPO);
    b.LeCedenteRetorno = LUMO_FUZZ_LE_CEDENTE != 0;
    // The beneficiary of the peer Itaú sample, so its seeds pass the header check.
    b.Cedente.Nome = "PLUTO ALTO ELENTAS LTDA ME";
    b.Cedente.TipoInscricao = lumo::pJuridica;
    b.Cedente.SetCNPJCPF("16733872000107");
    b.Cedente.SetAgencia("0730");
    b.Cedente.SetConta("03511");
    b.Cedente.ContaDigito = "0";

    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
    try {
        b.LerRetorno(in);
        // What the return window does next: the texts and printed number of every title.
        for (const auto& t : b.ListadeBoletos) {
            (void)t->OcorrenciaOriginal.Descricao();
            (void)t->OcorrenciaOriginal.CodigoBanco();
            (void)b.Banco.MontarCampoNossoNumero(*t);
        }
    } catch (const lumo::EErroLb&) {
    }
    return 0;
}
