#pragma once

#include <string>

#include "engine/boleto/banco_class.h"
#include "engine/core/currency.h"

namespace lumo {

// Bank 341 (Itaú), layout cobItau: title number with its DAC, barcode free field, CNAB 400
// remittance (records 0, 1, 2, 5, 61/62, 9) and return, CNAB 240 remittance (one batch of
// P/Q/R segments) and return (T/U segments).
class TLbBancoItau : public TLbBancoClass {
public:
    explicit TLbBancoItau(TLbBanco& banco);

    // One digit, modulus 10 (weights 2, 1 from the right) over Carteira + number for the
    // portfolios that carry no branch and account, else over branch + account + Carteira +
    // number.
    std::string CalcularDigitoVerificador(TLbTitulo& titulo) override;
    // Throws EErroLb when the free field cannot have 25 digits (a portfolio or account that is
    // not numeric or too long) or the value does not fit the barcode.
    std::string MontarCodigoBarras(TLbTitulo& titulo) override;
    // "109/12345678-5".
    std::string MontarCampoNossoNumero(TLbTitulo& titulo) override;
    // "0057/12345-6".
    std::string MontarCampoCodigoCedente(TLbTitulo& titulo) override;

    // Occurrence translations of the layout in force (Boleto().LayoutRemessa).
    std::string TipoOcorrenciaToDescricao(TLbTipoOcorrencia tipo) override;
    TLbTipoOcorrencia CodOcorrenciaToTipo(int codOcorrencia) override;
    std::string TipoOCorrenciaToCod(TLbTipoOcorrencia tipo) override;
    std::string CodMotivoRejeicaoToDescricao(TLbTipoOcorrencia tipo, int codMotivo) override;
    // The bank's motives are numeric: a text code is described by its number.
    std::string CodMotivoRejeicaoToDescricao(TLbTipoOcorrencia tipo,
                                             const std::string& codMotivo) override;
    TLbTipoOcorrencia CodOcorrenciaToTipoRemessa(int codOcorrencia) override;
    std::string TipoOcorrenciaToCodRemessa(TLbTipoOcorrencia tipo) override;

    // CNAB 400. Letters a-z of every record are upper-cased; a title writes either the type 1
    // detail (with type 2 fine and type 5 guarantor records when it has them) or, for the
    // portfolios 102, 103, 107, 172, 173 and 196, the "61" detail and its "62" message record.
    // Throws EErroLb for protest days that do not fit the two-digit field.
    void GerarRegistroHeader400(int numeroRemessa, TListaRegistros& remessa) override;
    void GerarRegistroTransacao400(TLbTitulo& titulo, TListaRegistros& remessa) override;
    void GerarRegistroTrailler400(TListaRegistros& remessa) override;
    // Reads the titles of a CNAB 400 return (detail records of type 1). Throws EErroLb for a
    // file of another bank, a beneficiary that does not match (unless LeCedenteRetorno) and
    // a numeric field that is not a number.
    void LerRetorno400(TListaRegistros& retorno) override;

    // CNAB 240: file header + batch header, P/Q(/R) segments per title, batch trailer + file
    // trailer, records joined by "\r\n". The segments are counted between header and trailer.
    std::string GerarRegistroHeader240(int numeroRemessa) override;
    std::string GerarRegistroTransacao240(TLbTitulo& titulo) override;
    std::string GerarRegistroTrailler240(TListaRegistros& remessa) override;
    // Reads the titles of a CNAB 240 return: a T segment opens a title, the U segment after it
    // completes it.
    void LerRetorno240(TListaRegistros& retorno) override;
    void GerarRetornoSimulado400(TListaRegistros& retorno) override;
    void GerarRetornoSimulado240(TListaRegistros& retorno) override;

    // CNAB 240 batch state, reset by GerarRegistroTrailler240.
    Currency fValorTotalDocs;
    std::string fTipoOcorrenciaRemessa;
    int fQtRegLote = 0;

private:
    void EscreverDetalhe400(TLbTitulo& titulo, TListaRegistros& remessa);
    void EscreverDetalhe61(TLbTitulo& titulo, TListaRegistros& remessa);

    // Digits of a beneficiary text, recomputed only when the text changes: the same three
    // texts go into every record of a file.
    class Digitos {
    public:
        const std::string& De(const std::string& texto);

    private:
        std::string fonte_;
        std::string digitos_;
    };
    Digitos cnpjCedente_;
    Digitos agenciaCedente_;
    Digitos contaCedente_;

    // Scratch texts reused from title to title, so writing a record allocates no field.
    std::string endereco_;
    std::string enderecoAvalista_;
};

}  // namespace lumo
