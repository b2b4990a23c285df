/*
 * Builds, once per program, a case-insensitive registry that maps model class names to their
 * InfoClasse descriptions. Each described table with a class gets a static Info() whose property
 * entries pair a name and type with getter and setter lambdas that cast the base object back to
 * the concrete class. Classes() then walks the table catalogue and registers every named table,
 * using the described Info() or a property-less fallback. The RegistroClasses functions read that
 * shared registry to look up classes, create objects and list names.
 */
#include "data/modelos/modelos.h"

#include <QHash>
#include <deque>

#include "data/catalogo/systable.h"

namespace lumo {

// Kind letters map to property types. Each one must agree with LUMO_TIPO_CPP_<kind> in the header,
// because the setter reads the value with std::get of that C++ type, which throws
// std::bad_variant_access on any other alternative.
#define LUMO_TIPO_PROP_A TipoPropriedade::String
#define LUMO_TIPO_PROP_M TipoPropriedade::String
#define LUMO_TIPO_PROP_D TipoPropriedade::DateTime
#define LUMO_TIPO_PROP_MO TipoPropriedade::Currency
#define LUMO_TIPO_PROP_N TipoPropriedade::Currency
#define LUMO_TIPO_PROP_S TipoPropriedade::Integer
#define LUMO_TIPO_PROP_I TipoPropriedade::Integer

// Inside Info() of class `Classe`: one property entry per column with a property.
#define LUMO_INFO_PROP_P(ID, NOME, K)                                                        \
    info.propriedades.push_back(                                                             \
        InfoPropriedade{QStringLiteral(#ID), LUMO_TIPO_PROP_##K,                             \
                        TCampoModel{QStringLiteral(NOME), QStringLiteral(NOME), false},      \
                        [](const TClasseBase& o) -> ValorPropriedade {                       \
                            return static_cast<const Classe&>(o).ID();                       \
                        },                                                                   \
                        [](TClasseBase& o, const ValorPropriedade& v) {                      \
                            static_cast<Classe&>(o).Set##ID(std::get<LUMO_TIPO_CPP_##K>(v)); \
                        }});
// Columns flagged X get no entry, so they cannot be read or written by property name.
#define LUMO_INFO_PROP_X(ID, NOME, K)
// Picks the expansion by token-pasting the PROP flag. TAM is ignored here.
#define LUMO_INFO_PROP(ID, NOME, K, TAM, PROP) LUMO_INFO_PROP_##PROP(ID, NOME, K)

// The function-local static builds the description on the first call only, so every caller shares
// one InfoClasse. Property entries are pushed in the order the column list macro expands them.
#define LUMO_DEFINE_INFO_CLASSE(PFX, TAB)                                        \
    const InfoClasse& T##PFX##_##TAB::Info() {                                   \
        using Classe = T##PFX##_##TAB;                                           \
        static const InfoClasse instancia = [] {                                 \
            InfoClasse info;                                                     \
            info.nome = QStringLiteral("T" #PFX "_" #TAB);                       \
            info.criar = [](const InfoClasse&) -> std::unique_ptr<TClasseBase> { \
                return std::make_unique<Classe>();                               \
            };                                                                   \
            LUMO_COLUNAS_##PFX##_##TAB(LUMO_INFO_PROP) return info;              \
        }();                                                                     \
        return instancia;                                                        \
    }
// Tables without a class get no Info(). If the catalogue names them, Classes() gives them a
// property-less fallback.
#define LUMO_DEFINE_INFO_SEMCLASSE(PFX, TAB)
#define LUMO_DEFINE_INFO(PFX, TAB, CLASSE) LUMO_DEFINE_INFO_##CLASSE(PFX, TAB)

LUMO_TABELAS_DESCRITAS(LUMO_DEFINE_INFO)

namespace {

// The model class of a catalogued table whose columns this application does not describe: it
// is registered under its name and has no properties.
class TModeloSemLayout final : public TClasseBase {
public:
    // Holds a reference, not a copy. The fallback descriptions live in the static registry, so
    // they outlive every object.
    explicit TModeloSemLayout(const InfoClasse& info) : info_(info) {}
    const InfoClasse& ClassInfo() const override { return info_; }

private:
    const InfoClasse& info_;
};

// semLayout is a deque because push_back keeps references to existing elements valid. porNome
// stores pointers into it, and a vector could reallocate and leave them dangling.
struct Registro {
    QHash<QString, const InfoClasse*> porNome;  // upper-case name -> class
    QStringList nomes;                          // in catalogue order
    std::deque<InfoClasse> semLayout;
};

const Registro& Classes() {
    static const Registro registro = [] {
        Registro r;
#define LUMO_REGISTRA_CLASSE(PFX, TAB) {&T##PFX##_##TAB::Info()},
#define LUMO_REGISTRA_SEMCLASSE(PFX, TAB)
#define LUMO_REGISTRA(PFX, TAB, CLASSE) LUMO_REGISTRA_##CLASSE(PFX, TAB)
        const std::vector<const InfoClasse*> descritas = {LUMO_TABELAS_DESCRITAS(LUMO_REGISTRA)};
#undef LUMO_REGISTRA
#undef LUMO_REGISTRA_SEMCLASSE
#undef LUMO_REGISTRA_CLASSE
        QHash<QString, const InfoClasse*> descritasPorNome;
        for (const InfoClasse* info : descritas)
            descritasPorNome.insert(info->nome, info);
        // Described classes are matched by exact name, while porNome keys are upper-cased. A
        // described class that no catalogue entry names is never registered.
        for (int i = 0; i < QuantidadeTabelas; ++i) {
            const QString nome = NomeClasseModelo(static_cast<TTabelas>(i));
            // An empty name marks a catalogue table with no model class.
            if (nome.isEmpty()) continue;
            const InfoClasse* info = descritasPorNome.value(nome);
            if (!info) {
                InfoClasse vazia;
                vazia.nome = nome;
                vazia.criar = [](const InfoClasse& c) -> std::unique_ptr<TClasseBase> {
                    return std::make_unique<TModeloSemLayout>(c);
                };
                r.semLayout.push_back(std::move(vazia));
                info = &r.semLayout.back();
            }
            // If two tables give names equal apart from case, insert keeps the later one, while
            // nomes lists both.
            r.porNome.insert(nome.toUpper(), info);
            r.nomes.append(nome);
        }
        return r;
    }();
    return registro;
}

}  // namespace

namespace RegistroClasses {

const InfoClasse* GetClass(const QString& nomeClasse) {
    // Upper-casing the key makes the lookup ignore case, e.g. "tabc_x" finds the entry stored
    // under "TABC_X". Unknown names return nullptr.
    return Classes().porNome.value(nomeClasse.toUpper(), nullptr);
}

const InfoClasse& FindClass(const QString& nomeClasse) {
    const InfoClasse* info = GetClass(nomeClasse);
    if (!info) throw ErroClasseNaoEncontrada(nomeClasse);
    return *info;
}

std::unique_ptr<TClasseBase> CriaObjeto(const QString& nomeClasse) {
    const InfoClasse& info = FindClass(nomeClasse);
    // The factory receives its own description so the fallback class can keep a reference to it.
    return info.criar(info);
}

QStringList ClassesRegistradas() {
    // Returns a copy of the names in their catalogue spelling and order.
    return Classes().nomes;
}

}  // namespace RegistroClasses

}  // namespace lumo
