#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

#include "engine/boleto/tipos.h"
#include "engine/cnab/campo_cnab.h"
#include "engine/core/currency.h"
#include "engine/core/data.h"

namespace lumo {

class GravacaoRemessa;
class TLbBancoClass;
class TLbBoleto;
class TLbCedente;
class TLbTitulo;

// One remittance file while it is written: its bytes (Windows-1252, each record followed by
// CR LF) and every counter and sequence number of the file. GerarRemessa makes one per file and
// drops it when the file is written, so nothing counted here reaches another file or engine.
//
// A bank's writer adds records through it, one open record at a time:
//   CNAB 400:  a.Registro({...positions 1 to 394...});     the sequence 395-400 is the file's
//   CNAB 240:  a.Segmento('P', movimento, {...from 18...}); 1-17 are the file's
// or, for a record built in steps, RegistroCnab& r = a.Registro(); r.Escrever(...); a.Fechar();
class TArquivoRemessa {
public:
    TArquivoRemessa(TLbBancoClass& banco, TLbLayoutRemessa layout, int numeroRemessa);
    TArquivoRemessa(const TArquivoRemessa&) = delete;
    TArquivoRemessa& operator=(const TArquivoRemessa&) = delete;

    TLbBancoClass& Banco() const { return banco_; }
    TLbBoleto& Boleto() const;
    const TLbCedente& Cedente() const;
    TLbLayoutRemessa Layout() const { return layout_; }
    // 400 or 240 characters.
    int TamanhoRegistro() const { return tamanho_; }
    // The file's sequence number, as GerarRemessa received it.
    int NumeroRemessa() const { return numeroRemessa_; }
    // Date and time of the file, read once from the engine's clock.
    const DataHora& Agora() const { return agora_; }

    // Records finished in the file.
    int Registros() const { return registros_; }
    // Titles written, and the sum of their ValorDocumento.
    int Titulos() const { return titulos_; }
    Currency ValorTitulos() const { return valorTitulos_; }
    // CNAB 240: the number of the open batch (0 before the first), its finished records with its
    // header, and its segments.
    int Lote() const { return lote_; }
    int RegistrosLote() const { return registrosLote_; }
    int DetalhesLote() const { return registrosLote_ > 0 ? registrosLote_ - 1 : 0; }
    // CNAB 240: segments of that letter written to the file.
    int Segmentos(char segmento) const;

    // Starts a record at position 1. In CNAB 400 the fields end at 394: Fechar writes the
    // sequence number at 395-400.
    RegistroCnab& Registro();
    // A finished record of these fields.
    void Registro(std::initializer_list<Campo> campos);
    // CNAB 240: starts a segment of the open batch with positions 1-14 written (bank, batch,
    // "3", its number in the batch, the letter); with a movement code also 15-17 (a blank and
    // the code, two digits).
    RegistroCnab& Segmento(char letra);
    RegistroCnab& Segmento(char letra, int movimento);
    // A finished segment of these fields, from position 18.
    void Segmento(char letra, int movimento, std::initializer_list<Campo> campos);
    // Ends the open record: upper-cases it when the layout asks, writes the CNAB 400 sequence,
    // checks its length and adds CR LF. Throws EErroLb naming the record when it is short.
    void Fechar();

    // --- Used by the frame ---
    // Letters a-z of every record upper-cased (the CNAB 400 layouts of some banks).
    void SetMaiusculas(bool sim) { maiusculas_ = sim; }
    // Who a refused value is reported for ("Título NF-1").
    void SetContexto(std::string_view texto) { contexto_.assign(texto); }
    void SetContextoTitulo(const TLbTitulo& titulo);
    // CNAB 240: a record of the file or of the open batch with positions 1-8 written
    // (bank, batch, record type).
    RegistroCnab& RegistroControle(int lote, int tipoRegistro);
    void AbrirLote();
    void ContarTitulo(const TLbTitulo& titulo);
    bool RegistroAberto() const { return aberto_; }
    // Checks that the bytes are whole records of the layout's size, each followed by CR LF and
    // holding no line break of its own; throws EErroLb otherwise.
    void ConferirRegistros() const;
    // The records not handed to a file yet (all of them when the file is built in memory).
    const std::string& Bytes() const { return bytes_; }
    // Whether the bytes held reach the size of a block worth writing (about 1 MB).
    bool BlocoCheio() const { return bytes_.size() >= kBloco; }
    // Checks the bytes held (ConferirRegistros), writes them to `destino` and lets them go: the
    // counters go on, so the next records continue the same file. Between records only.
    void Entregar(GravacaoRemessa& destino);

private:
    static constexpr std::size_t kBloco = std::size_t{1} << 20;

    RegistroCnab& Abrir();

    TLbBancoClass& banco_;
    TLbLayoutRemessa layout_;
    int tamanho_;
    int numeroRemessa_;
    DataHora agora_;
    std::string bytes_;
    RegistroCnab registro_;
    std::string contexto_;
    bool aberto_ = false;
    bool maiusculas_ = false;
    char segmento_ = 0;
    int registros_ = 0;
    int entregues_ = 0;  // records written to the file by Entregar
    int titulos_ = 0;
    Currency valorTitulos_;
    int lote_ = 0;
    int registrosLote_ = 0;
    int segmentos_[26] = {};
};

}  // namespace lumo
