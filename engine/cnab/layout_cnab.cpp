/*
 * Holds the steps the CNAB layouts share: the base checks the assignor read from a return file
 * with the bank, copies it into the boleto when asked, and words the refusal of another bank's
 * file, while the 400 and 240 layouts fill their trailers.
 */
#include "engine/cnab/layout_cnab.h"

#include "engine/boleto/banco_class.h"
#include "engine/boleto/boleto.h"

namespace lumo {

void TLayoutCnab::ConferirCedente(TArquivoRetorno& r) const {
    const TCedenteRetorno& c = r.Cedente;
    r.Banco().ValidarDadosRetorno(c.AgenciaConferida, c.ContaConferida, c.DocumentoConferido,
                                  c.ValidaCodCedente);
}

void TLayoutCnab::CopiarCedente(TArquivoRetorno& r) const {
    if (r.Boleto().LeCedenteRetorno) r.Cedente.CopiarPara(r.Boleto().Cedente);
}

std::string TLayoutCnab::MensagemOutroBanco(const TArquivoRetorno& r) const {
    return r.Boleto().NomeArqRetorno + "não é um arquivo de retorno do " + r.Banco().Nome;
}

// Type 9, then blanks through position 394.
void TLayoutCnab400::Trailer(TArquivoRemessa& a) const {
    a.Registro({{1, 1, kNum, 9}, {2, 393, kBrancos}});
}

bool TLayoutCnab400::Detalhe(std::string_view linha, const TArquivoRetorno&) const {
    return linha.front() == '1';
}

// Zeros at 24–115, blanks at 116–240, so the record ends at 240.
void TLayoutCnab240::TrailerLote(RegistroCnab& r, TArquivoRemessa&) const {
    r.Escrever({{24, 92, kZeros}, {116, 125, kBrancos}});
}

// Zeros at 30–35, blanks at 36–240.
void TLayoutCnab240::TrailerArquivo(RegistroCnab& r, TArquivoRemessa&) const {
    r.Escrever({{30, 6, kZeros}, {36, 205, kBrancos}});
}

}  // namespace lumo
