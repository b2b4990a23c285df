// The remittance frame: TLbBoleto::GerarRemessa and the default file name.

#include <filesystem>
#include <system_error>

#include "engine/boleto/boleto.h"
#include "engine/cnab/arquivo_cnab.h"
#include "engine/core/arquivos.h"
#include "engine/core/erro_lb.h"
#include "engine/core/texto.h"

namespace lumo {

std::string TLbBoleto::GerarRemessa(int numeroRemessa) {
    ValorTotalTitulos = Currency();
    if (ListadeBoletos.Count() == 0) throw EErroLb("Lista de Boletos está vazia");
    ChecarDadosObrigatorios();

    if (!DiretorioExiste(DirArqRemessa) && !DirArqRemessa.empty()) {
        std::error_code ec;
        std::filesystem::create_directories(CaminhoDeUtf8(DirArqRemessa), ec);
    }
    if (!DiretorioExiste(DirArqRemessa)) throw EErroLb("Diretório inválido:\r\n" + DirArqRemessa);

    const std::string caminho = NomeArqRemessa.empty()
                                    ? Banco.CalcularNomeArquivoRemessa()
                                    : JuntarCaminho(DirArqRemessa, NomeArqRemessa);

    // Every record is built before the file is touched, so a failing title writes nothing.
    TListaRegistros remessa;
    remessa.reserve(static_cast<std::size_t>(ListadeBoletos.Count()) + 2);
    if (LayoutRemessa == c240) {
        remessa.push_back(Banco.GerarRegistroHeader240(numeroRemessa));
        for (const auto& t : ListadeBoletos) {
            remessa.push_back(Banco.GerarRegistroTransacao240(*t));
            ValorTotalTitulos += t->ValorDocumento;
        }
        remessa.push_back(Banco.GerarRegistroTrailler240(remessa));
    } else {
        Banco.GerarRegistroHeader400(numeroRemessa, remessa);
        for (const auto& t : ListadeBoletos)
            Banco.GerarRegistroTransacao400(*t, remessa);
        Banco.GerarRegistroTrailler400(remessa);
    }

    GravarArquivoRemessa(caminho, remessa);
    return caminho;
}

std::string TLbBancoClass::CalcularNomeArquivoRemessa() {
    const TLbBoleto& b = Boleto();
    if (!b.NomeArqRemessa.empty()) return JuntarCaminho(b.DirArqRemessa, b.NomeArqRemessa);
    const std::string prefixo = "cb" + b.Relogio().data.Formatar("ddmm");
    // Each candidate is claimed by creating it, so two runs writing into one folder at once never
    // take the same name. A claim left by an earlier failed run of this process is given back.
    LiberarNomesPendentes(b.DirArqRemessa);
    // Two digits give 99 names a day; past that the counter would wrap onto existing names.
    for (int i = 1; i <= 99; ++i) {
        std::string caminho =
            JuntarCaminho(b.DirArqRemessa, prefixo + InteiroComZeros(i, 2) + ".rem");
        if (ReservarNomeArquivo(caminho)) return caminho;
    }
    throw EErroLb("Número máximo de 99 arquivos de remessa no dia alcançado");
}

}  // namespace lumo
