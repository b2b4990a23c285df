// The simulated return frame: TLbBoleto::GerarRetornoSimulado and the record helpers the banks'
// writers share.

#include "engine/cnab/retorno_simulado.h"

#include <algorithm>

#include "engine/boleto/banco_class.h"
#include "engine/boleto/boleto.h"
#include "engine/cnab/febraban240.h"
#include "engine/core/arquivos.h"
#include "engine/core/texto.h"

namespace lumo {

// Fields are sorted by position, with equal positions keeping their given order, and blanks fill
// each gap: with tamanho 10 and fields at 1 (width 3) and 6 (width 2), it writes 1-3, blanks at
// 4-5, the field at 6-7 and blanks at 8-10. Fields of width zero or less write nothing.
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
    // The buffer lives until RegistroEsparso has built the record, as long as the Campo that views
    // it.
    const char tipoTexto[2] = {tipo, '\0'};
    // These are appended after the caller's fields; the sort in RegistroEsparso puts them at the
    // start.
    campos.push_back({1, 3, kNum, banco});
    campos.push_back({4, 4, kNum, lote});
    campos.push_back({8, 1, kAlfa, std::string_view(tipoTexto, 1)});
    return RegistroEsparso(240, std::move(campos));
}

void CamposDoTitulo(std::span<const CampoTitulo> tabela, const TLbTitulo& titulo,
                    std::vector<Campo>& campos) {
    for (const CampoTitulo& c : tabela) {
        // A position read into two properties is written once: the document number when it is
        // one of them (what the load matches with), else the first.
        const CampoTitulo* escolhido = nullptr;
        // Each entry scans the whole table for entries at its own position, so every one of them
        // reaches the same choice and only the chosen one writes: with a field A and the document
        // number both at 10, A is skipped and the number is written.
        for (const CampoTitulo& outro : tabela) {
            if (outro.Campo().posicao != c.Campo().posicao) continue;
            if (escolhido == nullptr || outro.Preenche(&TLbTitulo::NumeroDocumento))
                escolhido = &outro;
            if (outro.Preenche(&TLbTitulo::NumeroDocumento)) break;
        }
        if (escolhido == &c) campos.push_back(c.Escrita(titulo));
    }
}

Campo MotivoOuBrancos(const CampoCnab& campo, const TLbTitulo& titulo, std::size_t k) {
    if (k >= titulo.MotivoRejeicaoComando.size()) return {campo.posicao, campo.largura, kBrancos};
    return {campo, titulo.MotivoRejeicaoComando[k]};
}

int MotivoSimulado(const TLbTitulo& titulo, std::size_t k) {
    if (k >= titulo.MotivoRejeicaoComando.size()) return 0;
    return static_cast<int>(TextoParaInteiroDef(titulo.MotivoRejeicaoComando[k], 0));
}

void RetornoSimulado400(TLbBancoClass& banco, std::vector<std::string>& retorno,
                        std::vector<Campo> cabecalho, const CampoCnab& ocorrencia,
                        std::span<const CampoTitulo> tabela, const CamposExtras& detalhe) {
    const TLbBoleto& b = banco.Boleto();
    cabecalho.push_back({1, 9, kAlfa, "02RETORNO"});
    cabecalho.push_back({77, 3, kNum, banco.Numero});
    cabecalho.push_back({395, 6, kNum, 1});
    retorno.push_back(RegistroEsparso(400, std::move(cabecalho)));
    for (const auto& titulo : b.ListadeBoletos) {
        const TLbTitulo& t = *titulo;
        // Named: a field holds a view of its text until the record is built.
        const std::string codigo = banco.TipoOCorrenciaToCod(t.OcorrenciaOriginal.Tipo);
        std::vector<Campo> campos{
            {1, 1, kNum, 1}, {ocorrencia, codigo}, {395, 6, kNum, retorno.size() + 1}};
        CamposDoTitulo(tabela, t, campos);
        if (detalhe) detalhe(t, campos);
        retorno.push_back(RegistroEsparso(400, std::move(campos)));
    }
    retorno.push_back(RegistroEsparso(400, {{1, 1, kNum, 9}, {395, 6, kNum, retorno.size() + 1}}));
}

void RetornoSimulado240(TLbBancoClass& banco, std::vector<std::string>& retorno,
                        std::vector<Campo> cabecalho, std::vector<Campo> cabecalhoLote,
                        const CampoCnab& ocorrencia, std::span<const CampoTitulo> camposT,
                        std::span<const CampoTitulo> camposU, const CamposExtras& extrasT,
                        const CamposExtras& extrasU) {
    const TLbBoleto& b = banco.Boleto();
    const int numero = banco.Numero;
    cabecalho.push_back({143, 1, kAlfa, "2"});
    cabecalho.push_back({febraban240::kCabDataArquivo, b.DataArquivo});
    cabecalho.push_back({febraban240::kCabNumeroArquivo, b.NumeroArquivo});
    retorno.push_back(Registro240(numero, 0, '0', std::move(cabecalho)));
    cabecalhoLote.push_back({9, 1, kAlfa, "T"});
    retorno.push_back(Registro240(numero, 1, '1', std::move(cabecalhoLote)));
    // Segments are numbered within the batch, with T and U each taking one number: two titles give
    // 1 to 4.
    int sequencia = 0;
    for (const auto& titulo : b.ListadeBoletos) {
        const TLbTitulo& t = *titulo;
        const std::string codigo = banco.TipoOCorrenciaToCod(t.OcorrenciaOriginal.Tipo);
        std::vector<Campo> segT{
            {9, 5, kNum, ++sequencia}, {14, 1, kAlfa, "T"}, {ocorrencia, codigo}};
        CamposDoTitulo(camposT, t, segT);
        if (extrasT) extrasT(t, segT);
        retorno.push_back(Registro240(numero, 1, '3', std::move(segT)));
        std::vector<Campo> segU{{9, 5, kNum, ++sequencia}, {14, 1, kAlfa, "U"}};
        CamposDoTitulo(camposU, t, segU);
        if (extrasU) extrasU(t, segU);
        retorno.push_back(Registro240(numero, 1, '3', std::move(segU)));
    }
    // The batch count adds the batch header and trailer to the segments: 4 segments give 6.
    retorno.push_back(Registro240(numero, 1, '5', {{18, 6, kNum, sequencia + 2}}));
    // The file trailer, in batch 9999, counts every record including itself: two titles give 8
    // when retorno started empty.
    retorno.push_back(Registro240(numero, 9999, '9', {{24, 6, kNum, retorno.size() + 1}}));
}

std::string TLbBoleto::GerarRetornoSimulado(const std::string& caminho) {
    TListaRegistros linhas;
    if (LayoutRemessa == c240)
        Banco.GerarRetornoSimulado240(linhas);
    else
        Banco.GerarRetornoSimulado400(linhas);
    std::string texto;
    // Every record, the last one included, ends in CRLF.
    for (const std::string& l : linhas)
        texto.append(l).append("\r\n");
    GravarArquivo(caminho, texto);
    return caminho;
}

}  // namespace lumo
