// The return frame: TLbBoleto::LerRetorno, the CNAB 400 and CNAB 240 reading loops and the
// beneficiary check of the readers.

#include <filesystem>

#include "engine/boleto/boleto.h"
#include "engine/cnab/arquivo_retorno.h"
#include "engine/cnab/febraban240.h"
#include "engine/cnab/layout_cnab.h"
#include "engine/cnab/linhas_retorno.h"
#include "engine/core/arquivos.h"
#include "engine/core/erro_lb.h"
#include "engine/core/texto.h"

namespace lumo {

namespace {

// A return file holds at most this many records; a larger file is refused before it is read.
constexpr std::int64_t kMaximoRegistrosRetorno = 500000;

// Groups the digits in threes with dots from the right: for 1234567, i runs 4 and then 1, giving
// "1234.567" and then "1.234.567"; 500000 becomes "500.000".
std::string Milhares(std::int64_t n) {
    std::string s = std::to_string(n);
    for (int i = static_cast<int>(s.size()) - 3; i > 0; i -= 3)
        s.insert(static_cast<std::size_t>(i), 1, '.');
    return s;
}

// The error of a title line, naming the line when the message does not already.
std::string NaLinha(int linha, const std::string& erro) {
    // rfind at position 0 only tests the prefix, so a message that already starts with "Linha " is
    // not numbered twice.
    if (erro.rfind("Linha ", 0) == 0) return erro;
    return "Linha " + std::to_string(linha) + ": " + erro;
}

// A detail whose length is not the layout's was cut or re-encoded: its fields would shift.
void ExigirTamanho(const LeitorRegistro& l, std::size_t tamanho) {
    if (l.Tamanho() != tamanho)
        throw EErroLb("Linha " + std::to_string(l.NumeroLinha()) + " do arquivo de retorno tem " +
                      std::to_string(l.Tamanho()) + " caracteres; um registro de detalhe tem " +
                      std::to_string(tamanho) + ".");
}

// Keeps the code exactly as written in the record and maps its numeric value through the bank; a
// code that is not a number is mapped as 0.
void LerOcorrencia(const LeitorRegistro& l, const CampoCnab& campo, TLbTitulo& t,
                   TLbBancoClass& banco) {
    t.OcorrenciaOriginal.CodigoArquivo = l.Bruto(campo);
    t.OcorrenciaOriginal.Tipo = banco.CodOcorrenciaToTipo(static_cast<int>(l.InteiroDef(campo, 0)));
}

void Aplicar(std::span<const CampoTitulo> campos, const LeitorRegistro& l, TLbTitulo& t) {
    for (const CampoTitulo& c : campos)
        c.Aplicar(l, t);
}

// The reading both layouts share: header, beneficiary, then every line through `titulo`, with
// the beneficiary checked before the first title is created.
class Leitura {
public:
    Leitura(TLbBancoClass& banco, const TLayoutCnab& layout, TLbLayoutRemessa tipo,
            TLinhasRetorno& linhas)
        : banco_(banco), layout_(layout), linhas_(linhas), r_(banco, tipo) {}
    // Restoration runs only once the header has been read and iniciada_ set, so FimDaLeitura pairs
    // with InicioDaLeitura, even when InicioDaLeitura itself threw, because the flag is set before
    // it.
    ~Leitura() {
        if (iniciada_) {
            try {
                // Also after a failing line: the titles read stay in the list, these never.
                RemoverDescartados();
                layout_.FimDaLeitura(r_);
            } catch (...) {
                // Restoring bank state never hides the reading's own error.
            }
        }
    }
    Leitura(const Leitura&) = delete;
    Leitura& operator=(const Leitura&) = delete;

    TArquivoRetorno& Arquivo() { return r_; }

    // The header; false for a source without lines. `padrao` reads what every layout of the
    // kind keeps in the same place, before the bank's reader.
    bool Cabecalho(const CampoCnab& campoBanco,
                   void (*padrao)(const LeitorRegistro&, TLbBoleto&) = nullptr) {
        std::string_view linha;
        if (!linhas_.Proxima(linha)) return false;
        r_.SetLinha(1);
        const LeitorRegistro cab(linha, 1);
        // A bank code that is not numeric reads as -1, which matches neither the bank nor its
        // correspondent, so the file is refused as another bank's. A correspondent number of 0
        // means none and is never compared.
        const std::int64_t numero = cab.InteiroDef(campoBanco, -1);
        if (numero != banco_.Numero &&
            (banco_.NumeroCorrespondente == 0 || numero != banco_.NumeroCorrespondente))
            throw EErroLb(layout_.MensagemOutroBanco(r_));
        if (padrao != nullptr) padrao(cab, banco_.Boleto());
        layout_.LerCabecalho(cab, r_);
        // Set before InicioDaLeitura so that the destructor's FimDaLeitura also runs when
        // InicioDaLeitura throws.
        iniciada_ = true;
        layout_.InicioDaLeitura(r_);
        // Layouts that keep the beneficiary in the second record read it from a peek, which leaves
        // that line for Linhas; a file with only the header hands over an empty line numbered 2.
        if (layout_.OndeCedenteNoDetalhe() == TLayoutCnab::CedenteNoDetalhe::SegundaLinha) {
            std::string_view segunda;
            if (!linhas_.Espiar(0, segunda)) segunda = {};
            layout_.LerCedenteDoDetalhe(LeitorRegistro(segunda, 2), r_);
        }
        // The check is left to AntesDoTitulo only when the beneficiary comes from the first
        // detail; otherwise the header and the peeked line are all it needs.
        if (layout_.OndeCedenteNoDetalhe() != TLayoutCnab::CedenteNoDetalhe::PrimeiroDetalhe)
            Conferir();
        return true;
    }

    // Every line after the header but the ignored last ones; `ler` reads a line and returns
    // whether it was a title line.
    template <class LerLinha>
    void Linhas(LerLinha&& ler) {
        const auto ignorar = static_cast<std::size_t>(layout_.LinhasFinaisIgnoradas());
        std::vector<std::string> falhas;
        std::string_view linha;
        // Espiar(ignorar) asks whether a line exists that many places ahead, so the last
        // LinhasFinaisIgnoradas lines are never read: with 1 ignored, the loop ends when a single
        // line remains.
        while (linhas_.Espiar(ignorar, linha) && linhas_.Proxima(linha)) {
            const int numero = linhas_.Numero();
            r_.SetLinha(numero);
            try {
                ler(linha, numero, linhas_.UltimaAscii());
                // Titles are handed on only while no line has failed; after the first failure they
                // stay in the list.
                if (falhas.empty() && preparado_) Entregar(1);
            } catch (const EErroLb& e) {
                // Before the beneficiary is checked, an error does not belong to a title, so it
                // propagates unchanged and nothing is collected.
                if (!preparado_) throw;
                std::string erro = NaLinha(numero, e.what());
                // Layouts that cannot go on after a bad line stop at the first one; the others
                // keep reading and report every failing line together after the loop, joined by
                // CRLF.
                if (!layout_.LerAposFalha()) throw EErroLb(layout_.MensagemFalha(r_, erro));
                falhas.push_back(std::move(erro));
            }
        }
        // A file with no title line still has its beneficiary checked and the list emptied.
        if (!preparado_) Conferir();
        if (!falhas.empty()) {
            std::string todas;
            for (const std::string& f : falhas)
                todas += (todas.empty() ? "" : "\r\n") + f;
            throw EErroLb(layout_.MensagemFalha(r_, todas));
        }
        // Discarded titles are removed before the final handing, so AoLerTitulo never sees them
        // and, without a callback, the list holds only the kept ones.
        RemoverDescartados();
        Entregar(0);
    }

    // Before a title line: the first one may carry the beneficiary, which is checked before any
    // title exists.
    void AntesDoTitulo(const LeitorRegistro& l) {
        // Only the first title line reads the beneficiary; Conferir empties the list, which is why
        // this must come before CriarTitulo.
        if (preparado_) return;
        layout_.LerCedenteDoDetalhe(l, r_);
        Conferir();
    }

private:
    // Hands the titles read to AoLerTitulo but the last `manter`, whose next lines may still
    // belong to them.
    void Entregar(int manter) {
        TLbBoleto& b = banco_.Boleto();
        if (!b.AoLerTitulo) return;
        // Without AoLerTitulo every title stays in ListadeBoletos. With it, the first Count -
        // manter titles are handed over, skipping those the layout discards, and then removed:
        // with three titles and manter 1, two are handed over and the newest stays for the
        // segments that may still follow.
        const int n = b.ListadeBoletos.Count() - manter;
        if (n <= 0) return;
        for (int i = 0; i < n; ++i)
            if (!layout_.Descartar(b.ListadeBoletos[i])) b.AoLerTitulo(b.ListadeBoletos[i]);
        b.ListadeBoletos.RemoverPrimeiros(n);
    }

    void RemoverDescartados() {
        banco_.Boleto().ListadeBoletos.RemoverSe(
            [this](const TLbTitulo& t) { return layout_.Descartar(t); });
    }

    void Conferir() {
        layout_.ConferirCedente(r_);
        layout_.CopiarCedente(r_);
        // The list is emptied as the beneficiary is accepted, so every title in it afterwards was
        // created by this reading.
        banco_.Boleto().ListadeBoletos.Clear();
        preparado_ = true;
    }

    TLbBancoClass& banco_;
    const TLayoutCnab& layout_;
    TLinhasRetorno& linhas_;
    TArquivoRetorno r_;
    bool iniciada_ = false;
    bool preparado_ = false;
};

void LerCnab400(TLbBancoClass& banco, const TLayoutCnab400& layout, TLinhasRetorno& linhas) {
    Leitura leitura(banco, layout, c400, linhas);
    // In CNAB 400 the header holds the bank code at positions 77 to 79.
    if (!leitura.Cabecalho({77, 3, kNum})) return;
    TArquivoRetorno& r = leitura.Arquivo();
    const CampoCnab ocorrencia = layout.Ocorrencia();
    leitura.Linhas([&](std::string_view linha, int numero, bool ascii) {
        // Empty lines and lines the layout does not take for a detail are skipped without a length
        // check.
        if (linha.empty() || !layout.Detalhe(linha, r)) return;
        const LeitorRegistro l(linha, numero, ascii);
        l.SetAnoReferencia(r.AnoReferencia());
        ExigirTamanho(l, 400);
        // The beneficiary is checked before the title is created, so a file of another beneficiary
        // leaves no title behind.
        leitura.AntesDoTitulo(l);
        TLbTitulo& t = r.CriarTitulo();
        LerOcorrencia(l, ocorrencia, t, banco);
        Aplicar(layout.Campos(r), l, t);
        // The bank's own reading comes last, after the occurrence and the table fields.
        layout.LerTitulo(l, t, r);
    });
}

void LerCnab240(TLbBancoClass& banco, const TLayoutCnab240& layout, TLinhasRetorno& linhas) {
    Leitura leitura(banco, layout, c240, linhas);
    // The FEBRABAN file header dates and numbers the file in the same place for every bank.
    const auto padrao = [](const LeitorRegistro& cab, TLbBoleto& b) {
        b.DataArquivo = cab.Data(febraban240::kCabDataArquivo);
        b.NumeroArquivo = static_cast<int>(cab.InteiroDef(febraban240::kCabNumeroArquivo, 0));
    };
    // In CNAB 240 the header holds the bank code at positions 1 to 3.
    if (!leitura.Cabecalho({1, 3, kNum}, padrao)) return;
    TArquivoRetorno& r = leitura.Arquivo();
    const CampoCnab ocorrencia = layout.Ocorrencia();
    const bool uPelaPosicao = layout.UPelaPosicao();
    TLbTitulo* atual = nullptr;
    bool esperaU = false;
    leitura.Linhas([&](std::string_view linha, int numero, bool ascii) {
        const LeitorRegistro l(linha, numero, ascii);
        l.SetAnoReferencia(r.AnoReferencia());
        // Only records with "3" at position 8 are details; every other record is passed over.
        if (l.Bruto({8, 1, kAlfa}) != "3") return;
        ExigirTamanho(l, 240);
        leitura.AntesDoTitulo(l);
        // A missing segment letter reads as a blank, which falls through to LerSegmento.
        char segmento = l.Bruto({14, 1, kAlfa}).empty() ? ' ' : l.Bruto({14, 1, kAlfa}).front();
        // In layouts where U is known by position, the record right after a T is taken as U
        // whatever letter it carries; esperaU is cleared on every detail, so only the very next
        // one counts.
        if (uPelaPosicao && esperaU) segmento = 'U';
        esperaU = false;
        if (segmento == 'T') {
            TLbTitulo& t = r.CriarTitulo();
            // atual names the newest title, which Entregar(1) leaves in the list while its
            // segments may still follow.
            atual = &t;
            esperaU = true;
            LerOcorrencia(l, ocorrencia, t, banco);
            Aplicar(layout.CamposT(r), l, t);
            layout.LerT(l, t, r);
        } else if (atual == nullptr) {
            // A segment before any T belongs to no title.
        } else if (segmento == 'U') {
            Aplicar(layout.CamposU(r), l, *atual);
            layout.LerU(l, *atual, r);
        } else {
            layout.LerSegmento(segmento, l, *atual, r);
        }
    });
}

}  // namespace

void TLbBoleto::LerRetorno() {
    ListadeBoletos.Clear();
    if (NomeArqRetorno.empty()) throw EErroLb("NomeArqRetorno deve ser informado.");
    std::string caminho = NomeArqRetorno;
    // The name is tried as given first and only then under DirArqRetorno, with a separator added
    // when the folder does not end in one; ArquivoExiste rejects names holding "..", so those are
    // never found.
    if (!ArquivoExiste(caminho)) {
        std::string dir = DirArqRetorno;
        if (!dir.empty() && dir.back() != '/' && dir.back() != '\\')
            dir += static_cast<char>(std::filesystem::path::preferred_separator);
        caminho = dir + NomeArqRetorno;
    }
    if (!ArquivoExiste(caminho)) throw EErroLb("Arquivo não encontrado:\r\n" + caminho);
    TLinhasRetorno linhas(caminho);
    LerRetornoLinhas(linhas, caminho);
}

void TLbBoleto::LerRetorno(std::istream& stream) {
    ListadeBoletos.Clear();
    TLinhasRetorno linhas(stream);
    LerRetornoLinhas(linhas, std::string());
}

void TLbBoleto::LerRetornoLinhas(TLinhasRetorno& linhas, const std::string& caminho) {
    std::string_view primeira;
    if (!linhas.Espiar(0, primeira))
        throw EErroLb("O Arquivo de Retorno:\r\n" + caminho +
                      "\r\nestá vazio.\r\n Não há dados para processar");

    const std::string cabecalho(primeira);
    // The first line decides the layout by its length alone: 240 or 400, and anything else is
    // refused.
    const std::size_t tamanho = ContarCaracteres(cabecalho);
    std::string codigoBanco;
    if (tamanho == 240) {
        // A CNAB 240 file header must have "2" at position 143; its bank code is at positions 1 to
        // 3.
        if (CopiarCaracteres(cabecalho, 143, 1) != "2")
            throw EErroLb(caminho +
                          "\r\nNão é um arquivo de Retorno de cobrança com layout CNAB240");
        codigoBanco = CopiarCaracteres(cabecalho, 1, 3);
        LayoutRemessa = c240;
    } else if (tamanho == 400) {
        // A CNAB 400 header must start with "02RETORNO"; its bank code is at positions 77 to 79.
        if (CopiarCaracteres(cabecalho, 1, 9) != "02RETORNO")
            throw EErroLb(caminho +
                          "\r\nNão é um arquivo de Retorno de cobrança com layout CNAB400");
        codigoBanco = CopiarCaracteres(cabecalho, 77, 3);
        LayoutRemessa = c400;
    } else {
        throw EErroLb(caminho + "\r\nNão é um arquivo de  Retorno de cobrança CNAB240 ou CNAB400");
    }

    // The layout bounds the file: records of 240 or 400 characters and a line break, two bytes a
    // character in a Unicode file, and a byte-order mark.
    const std::int64_t porCaractere = linhas.Unicode() ? 2 : 1;
    // For CNAB 400 in a single-byte file this gives 500000 × 402 + 3 = 201000003 bytes; for CNAB
    // 240 in a Unicode file, 500000 × 242 × 2 + 3 = 242000003.
    const std::int64_t limite =
        kMaximoRegistrosRetorno * (static_cast<std::int64_t>(tamanho) + 2) * porCaractere + 3;
    const std::string grande = caminho + "\r\nArquivo de retorno grande demais: um arquivo CNAB" +
                               std::to_string(tamanho) + " tem no máximo " +
                               Milhares(kMaximoRegistrosRetorno) + " registros (" +
                               Milhares(limite) + " bytes).";
    // A source whose size is known is refused at once; Limitar also passes the same bound and
    // message to the line source.
    if (linhas.Tamanho() > limite)
        throw EErroLb(grande + " Este tem " + Milhares(linhas.Tamanho()) + " bytes.");
    linhas.Limitar(limite, grande);

    // A file of another bank is read only when LeCedenteRetorno is set, and then the bank is
    // switched to the file's code; a code that is not a number is refused.
    if (codigoBanco != InteiroComZeros(Banco.Numero(), 3) &&
        codigoBanco != InteiroComZeros(Banco.NumeroCorrespondente(), 3)) {
        if (!LeCedenteRetorno) throw EErroLb("Arquivo de retorno de banco diferente do Cedente");
        const std::int64_t numero =
            EhNumerico(codigoBanco) ? TextoParaInteiroDef(codigoBanco, -1) : -1;
        if (numero < 0)
            throw EErroLb("Erro ao configurar o tipo de cobrança.\r\nNúmero do Banco inválido: " +
                          codigoBanco);
        Banco.SetTipoCobranca(GetTipoCobranca(static_cast<int>(numero)));
    }

    // The layout chosen above picks the reader; both go through Leitura, which checks the bank
    // code again against the bank now set.
    if (LayoutRemessa == c240)
        Banco.LerRetorno240(linhas);
    else
        Banco.LerRetorno400(linhas);
}

void TLbBancoClass::LerRetorno400(TLinhasRetorno& retorno) {
    if (Cnab400() == nullptr) RecusarNaoImplementada("LerRetorno400");
    LerCnab400(*this, *Cnab400(), retorno);
}

void TLbBancoClass::LerRetorno240(TLinhasRetorno& retorno) {
    if (Cnab240() == nullptr) RecusarNaoImplementada("LerRetorno240");
    LerCnab240(*this, *Cnab240(), retorno);
}

bool TLbBancoClass::ValidarDadosRetorno(const std::string& agencia, const std::string& contaCedente,
                                        const std::string& cnpjCpf, bool validaCodCedente) {
    const TLbBoleto& b = Boleto();
    // With LeCedenteRetorno the file's beneficiary is taken as it comes and nothing is compared.
    if (b.LeCedenteRetorno) return true;
    const TLbCedente& c = b.Cedente;

    // Each check runs only when the file carries the value: an empty document number skips its
    // check, and an empty account skips the agency check too.
    if (!cnpjCpf.empty() && cnpjCpf != ApenasDigitos(c.CNPJCPF()))
        throw EErroLb("CNPJ\\CPF: " + cnpjCpf +
                      " do arquivo não corresponde aos dados do Cedente!");

    if (!contaCedente.empty()) {
        const bool agenciaConfere = agencia == ApenasDigitos(c.Agencia());
        bool contaConfere;
        if (validaCodCedente) {
            // Compared as numbers, so leading zeros do not matter: "000123" matches a code of
            // "123".
            contaConfere = TextoParaInteiroDef(contaCedente, 0) ==
                           TextoParaInteiroDef(ApenasDigitos(c.CodigoCedente), 0);
        } else {
            // Otherwise the file's account must equal the same number of right-most digits of the
            // beneficiary's account: with account "12345-6" (digits "123456"), a file value of
            // "3456" matches.
            contaConfere = contaCedente == CaracteresADireita(ApenasDigitos(c.Conta()),
                                                              ContarCaracteres(contaCedente));
        }
        if (!agenciaConfere || !contaConfere)
            throw EErroLb("Agencia: " + agencia + " \\ Conta: " + contaCedente +
                          " do arquivo não correspondem aos dados do Cedente!");
    }
    // A mismatch throws, so the result is true whenever the method returns.
    return true;
}

}  // namespace lumo
