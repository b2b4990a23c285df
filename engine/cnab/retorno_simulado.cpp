// The simulated return frame: TLbBoleto::GerarRetornoSimulado and the record helpers the banks'
// writers share.

#include "engine/cnab/retorno_simulado.h"

#include <algorithm>

#include "engine/boleto/boleto.h"
#include "engine/core/arquivos.h"
#include "engine/core/texto.h"

namespace lumo {

std::string RegistroEsparso(int tamanho, std::vector<Campo> campos) {
    std::stable_sort(campos.begin(), campos.end(),
                     [](const Campo& a, const Campo& b) { return a.def.posicao < b.def.posicao; });
    RegistroCnab r(tamanho);
    for (const Campo& c : campos) {
        if (c.def.largura <= 0) continue;
        if (c.def.posicao > r.Proxima())
            r.Escrever({r.Proxima(), c.def.posicao - r.Proxima(), kBrancos});
        r.Escrever(c);
    }
    if (r.Proxima() <= tamanho) r.Escrever({r.Proxima(), tamanho - r.Proxima() + 1, kBrancos});
    return r.Texto();
}

std::string Registro240(int banco, int lote, char tipo, std::vector<Campo> campos) {
    const char tipoTexto[2] = {tipo, '\0'};
    campos.push_back({1, 3, kNum, banco});
    campos.push_back({4, 4, kNum, lote});
    campos.push_back({8, 1, kAlfa, std::string_view(tipoTexto, 1)});
    return RegistroEsparso(240, std::move(campos));
}

void CamposDoTitulo(std::span<const CampoTitulo> tabela, const TLbTitulo& titulo,
                    std::vector<Campo>& campos) {
    for (const CampoTitulo& c : tabela)
        campos.push_back(c.Escrita(titulo));
}

Campo MotivoOuBrancos(const CampoCnab& campo, const TLbTitulo& titulo, std::size_t k) {
    if (k >= titulo.MotivoRejeicaoComando.size()) return {campo.posicao, campo.largura, kBrancos};
    return {campo, titulo.MotivoRejeicaoComando[k]};
}

int MotivoSimulado(const TLbTitulo& titulo, std::size_t k) {
    if (k >= titulo.MotivoRejeicaoComando.size()) return 0;
    return static_cast<int>(TextoParaInteiroDef(titulo.MotivoRejeicaoComando[k], 0));
}

std::string TLbBoleto::GerarRetornoSimulado(const std::string& caminho) {
    TListaRegistros linhas;
    if (LayoutRemessa == c240)
        Banco.GerarRetornoSimulado240(linhas);
    else
        Banco.GerarRetornoSimulado400(linhas);
    std::string texto;
    for (const std::string& l : linhas)
        texto.append(l).append("\r\n");
    GravarArquivo(caminho, texto);
    return caminho;
}

}  // namespace lumo
