/*
 * Declares, for each table that the layouts mark as having a class, a final model class derived
 * from TClasseBase. Its shared description is returned by the static Info(), which modelos.cpp
 * defines. Columns flagged P become typed fields with accessors, and columns flagged X add
 * nothing.
 */
#pragma once

#include "data/modelos/classe_base.h"
#include "data/modelos/layouts.h"

// Model classes T<PREFIX>_<TABLE> expanded from the layouts: per column with a property, a
// private field F<Name>, a getter <Name>() and a setter Set<Name>(), in column order.

#define LUMO_TIPO_CPP_A QString
// Must stay in step with LUMO_TIPO_PROP_<kind> in modelos.cpp, or the generated setters will
// request the wrong variant alternative.
#define LUMO_TIPO_CPP_M QString
#define LUMO_TIPO_CPP_D ::lumo::TDateTime
#define LUMO_TIPO_CPP_MO ::lumo::Decimal4
#define LUMO_TIPO_CPP_N ::lumo::Decimal4
#define LUMO_TIPO_CPP_S qint32
#define LUMO_TIPO_CPP_I qint32

// Every expansion opens with public: and closes with private:, so accessors stay public and fields
// private whatever follows. The field starts value-initialised through {}.
#define LUMO_MEMBRO_P(ID, K)                       \
public:                                            \
    const LUMO_TIPO_CPP_##K& ID() const {          \
        return F##ID;                              \
    }                                              \
    void Set##ID(const LUMO_TIPO_CPP_##K& valor) { \
        F##ID = valor;                             \
    }                                              \
                                                   \
private:                                           \
    LUMO_TIPO_CPP_##K F##ID{};
#define LUMO_MEMBRO_X(ID, K)
#define LUMO_MEMBRO(ID, NOME, K, TAM, PROP) LUMO_MEMBRO_##PROP(ID, K)

// ClassInfo() forwards to the static Info(), so all instances of a class report one shared
// description.
#define LUMO_DECLARA_MODELO_CLASSE(PFX, TAB)                            \
    class T##PFX##_##TAB final : public TClasseBase {                   \
    public:                                                             \
        static const InfoClasse& Info();                                \
        const InfoClasse& ClassInfo() const override { return Info(); } \
        LUMO_COLUNAS_##PFX##_##TAB(LUMO_MEMBRO)                         \
    };
#define LUMO_DECLARA_MODELO_SEMCLASSE(PFX, TAB)
#define LUMO_DECLARA_MODELO(PFX, TAB, CLASSE) LUMO_DECLARA_MODELO_##CLASSE(PFX, TAB)

namespace lumo {

LUMO_TABELAS_DESCRITAS(LUMO_DECLARA_MODELO)

}  // namespace lumo
