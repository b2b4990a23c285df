#pragma once

#include "data/catalogo/tabelas_catalogo.h"

namespace lumo {

// One value per database alias of the suite.
enum TDiretorios : int {
    tdCADASTRO,
    tdCARTAOP,
    tdCHEQREC,
    tdCOBRANCA,
    tdCOMPRAS,
    tdCONSIGNA,
    tdCTACOR,
    tdCTAPAG,
    tdCTAREC,
    tdCURTUME,
    tdESTOQUE,
    tdEXPORTA,
    tdFACCAO,
    tdFUNDICAO,
    tdICMS_IPI,
    tdOS,
    tdPRODUCAO,
    tdVENDAS,
};
inline constexpr int QuantidadeDiretorios = tdVENDAS + 1;

// One value per table: ttb + prefix + table (ttbREC_DUPLIC). Only the names reach SQL texts
// and class names; nothing stores the ordinal.
enum TTabelas : int {
#define LUMO_ENUM_TABELA(P, T) ttb##P##_##T,
    LUMO_TABELAS_CATALOGO(LUMO_ENUM_TABELA)
#undef LUMO_ENUM_TABELA
};
#define LUMO_CONTA_TABELA(P, T) +1
inline constexpr int QuantidadeTabelas = 0 LUMO_TABELAS_CATALOGO(LUMO_CONTA_TABELA);
#undef LUMO_CONTA_TABELA

// The shorter alias enumeration of the older utility classes; a value's name is its alias.
enum class TPathDirBDE : int {
    N_CADASTRO,
    N_VENDAS,
    N_ESTOQUE,
    N_CTACOR,
    N_CTAREC,
    N_CTAPAG,
    N_CHEQREC,
    N_COMPRAS,
};
inline constexpr int QuantidadePathDirBDE = static_cast<int>(TPathDirBDE::N_COMPRAS) + 1;

}  // namespace lumo
