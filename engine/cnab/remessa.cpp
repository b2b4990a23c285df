// The remittance frame: TLbBoleto::GerarRemessa, the CNAB 400 and CNAB 240 file structure and
// the default file name.

#include <filesystem>
#include <system_error>

#include "engine/boleto/boleto.h"
#include "engine/cnab/arquivo_cnab.h"
#include "engine/cnab/arquivo_remessa.h"
#include "engine/cnab/layout_cnab.h"
#include "engine/cnab/remessa_fluxo.h"
#include "engine/core/arquivos.h"
#include "engine/core/erro_lb.h"
#include "engine/core/texto.h"

namespace lumo {

namespace {

// A writer must finish every record it starts.
void ExigirFechado(const TArquivoRemessa& a) {
    if (a.RegistroAberto())
        throw EErroLb("Registro CNAB não terminado pelo layout do banco " + a.Banco().Nome);
}

void EscreverCabecalho(TLbBanco& banco, TArquivoRemessa& a) {
    a.SetContexto("Cabeçalho do arquivo");
    if (a.Layout() == c240)
        banco.GerarRegistroHeader240(a);
    else
        banco.GerarRegistroHeader400(a);
    ExigirFechado(a);
}

void EscreverTitulo(TLbBanco& banco, TLbTitulo& t, TArquivoRemessa& a) {
    a.SetContextoTitulo(t);
    if (a.Layout() == c240)
        banco.GerarRegistroTransacao240(t, a);
    else
        banco.GerarRegistroTransacao400(t, a);
    ExigirFechado(a);
}

void EscreverTrailer(TLbBanco& banco, TArquivoRemessa& a) {
    a.SetContexto("Trailer do arquivo");
    if (a.Layout() == c240)
        banco.GerarRegistroTrailler240(a);
    else
        banco.GerarRegistroTrailler400(a);
    ExigirFechado(a);
}

// The records of the whole file, checked, in the file's buffer.
void EscreverRemessa(TLbBanco& banco, TArquivoRemessa& a) {
    EscreverCabecalho(banco, a);
    for (const auto& t : a.Boleto().ListadeBoletos) {
        EscreverTitulo(banco, *t, a);
        a.ContarTitulo(*t);
    }
    EscreverTrailer(banco, a);
    a.ConferirRegistros();
}

// The bank's layouts see `a` as the remittance in progress while this lives.
class RemessaEmCurso {
public:
    RemessaEmCurso(TLbBancoClass& banco, const TArquivoRemessa& a) : banco_(banco) {
        banco_.SetRemessaEmCurso(&a);
    }
    ~RemessaEmCurso() { banco_.SetRemessaEmCurso(nullptr); }
    RemessaEmCurso(const RemessaEmCurso&) = delete;
    RemessaEmCurso& operator=(const RemessaEmCurso&) = delete;

private:
    TLbBancoClass& banco_;
};

void ConferirTitulos(const TLbBoleto& b) {
    if (b.ListadeBoletos.Count() == 0) throw EErroLb("Lista de Boletos está vazia");
}

// Every record of the file built and checked in memory, the counters this file's only.
std::string Registros(TLbBoleto& b, int numeroRemessa) {
    TLbBancoClass& banco = b.Banco.BancoClass();
    TArquivoRemessa remessa(banco, b.LayoutRemessa, numeroRemessa);
    {
        RemessaEmCurso emCurso(banco, remessa);
        EscreverRemessa(b.Banco, remessa);
    }
    if (b.LayoutRemessa == c240) b.ValorTotalTitulos = remessa.ValorTitulos();
    return remessa.Bytes();
}

}  // namespace

void TLbBancoClass::GerarRegistroHeader400(TArquivoRemessa& a) {
    const TLayoutCnab400* layout = Cnab400();
    if (layout == nullptr) RecusarNaoImplementada("GerarRemessa400");
    a.SetMaiusculas(layout->Maiusculas());
    layout->Cabecalho(a);
}

void TLbBancoClass::GerarRegistroTransacao400(TLbTitulo& titulo, TArquivoRemessa& a) {
    if (const TLayoutCnab400* layout = Cnab400()) layout->Titulo(titulo, a);
}

void TLbBancoClass::GerarRegistroTrailler400(TArquivoRemessa& a) {
    if (const TLayoutCnab400* layout = Cnab400()) layout->Trailer(a);
}

// One batch: file header (batch 0000, type 0) and batch header (batch 0001, type 1).
void TLbBancoClass::GerarRegistroHeader240(TArquivoRemessa& a) {
    const TLayoutCnab240* layout = Cnab240();
    if (layout == nullptr) RecusarNaoImplementada("GerarRemessa240");
    layout->CabecalhoArquivo(a.RegistroControle(0, 0), a);
    a.Fechar();
    a.AbrirLote();
    a.SetContexto("Cabeçalho do lote");
    layout->CabecalhoLote(a.RegistroControle(a.Lote(), 1), a);
    a.Fechar();
}

void TLbBancoClass::GerarRegistroTransacao240(TLbTitulo& titulo, TArquivoRemessa& a) {
    if (const TLayoutCnab240* layout = Cnab240()) layout->Titulo(titulo, a);
}

// Batch trailer (type 5) with the batch's records, this one included, and file trailer
// (batch 9999, type 9) with the batches and every record of the file.
void TLbBancoClass::GerarRegistroTrailler240(TArquivoRemessa& a) {
    const TLayoutCnab240* layout = Cnab240();
    if (layout == nullptr) return;
    a.SetContexto("Trailer do lote");
    RegistroCnab& lote = a.RegistroControle(a.Lote(), 5);
    lote.Escrever({{9, 9, kBrancos}, {18, 6, kNum, a.RegistrosLote() + 1}});
    layout->TrailerLote(lote, a);
    a.Fechar();

    a.SetContexto("Trailer do arquivo");
    RegistroCnab& arquivo = a.RegistroControle(9999, 9);
    arquivo.Escrever({{9, 9, kBrancos}, {18, 6, kNum, a.Lote()}, {24, 6, kNum, a.Registros() + 1}});
    layout->TrailerArquivo(arquivo, a);
    a.Fechar();
}

namespace {

// The name the file is written under: NomeArqRemessa in DirArqRemessa (created when missing),
// or the next default name there, claimed by creating it empty.
std::string NomearRemessa(TLbBoleto& b) {
    const std::string& DirArqRemessa = b.DirArqRemessa;
    if (!DiretorioExiste(DirArqRemessa) && !DirArqRemessa.empty()) {
        std::error_code ec;
        std::filesystem::create_directories(CaminhoDeUtf8(DirArqRemessa), ec);
    }
    if (!DiretorioExiste(DirArqRemessa)) throw EErroLb("Diretório inválido:\r\n" + DirArqRemessa);
    return b.NomeArqRemessa.empty() ? b.Banco.CalcularNomeArquivoRemessa()
                                    : JuntarCaminho(DirArqRemessa, b.NomeArqRemessa);
}

}  // namespace

// The file is opened before the header is built and receives the records a block at a time
// after whole titles, so memory stays flat however many titles there are. Nothing is left when
// Concluir is not reached: GravacaoRemessa removes its temporary and `reserva_` gives a claimed
// default name back, so no empty or partial file is left under a name the bank may be sent.
class EscritaRemessa {
public:
    EscritaRemessa(TLbBoleto& b, int numeroRemessa)
        : b_(b),
          remessa_(b.Banco.BancoClass(), b.LayoutRemessa, numeroRemessa),
          emCurso_(b.Banco.BancoClass(), remessa_),
          caminho_(NomearRemessa(b)),
          reserva_{b.NomeArqRemessa.empty() ? &caminho_ : nullptr},
          // Two runs writing one given name at once: the second is refused before it writes.
          arquivo_(caminho_, b.NomeArqRemessa.empty() ? ModoGravacao::Substituir
                                                      : ModoGravacao::SubstituirSozinho) {
        EscreverCabecalho(b_.Banco, remessa_);
    }
    EscritaRemessa(const EscritaRemessa&) = delete;
    EscritaRemessa& operator=(const EscritaRemessa&) = delete;

    void Titulo(TLbTitulo& t) {
        EscreverTitulo(b_.Banco, t, remessa_);
        remessa_.ContarTitulo(t);
        if (remessa_.BlocoCheio()) remessa_.Entregar(arquivo_);
    }

    // The trailer, the last block and the file under its name; its path.
    std::string Concluir() {
        EscreverTrailer(b_.Banco, remessa_);
        remessa_.Entregar(arquivo_);
        arquivo_.Concluir();
        if (b_.LayoutRemessa == c240) b_.ValorTotalTitulos = remessa_.ValorTitulos();
        return caminho_;
    }

private:
    struct Reserva {
        const std::string* caminho;
        ~Reserva() {
            try {
                if (caminho != nullptr) LiberarNomeArquivo(*caminho);  // no-op once written
            } catch (...) {
                // an unfilled claim is removed at exit anyway
            }
        }
    };

    TLbBoleto& b_;
    TArquivoRemessa remessa_;
    RemessaEmCurso emCurso_;
    const std::string caminho_;
    Reserva reserva_;
    GravacaoRemessa arquivo_;
};

std::string TLbBoleto::GerarRemessa(int numeroRemessa) {
    ValorTotalTitulos = Currency();
    ConferirTitulos(*this);
    ChecarDadosObrigatorios();
    EscritaRemessa escrita(*this, numeroRemessa);
    for (const auto& t : ListadeBoletos)
        escrita.Titulo(*t);
    return escrita.Concluir();
}

TRemessaEmFluxo::TRemessaEmFluxo(TLbBoleto& boleto, int numeroRemessa)
    : boleto_(boleto), numeroRemessa_(numeroRemessa) {}

TRemessaEmFluxo::~TRemessaEmFluxo() = default;

TLbTitulo& TRemessaEmFluxo::NovoTitulo() {
    titulo_ = &boleto_.CriarTituloNaLista();
    return *titulo_;
}

void TRemessaEmFluxo::EscreverTitulo() {
    if (titulo_ == nullptr) return;
    TLbTitulo& t = *titulo_;
    if (!escrita_) {
        boleto_.ValorTotalTitulos = Currency();
        boleto_.ChecarDadosObrigatorios();
        escrita_ = std::make_unique<EscritaRemessa>(boleto_, numeroRemessa_);
    }
    escrita_->Titulo(t);
    // The first title stays for the layouts that read it; the others are in the file now.
    if (&t != &boleto_.ListadeBoletos[0])
        boleto_.ListadeBoletos.RemoverSe([&t](const TLbTitulo& x) { return &x == &t; });
    titulo_ = nullptr;
}

std::string TRemessaEmFluxo::Concluir() {
    ConferirTitulos(boleto_);
    if (!escrita_) throw EErroLb("Lista de Boletos está vazia");  // no title was written
    return escrita_->Concluir();
}

std::string TLbBoleto::MontarRemessa(int numeroRemessa) {
    ValorTotalTitulos = Currency();
    ConferirTitulos(*this);
    ChecarDadosObrigatorios();
    return Registros(*this, numeroRemessa);
}

void TLbBoleto::ConferirTituloRemessa(TLbTitulo& titulo, int numeroRemessa) {
    TLbBancoClass& banco = Banco.BancoClass();
    TArquivoRemessa a(banco, LayoutRemessa, numeroRemessa);
    RemessaEmCurso emCurso(banco, a);
    EscreverCabecalho(Banco, a);
    EscreverTitulo(Banco, titulo, a);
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
