#pragma once

#include "engine/boleto/titulo.h"
#include "engine/cnab/arquivo_retorno.h"
#include "engine/cnab/campo_cnab.h"

// Fields of the FEBRABAN CNAB 240 layout that the banks keeping the standard positions read
// alike. A bank that moves a field defines its own instead.
namespace lumo::febraban240 {

// Return file header. The frame reads the date and number of the file from here before the
// bank's reader, which may read its own over them.
constexpr CampoCnab kCabTipoInscricao{18, 1, kAlfa};
constexpr CampoCnab kCabDocumento{19, 14, kAlfa};
constexpr CampoCnab kCabNome{73, 30, kAlfa};
constexpr CampoCnab kCabDataArquivo{144, 8, kData8};
constexpr CampoCnab kCabNumeroArquivo{158, 6, kNum};

constexpr CampoCnab kTCarteira{58, 1, kAlfa};
constexpr CampoCnab kTNumeroDocumento{59, 15, kAlfa};
constexpr CampoCnab kTVencimento{74, 8, kData8};
constexpr CampoCnab kTValorDocumento{82, 15, kValor};
constexpr CampoCnab kTSeuNumero{106, 25, kAlfa};
constexpr CampoCnab kTDespesaCobranca{199, 15, kValor};

constexpr CampoCnab kUMoraJuros{18, 15, kValor};
constexpr CampoCnab kUDesconto{33, 15, kValor};
constexpr CampoCnab kUAbatimento{48, 15, kValor};
constexpr CampoCnab kUIOF{63, 15, kValor};
constexpr CampoCnab kUValorRecebido{78, 15, kValor};
constexpr CampoCnab kUOutrasDespesas{108, 15, kValor};
constexpr CampoCnab kUOutrosCreditos{123, 15, kValor};
constexpr CampoCnab kUDataOcorrencia{138, 8, kData8};
constexpr CampoCnab kUDataCredito{146, 8, kData8};

// Segment U in full, amounts that are not a number read as 0.
inline constexpr CampoTitulo kCamposUValorOuZero[] = {
    {kUMoraJuros, &TLbTitulo::ValorMoraJuros, CampoTitulo::kValorOuZero},
    {kUDesconto, &TLbTitulo::ValorDesconto, CampoTitulo::kValorOuZero},
    {kUAbatimento, &TLbTitulo::ValorAbatimento, CampoTitulo::kValorOuZero},
    {kUIOF, &TLbTitulo::ValorIOF, CampoTitulo::kValorOuZero},
    {kUValorRecebido, &TLbTitulo::ValorRecebido, CampoTitulo::kValorOuZero},
    {kUOutrasDespesas, &TLbTitulo::ValorOutrasDespesas, CampoTitulo::kValorOuZero},
    {kUOutrosCreditos, &TLbTitulo::ValorOutrosCreditos, CampoTitulo::kValorOuZero},
    {kUDataOcorrencia, &TLbTitulo::DataOcorrencia},
    {kUDataCredito, &TLbTitulo::DataCredito},
};

}  // namespace lumo::febraban240
