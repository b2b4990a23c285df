#pragma once

#include <span>
#include <string>

#include "engine/boleto/banco_class.h"
#include "engine/boleto/identidade_banco.h"

namespace lumo {

inline constexpr IdentidadeLayout kIdentidadeBradesco{cobBradesco, 237, 2, "Bradesco", 4, 7, 2, 11};

// Bank 237 (Bradesco), layout cobBradesco: 11-digit title number under a 2-digit portfolio;
// CNAB 400 (records 0, 1, 2, 9; bradesco_cnab400.cpp) and CNAB 240 (one batch of P/Q/R
// segments, T/U on return; bradesco_cnab240.cpp) through the frame of engine/cnab.
class TLbBancoBradesco : public TLbBancoClass {
public:
    explicit TLbBancoBradesco(TLbBanco& banco) : TLbBancoClass(banco, kIdentidadeBradesco) {}

    // Modulus 11, weights 2..7 from the right, over Carteira + number; remainder 1 gives "P".
    std::string CalcularDigitoVerificador(TLbTitulo& titulo) override;
    // Free field branch (4) + Carteira (2) + number (11) + last 7 of the account + "0".
    std::string MontarCodigoBarras(TLbTitulo& titulo) override;
    // "09/00000012345-P".
    std::string MontarCampoNossoNumero(TLbTitulo& titulo) override;
    // Agencia "-" AgenciaDigito "/" Conta "-" ContaDigito.
    std::string MontarCampoCodigoCedente(TLbTitulo& titulo) override;

    const ocorrencias::OcorrenciasBanco* Ocorrencias() const override;
    const TLayoutCnab400* Cnab400() const override;
    const TLayoutCnab240* Cnab240() const override;
    // A return as the bank would send it, with the positions its layouts read.
    void GerarRetornoSimulado400(TListaRegistros& retorno) override;
    void GerarRetornoSimulado240(TListaRegistros& retorno) override;
};

class CampoTitulo;
class LeitorRegistro;
class TArquivoRetorno;

namespace bradesco {
const TLayoutCnab400& Layout400();
// The motives of a CNAB 400 return detail (occurrence at 109): the protest letter at 295 for
// occurrence 19, else the five codes at 319-328, the first always listed ("Sem Motivo" for 00
// where the occurrence has no text for it). Bank 399 sends the same detail and writes blanks
// for no motive (`brancoEZero`); a code that is not a number refuses the line.
void LerMotivos400(const LeitorRegistro& l, TLbTitulo& t, TArquivoRetorno& r, bool brancoEZero);
// The return detail's fields other than the title number and portfolio: your number (38),
// document number (117), dates of the occurrence (111), due date (147) and credit (296), and
// the amounts from 153 to 292. Bank 422's files through this bank carry them alike.
std::span<const CampoTitulo> CamposDetalhe400();
const TLayoutCnab240& Layout240();
}  // namespace bradesco

}  // namespace lumo
