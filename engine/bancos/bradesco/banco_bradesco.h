#pragma once

#include <string>

#include "engine/boleto/banco_class.h"

namespace lumo {

// Bank 237 (Bradesco), layout cobBradesco: 11-digit title number under a 2-digit portfolio.
class TLbBancoBradesco : public TLbBancoClass {
public:
    explicit TLbBancoBradesco(TLbBanco& banco);

    // Modulus 11, weights 2..7 from the right, over Carteira + number; remainder 1 gives "P".
    std::string CalcularDigitoVerificador(TLbTitulo& titulo) override;
    // Free field branch (4) + Carteira (2) + number (11) + last 7 of the account + "0".
    std::string MontarCodigoBarras(TLbTitulo& titulo) override;
    // "09/00000012345-P".
    std::string MontarCampoNossoNumero(TLbTitulo& titulo) override;
    // Agencia "-" AgenciaDigito "/" Conta "-" ContaDigito.
    std::string MontarCampoCodigoCedente(TLbTitulo& titulo) override;

    // Occurrence translations of the layout in force (Boleto().LayoutRemessa).
    std::string TipoOcorrenciaToDescricao(TLbTipoOcorrencia tipo) override;
    TLbTipoOcorrencia CodOcorrenciaToTipo(int codOcorrencia) override;
    std::string TipoOCorrenciaToCod(TLbTipoOcorrencia tipo) override;
    std::string CodMotivoRejeicaoToDescricao(TLbTipoOcorrencia tipo, int codMotivo) override;
    using TLbBancoClass::CodMotivoRejeicaoToDescricao;
    TLbTipoOcorrencia CodOcorrenciaToTipoRemessa(int codOcorrencia) override;

    // CNAB 400: header, one type 1 record per title (followed by a type 2 record when the
    // message has two lines or more), trailer. Letters a-z are upper-cased; sequence numbers
    // follow the remittance list.
    void GerarRegistroHeader400(int numeroRemessa, TListaRegistros& remessa) override;
    void GerarRegistroTransacao400(TLbTitulo& titulo, TListaRegistros& remessa) override;
    void GerarRegistroTrailler400(TListaRegistros& remessa) override;
    // Reads the type 1 details of a CNAB 400 return. Throws EErroLb for a file of another
    // bank, a beneficiary or company code that does not match (unless LeCedenteRetorno) and a
    // motive pair that is not a number.
    void LerRetorno400(TListaRegistros& retorno) override;

    // CNAB 240: one batch; file + batch header, P/Q/R segments per title, batch + file
    // trailer, records joined by "\r\n". Segment numbers come from the title's place in
    // ListadeBoletos and the trailer counts from the remittance list, so nothing is kept.
    std::string GerarRegistroHeader240(int numeroRemessa) override;
    std::string GerarRegistroTransacao240(TLbTitulo& titulo) override;
    std::string GerarRegistroTrailler240(TListaRegistros& remessa) override;
    // Reads a CNAB 240 return: a T segment opens a title, the U segment after it completes it.
    void LerRetorno240(TListaRegistros& retorno) override;
    void GerarRetornoSimulado400(TListaRegistros& retorno) override;
    void GerarRetornoSimulado240(TListaRegistros& retorno) override;
};

}  // namespace lumo
