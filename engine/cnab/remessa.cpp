// The remittance frame: TLbBoleto::GerarRemessa, the CNAB 400 and CNAB 240 file structure and
// the default file name.

#include <filesystem>
#include <system_error>

#include "engine/boleto/boleto.h"
#include "engine/cnab/arquivo_cnab.h"
#include "engine/cnab/arquivo_remessa.h"
#include "engine/cnab/layout_cnab.h"
#include "engine/core/arquivos.h"
#include "engine/core/erro_lb.h"
#include "engine/core/texto.h"

namespace lumo {

namespace {

// A hook must finish every record it starts.
void ExigirFechado(const TArquivoRemessa& a) {
    if (a.RegistroAberto())
        throw EErroLb("Registro CNAB não terminado pelo layout do banco " + a.Banco().Nome);
}

template <class Layout>
void EscreverTitulos(TArquivoRemessa& a, const Layout& layout) {
    for (const auto& t : a.Boleto().ListadeBoletos) {
        a.SetContextoTitulo(*t);
        layout.Titulo(*t, a);
        ExigirFechado(a);
        a.ContarTitulo(*t);
    }
}

void EscreverCnab400(TArquivoRemessa& a, const TLayoutCnab400& layout) {
    a.SetMaiusculas(layout.Maiusculas());
    a.SetContexto("Cabeçalho do arquivo");
    layout.Cabecalho(a);
    ExigirFechado(a);
    EscreverTitulos(a, layout);
    a.SetContexto("Trailer do arquivo");
    layout.Trailer(a);
    ExigirFechado(a);
}

void EscreverCnab240(TArquivoRemessa& a, const TLayoutCnab240& layout) {
    a.SetContexto("Cabeçalho do arquivo");
    layout.CabecalhoArquivo(a.RegistroControle(0, 0), a);
    a.Fechar();

    a.AbrirLote();
    a.SetContexto("Cabeçalho do lote");
    layout.CabecalhoLote(a.RegistroControle(a.Lote(), 1), a);
    a.Fechar();

    EscreverTitulos(a, layout);

    a.SetContexto("Trailer do lote");
    RegistroCnab& lote = a.RegistroControle(a.Lote(), 5);
    // The batch's records: its header, the segments and this trailer.
    lote.Escrever({{9, 9, kBrancos}, {18, 6, kNum, a.RegistrosLote() + 1}});
    layout.TrailerLote(lote, a);
    a.Fechar();

    a.SetContexto("Trailer do arquivo");
    RegistroCnab& arquivo = a.RegistroControle(9999, 9);
    arquivo.Escrever({{9, 9, kBrancos}, {18, 6, kNum, a.Lote()}, {24, 6, kNum, a.Registros() + 1}});
    layout.TrailerArquivo(arquivo, a);
    a.Fechar();
}

// The records of the whole file, checked, in the file's buffer.
void EscreverRemessa(TArquivoRemessa& a) {
    TLbBancoClass& banco = a.Banco();
    if (a.Layout() == c240)
        EscreverCnab240(a, *banco.Cnab240());
    else
        EscreverCnab400(a, *banco.Cnab400());
    a.ConferirRegistros();
}

}  // namespace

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

    TLbBancoClass& banco = Banco.BancoClass();
    if (LayoutRemessa == c240 ? banco.Cnab240() != nullptr : banco.Cnab400() != nullptr) {
        // Every record is built and checked before the file is touched, so a failing title
        // writes nothing.
        TArquivoRemessa arquivo(banco, LayoutRemessa, numeroRemessa);
        struct EmCurso {
            TLbBancoClass& banco;
            ~EmCurso() { banco.SetRemessaEmCurso(nullptr); }
        } emCurso{banco};
        banco.SetRemessaEmCurso(&arquivo);
        EscreverRemessa(arquivo);
        if (LayoutRemessa == c240) ValorTotalTitulos = arquivo.ValorTitulos();
        GravarArquivoRemessa(caminho, std::string_view(arquivo.Bytes()));
        return caminho;
    }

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
    // Two digits give 99 names a day; past that the counter would wrap onto existing names.
    for (int i = 1; i <= 99; ++i) {
        std::string caminho =
            JuntarCaminho(b.DirArqRemessa, prefixo + InteiroComZeros(i, 2) + ".rem");
        if (!ArquivoExiste(caminho)) return caminho;
    }
    throw EErroLb("Número máximo de 99 arquivos de remessa no dia alcançado");
}

}  // namespace lumo
