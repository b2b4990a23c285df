#pragma once

#include <string>

#include "engine/boleto/banco_class.h"

namespace lumo {

// Bank 001 (Banco do Brasil), layout cobBancoDoBrasil. The size and shape of the title number
// depend on the beneficiary's agreement (Cedente.Convenio, trimmed): up to 4 digits, 5 or 6
// digits, 7 digits, and the 17-digit "free number" of 6-digit agreements (portfolios 16 and 18).
class TLbBancoBrasil : public TLbBancoClass {
public:
    explicit TLbBancoBrasil(TLbBanco& banco);

    // Modulus 11 with weights 9..2 from the right over the composite number; the remainder
    // itself is the digit, "X" for 10.
    std::string CalcularDigitoVerificador(TLbTitulo& titulo) override;
    // 17 for a number longer than 10 digits under a 6-digit agreement with portfolio 16 or 18
    // or a 7-digit agreement with portfolio 18; else 7, 5, 5 or 11, 10 by agreement length.
    // Throws EErroLb without an agreement or without a portfolio.
    int CalcularTamMaximoNossoNumero(const std::string& carteira, const std::string& nossoNumero,
                                     const std::string& convenio) override;
    std::string MontarCodigoBarras(TLbTitulo& titulo) override;
    // The composite number, with "-" and the digit except for 7-digit agreements and the
    // 17-digit number.
    std::string MontarCampoNossoNumero(TLbTitulo& titulo) override;
    // "1234-5/123456-7": the account without its leading zeros.
    std::string MontarCampoCodigoCedente(TLbTitulo& titulo) override;
    // Carteira "/" Modalidade when the beneficiary has a modality.
    std::string MontarCampoCarteira(TLbTitulo& titulo) override;

    // Occurrence translations of the layout in force (Boleto().LayoutRemessa).
    std::string TipoOcorrenciaToDescricao(TLbTipoOcorrencia tipo) override;
    TLbTipoOcorrencia CodOcorrenciaToTipo(int codOcorrencia) override;
    std::string TipoOCorrenciaToCod(TLbTipoOcorrencia tipo) override;
    std::string CodMotivoRejeicaoToDescricao(TLbTipoOcorrencia tipo, int codMotivo) override;
    using TLbBancoClass::CodMotivoRejeicaoToDescricao;
    TLbTipoOcorrencia CodOcorrenciaToTipoRemessa(int codOcorrencia) override;
    std::string TipoOcorrenciaToCodRemessa(TLbTipoOcorrencia tipo) override;

    // CNAB 400. An agreement of 7 characters or more writes the type 7 detail with the
    // 17-digit number, a shorter one the type 1 detail with the composite number and its digit;
    // each title writes its detail and a type 5 fine record. Letters a-z are upper-cased.
    // Throws EErroLb for a Carteira that is not a number. Without a protest date after the due
    // date the title's Instrucao1 becomes "07".
    void GerarRegistroHeader400(int numeroRemessa, TListaRegistros& remessa) override;
    void GerarRegistroTransacao400(TLbTitulo& titulo, TListaRegistros& remessa) override;
    void GerarRegistroTrailler400(TListaRegistros& remessa) override;
    // Reads the type 1 (short agreement) or type 7 and 1 (long agreement) details. Throws
    // EErroLb for a file of another bank, a beneficiary that does not match (unless
    // LeCedenteRetorno), a short-agreement motive that is not a number and a title number the
    // agreement does not admit. TamanhoMaximoNossoNum is left at 10.
    void LerRetorno400(TListaRegistros& retorno) override;

    // CNAB 240: file and batch headers, P/Q/R (and S) segments per title, batch and file
    // trailers. The title writer replaces EspecieDoc by its code and a CodigoMora other than
    // "1" and "2" by "3". A title the bank sends (tceBanco) gets an S segment when its Mensagem
    // has two or more lines: the first line already travels in segment R. Throws EErroLb for
    // protest days that do not fit the two-digit field.
    std::string GerarRegistroHeader240(int numeroRemessa) override;
    std::string GerarRegistroTransacao240(TLbTitulo& titulo) override;
    std::string GerarRegistroTrailler240(TListaRegistros& remessa) override;
    // Reads the titles of a CNAB 240 return: a T segment opens a title, the U segment after it
    // completes it. Throws EErroLb for a file of another bank or another beneficiary document.
    void LerRetorno240(TListaRegistros& retorno) override;
    void GerarRetornoSimulado400(TListaRegistros& retorno) override;
    void GerarRetornoSimulado240(TListaRegistros& retorno) override;

    // S segments written since the last CNAB 240 trailer.
    int fQtMsg = 0;

private:
    std::string Convenio() const;
    // The number the check digit covers: agreement + number, or the 17-digit number itself.
    std::string NumeroComposto(const TLbTitulo& titulo) const;
    bool NumeroLivre17(const TLbTitulo& titulo) const;
    // Agreement of 7 characters or more: CNAB 400 type 7 records.
    bool ConvenioLongo() const;
    // The number of a short-agreement CNAB 400 return detail as the title can hold it.
    std::string NossoNumeroRetornoCurto(const TLbTitulo& titulo, const std::string& lido);
    // Segments written in the current CNAB 240 batch (the P of the next title is this + 1).
    int segmento240_ = 0;
};

}  // namespace lumo
