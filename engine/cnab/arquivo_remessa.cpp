/*
 * Builds one remittance file record by record in bytes_, which the embedded RegistroCnab writes
 * into in place. Abrir starts each record (one at a time), the bank's writer fills its fields, and
 * Fechar checks its length, writes the CNAB 400 sequence, adds CR LF and updates the file, batch
 * and segment counters. CNAB 240 helpers pre-fill positions 1-17 of control records and segments.
 * Entregar checks the held bytes, hands them to a GravacaoRemessa and clears them while the
 * counters go on, so a large file can be written in blocks.
 */
#include "engine/cnab/arquivo_remessa.h"

#include <algorithm>
#include <cstring>

#include "engine/boleto/banco_class.h"
#include "engine/boleto/boleto.h"
#include "engine/boleto/titulo.h"
#include "engine/cnab/arquivo_cnab.h"
#include "engine/core/erro_lb.h"

namespace lumo {

namespace {

// The sequence field starts at 395, so a CNAB 400 record's own fields must end exactly at 394; six
// digits allow at most 999999 records.
constexpr int kSequencia400 = 395;
constexpr int kMaiorSequencia = 999999;

}  // namespace

TArquivoRemessa::TArquivoRemessa(TLbBancoClass& banco, TLbLayoutRemessa layout, int numeroRemessa)
    : banco_(banco),
      layout_(layout),
      tamanho_(layout == c240 ? 240 : 400),
      numeroRemessa_(numeroRemessa),
      agora_(banco.Boleto().Relogio()),
      registro_(bytes_, tamanho_) {
    // Headers, trailers and about three records per title, up to a block and the title that
    // fills it when the records go to a file as they are built.
    const auto titulos = static_cast<std::size_t>(banco.Boleto().ListadeBoletos.Count());
    const auto linha = static_cast<std::size_t>(tamanho_ + 2);
    // Example: 100 titles in CNAB 400 ask for (3*100+4)*402 = 122208 bytes; large lists are capped
    // at one block plus sixteen lines.
    bytes_.reserve(std::min((3 * titulos + 4) * linha, kBloco + 16 * linha));
}

TLbBoleto& TArquivoRemessa::Boleto() const {
    return banco_.Boleto();
}

const TLbCedente& TArquivoRemessa::Cedente() const {
    return banco_.Cedente();
}

int TArquivoRemessa::Segmentos(char segmento) const {
    // Any character outside 'A' to 'Z' has no counter and reads 0.
    return segmento >= 'A' && segmento <= 'Z' ? segmentos_[segmento - 'A'] : 0;
}

void TArquivoRemessa::SetContextoTitulo(const TLbTitulo& titulo) {
    contexto_.assign("Título ").append(titulo.NumeroDocumento);
}

RegistroCnab& TArquivoRemessa::Abrir() {
    // registro_ writes at the end of bytes_, so a second record started before Fechar would
    // overlap the first.
    if (aberto_)
        throw EErroLb("Registro CNAB iniciado antes de fechar o anterior (registro " +
                      std::to_string(registros_ + 1) + " do arquivo)");
    aberto_ = true;
    segmento_ = 0;
    // Iniciar appends the record's width in blanks plus two bytes for CR LF to bytes_ and marks
    // where it starts.
    registro_.Iniciar(tamanho_, contexto_);
    return registro_;
}

RegistroCnab& TArquivoRemessa::Registro() {
    return Abrir();
}

void TArquivoRemessa::Registro(std::initializer_list<Campo> campos) {
    Abrir().Escrever(campos);
    Fechar();
}

RegistroCnab& TArquivoRemessa::RegistroControle(int lote, int tipoRegistro) {
    RegistroCnab& r = Abrir();
    // EscreverDigitos does no range check and would keep only the low digits, so the bank code is
    // checked here first.
    if (banco_.Numero < 0 || banco_.Numero > 999)
        throw EErroLb("Código de banco " + std::to_string(banco_.Numero) + " fora de três dígitos");
    r.EscreverDigitos(1, 3, banco_.Numero);
    r.EscreverDigitos(4, 4, lote);
    r.EscreverDigitos(8, 1, tipoRegistro);
    // EscreverDigitos does not move the write position; Avancar(8) does, so the writer's next
    // field must start at 9.
    r.Avancar(8);
    return r;
}

void TArquivoRemessa::AbrirLote() {
    // The batch header is the first record counted after this, because Fechar adds to
    // registrosLote_ whenever lote_ > 0; DetalhesLote subtracts it.
    ++lote_;
    registrosLote_ = 0;
}

RegistroCnab& TArquivoRemessa::Segmento(char letra) {
    if (layout_ != c240 || lote_ == 0)
        throw EErroLb("Segmento CNAB 240 fora de um lote (registro " +
                      std::to_string(registros_ + 1) + " do arquivo)");
    // Checked before the number is written, since the field holds only five digits.
    if (registrosLote_ > 99999) throw EErroLb("Lote CNAB 240 com mais de 99999 registros");
    RegistroCnab& r = RegistroControle(lote_, 3);
    // The number in the batch is the count of records finished in it, so the first segment after
    // the batch header gets 1.
    r.EscreverDigitos(9, 5, registrosLote_);
    r.Avancar(5);
    r.Escrever({14, 1, kAlfa, std::string_view(&letra, 1)});
    segmento_ = letra;
    return r;
}

RegistroCnab& TArquivoRemessa::Segmento(char letra, int movimento) {
    RegistroCnab& r = Segmento(letra);
    // An out-of-range code goes through the checked field path, which refuses a negative number or
    // one of more than two digits with a message naming the movement code.
    if (movimento < 0 || movimento > 99)
        return r.Escrever({{15, 1, kBrancos}, {16, 2, kNum, movimento, "código de movimento"}});
    r.EscreverDigitos(16, 2, movimento);
    // Skips 15-17: the blank at 15 is already there from Iniciar, and 16-17 were just written.
    r.Avancar(3);
    return r;
}

void TArquivoRemessa::Segmento(char letra, int movimento, std::initializer_list<Campo> campos) {
    Segmento(letra, movimento).Escrever(campos);
    Fechar();
}

void TArquivoRemessa::Fechar() {
    if (!aberto_) throw EErroLb("Registro CNAB fechado sem ter sido iniciado");
    RegistroCnab& r = registro_;
    if (layout_ == c400) {
        // The writer must have filled exactly positions 1 to 394; anything shorter or longer is
        // refused before the sequence is written.
        if (r.Proxima() != kSequencia400)
            throw EErroLb("Registro CNAB com " + std::to_string(r.Proxima() - 1) +
                          " posições, esperadas " + std::to_string(kSequencia400 - 1) +
                          " (a sequência 395-400 é escrita pelo arquivo)");
        if (registros_ + 1 > kMaiorSequencia)
            throw EErroLb("Arquivo de remessa com mais de 999999 registros");
        // Upper-casing covers only the written fields, before the digits of the sequence are
        // added.
        if (maiusculas_) r.MaiusculasAZ();
        r.EscreverDigitos(kSequencia400, 6, registros_ + 1);
        r.Avancar(6);
    } else {
        if (r.Proxima() != tamanho_ + 1)
            throw EErroLb("Registro CNAB com " + std::to_string(r.Proxima() - 1) +
                          " posições, esperadas " + std::to_string(tamanho_));
        if (maiusculas_) r.MaiusculasAZ();
    }
    // CR LF go into the two bytes Iniciar reserved after the record.
    r.TerminarLinha();
    aberto_ = false;
    ++registros_;
    // Headers and trailers of a batch are counted too, as they are closed while lote_ > 0.
    if (lote_ > 0) ++registrosLote_;
    // Abrir resets segmento_, so only records opened by Segmento add to the letter counts.
    if (segmento_ >= 'A' && segmento_ <= 'Z') ++segmentos_[segmento_ - 'A'];
}

void TArquivoRemessa::ContarTitulo(const TLbTitulo& titulo) {
    ++titulos_;
    valorTitulos_ += titulo.ValorDocumento;
}

void TArquivoRemessa::ConferirRegistros() const {
    const auto tamanho = static_cast<std::size_t>(tamanho_);
    const std::size_t linha = tamanho + 2;
    // bytes_ holds only the records not yet delivered, so the check is against that count, not the
    // file's total.
    const auto n = static_cast<std::size_t>(registros_ - entregues_);
    const auto contar = [this](char c) {
        std::size_t k = 0;
        const char* p = bytes_.data();
        const char* const fim = p + bytes_.size();
        while ((p = static_cast<const char*>(
                    std::memchr(p, c, static_cast<std::size_t>(fim - p)))) != nullptr) {
            ++k;
            ++p;
        }
        return k;
    };
    // Exactly one CR and one LF a record, each at the record's end.
    bool ok = !aberto_ && bytes_.size() == n * linha && contar('\n') == n && contar('\r') == n;
    for (std::size_t i = 0; ok && i < n; ++i)
        ok = bytes_[i * linha + tamanho] == '\r' && bytes_[i * linha + tamanho + 1] == '\n';
    if (!ok)
        throw EErroLb("Arquivo de remessa com registros fora do tamanho de " +
                      std::to_string(tamanho_) + " posições; nada foi gravado.");
}

void TArquivoRemessa::Entregar(GravacaoRemessa& destino) {
    ConferirRegistros();
    destino.Escrever(bytes_);
    // Keeps the next ConferirRegistros counting only the records written after this delivery.
    entregues_ = registros_;
    bytes_.clear();
}

}  // namespace lumo
