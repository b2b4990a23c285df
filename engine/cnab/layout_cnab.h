#pragma once

// What a bank gives the frame for one file layout. The frame (GerarRemessa, LerRetorno) owns
// the file: record order, every counter and sequence number, the checks of bank, beneficiary and
// record length, the T/U pairing and the error context. A bank fills in its records and says
// where its return fields are; the hooks with a body are where banks differ, and their default
// is what most banks do. See docs/engine.md, "Adding a bank".

#include <span>
#include <string>
#include <string_view>

#include "engine/cnab/arquivo_remessa.h"
#include "engine/cnab/arquivo_retorno.h"
#include "engine/cnab/campo_cnab.h"

namespace lumo {

class TLbTitulo;

// The return reading both layouts share, up to the titles.
class TLayoutCnab {
public:
    virtual ~TLayoutCnab() = default;

    // Reads the file header (line 1): the engine's NumeroArquivo, DataArquivo, DataCreditoLanc,
    // and what the header says of the beneficiary into r.Cedente, including what must be
    // compared. The frame has already checked that the header names this bank.
    virtual void LerCabecalho(const LeitorRegistro& cabecalho, TArquivoRetorno& r) const = 0;

    // A bank that writes part of the beneficiary on the details says which line carries it; the
    // frame hands that line to LerCedenteDoDetalhe before the beneficiary is checked.
    enum class CedenteNoDetalhe {
        Nao,
        SegundaLinha,     // the line after the header, whatever it is
        PrimeiroDetalhe,  // the first title line
    };
    virtual CedenteNoDetalhe OndeCedenteNoDetalhe() const { return CedenteNoDetalhe::Nao; }
    virtual void LerCedenteDoDetalhe(const LeitorRegistro&, TArquivoRetorno&) const {}

    // Checks the beneficiary: ValidarDadosRetorno with r.Cedente's compared fields. A bank with
    // checks of its own adds them here.
    virtual void ConferirCedente(TArquivoRetorno& r) const;
    // Fills the engine's beneficiary from the file: only with LeCedenteRetorno, every field the
    // file carries. Banks that copy some fields always say so here.
    virtual void CopiarCedente(TArquivoRetorno& r) const;

    // Bank state that only holds while a file is read: set right after the header is read,
    // restored when the reading ends, also by an error.
    virtual void InicioDaLeitura(TArquivoRetorno&) const {}
    virtual void FimDaLeitura(TArquivoRetorno&) const {}
    // A title the bank lists in the file that is no returned title of the beneficiary's (a
    // charge record): left out of the list once its lines are read.
    virtual bool Descartar(const TLbTitulo&) const { return false; }

    // Lines at the end of the file that are never read as titles (1: the trailer).
    virtual int LinhasFinaisIgnoradas() const { return 0; }
    // A title that fails ends the reading (false), or the reading goes on and the file is
    // refused at the end with every failing line listed (true). The titles read stay in the
    // list either way.
    virtual bool LerAposFalha() const { return false; }
    // The message of an error while reading the titles (the line is already named in `erro`);
    // a bank with a general reading error of its own replaces it.
    virtual std::string MensagemFalha(const TArquivoRetorno&, const std::string& erro) const {
        return erro;
    }
    // The message for a file whose header names another bank.
    virtual std::string MensagemOutroBanco(const TArquivoRetorno& r) const;
};

class TLayoutCnab400 : public TLayoutCnab {
public:
    // --- Remittance: the frame calls Cabecalho, Titulo for each title in order, Trailer. Every
    // record is written with TArquivoRemessa::Registro and its fields end at position 394. ---

    // Letters a-z of every record upper-cased.
    virtual bool Maiusculas() const { return false; }
    virtual void Cabecalho(TArquivoRemessa& a) const = 0;
    // The title's records: the detail and any extra record (message, fine, guarantor...).
    virtual void Titulo(TLbTitulo& t, TArquivoRemessa& a) const = 0;
    // "9" and blanks.
    virtual void Trailer(TArquivoRemessa& a) const;

    // --- Return ---

    // The lines that are titles: record type "1".
    virtual bool Detalhe(std::string_view linha, const TArquivoRetorno& r) const;
    // The occurrence code of a detail.
    virtual CampoCnab Ocorrencia() const { return {109, 2, kNum}; }
    // The detail's fields that fill title properties, in reading order.
    virtual std::span<const CampoTitulo> Campos(const TArquivoRetorno& r) const = 0;
    // What the table cannot say (motives, composed fields), after the occurrence and Campos.
    virtual void LerTitulo(const LeitorRegistro&, TLbTitulo&, TArquivoRetorno&) const {}
};

class TLayoutCnab240 : public TLayoutCnab {
public:
    // --- Remittance: one batch. The frame writes positions 1-8 of every record (bank, batch,
    // record type) and calls, in order: CabecalhoArquivo and CabecalhoLote (from position 9),
    // Titulo for each title (its segments through TArquivoRemessa::Segmento), TrailerLote (from
    // 24; the frame writes 9-23 with the batch's record count) and TrailerArquivo (from 30; the
    // frame writes 9-29 with the batch and record counts). ---

    virtual void CabecalhoArquivo(RegistroCnab& r, TArquivoRemessa& a) const = 0;
    virtual void CabecalhoLote(RegistroCnab& r, TArquivoRemessa& a) const = 0;
    virtual void Titulo(TLbTitulo& t, TArquivoRemessa& a) const = 0;
    // Zeros 24-115, blanks 116-240.
    virtual void TrailerLote(RegistroCnab& r, TArquivoRemessa& a) const;
    // Zeros 30-35, blanks 36-240.
    virtual void TrailerArquivo(RegistroCnab& r, TArquivoRemessa& a) const;

    // --- Return: a detail line has "3" at position 8 and its segment letter at 14. A T segment
    // opens a title and the U segment after it completes it; a U before any T is ignored. ---

    // The occurrence code of segment T.
    virtual CampoCnab Ocorrencia() const { return {16, 2, kNum}; }
    virtual std::span<const CampoTitulo> CamposT(const TArquivoRetorno& r) const = 0;
    virtual std::span<const CampoTitulo> CamposU(const TArquivoRetorno& r) const = 0;
    // What the tables cannot say, after each segment's table.
    virtual void LerT(const LeitorRegistro&, TLbTitulo&, TArquivoRetorno&) const {}
    virtual void LerU(const LeitorRegistro&, TLbTitulo&, TArquivoRetorno&) const {}
    // Other segments of the open title (Y...); ignored by default.
    virtual void LerSegmento(char, const LeitorRegistro&, TLbTitulo&, TArquivoRetorno&) const {}
    // True: the line right after a T is its U whatever letter it carries.
    virtual bool UPelaPosicao() const { return false; }
};

}  // namespace lumo
