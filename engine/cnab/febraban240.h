#pragma once

#include "engine/cnab/campo_cnab.h"

// Return segments T and U of the FEBRABAN CNAB 240 layout: the fields that the banks keeping the
// standard positions read alike. A bank that moves a field defines its own instead.
namespace lumo::febraban240 {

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

}  // namespace lumo::febraban240
