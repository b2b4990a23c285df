/*
 * Maps each collection type to the object that serves its bank. kLayouts pairs a layout's identity
 * with a factory for its own class, and kSemClasse holds identities of layouts served by the base
 * class. Lookups scan kLayouts first and then kSemClasse, so a type listed in both resolves to its
 * class. CriarBancoClass falls back to a plain base object when neither table knows the type.
 */
#include "engine/boleto/registro_bancos.h"

// One include per registered layout.
#include "engine/bancos/bancobrasil/banco_brasil.h"
#include "engine/bancos/bancoob/bancoob.h"
#include "engine/bancos/banestes/banco_banestes.h"
#include "engine/bancos/banrisul/banrisul.h"
#include "engine/bancos/bradesco/banco_bradesco.h"
#include "engine/bancos/caixa/caixa_economica.h"
#include "engine/bancos/caixasicob/caixa_sicob.h"
#include "engine/bancos/hsbc/banco_hsbc.h"
#include "engine/bancos/itau/banco_itau.h"
#include "engine/bancos/mercantil/banco_mercantil.h"
#include "engine/bancos/safra/banco_safra.h"
#include "engine/bancos/safrabradesco/banco_safra_bradesco.h"
#include "engine/bancos/santander/banco_santander.h"
#include "engine/bancos/sicredi/banco_sicredi.h"

namespace lumo {

namespace {

// One line per layout class: its identity and its factory (see registro_bancos.h).
constexpr RegistroLayout kLayouts[] = {
    {&kIdentidadeBancoBrasil, &Fabricar<TLbBancoBrasil>},
    {&kIdentidadeBancoSantander, &Fabricar<TLbBancoSantander>},
    {&kIdentidadeCaixaEconomica, &Fabricar<TLbCaixaEconomica>},
    {&kIdentidadeCaixaEconomicaSICOB, &Fabricar<TLbCaixaEconomicaSICOB>},
    {&kIdentidadeBradesco, &Fabricar<TLbBancoBradesco>},
    {&kIdentidadeItau, &Fabricar<TLbBancoItau>},
    {&kIdentidadeBancoMercantil, &Fabricar<TLbBancoMercantil>},
    {&kIdentidadeBancoSicredi, &Fabricar<TLbBancoSicredi>},
    {&kIdentidadeBancoob, &Fabricar<TLbBancoob>},
    {&kIdentidadeBanrisul, &Fabricar<TLbBanrisul>},
    {&kIdentidadeBancoBanestes, &Fabricar<TLbBancoBanestes>},
    {&kIdentidadeBancoHSBC, &Fabricar<TLbBancoHSBC>},
    {&kIdentidadeBancoSafra, &Fabricar<TLbBancoSafra>},
    {&kIdentidadeBancoSafraBradesco, &Fabricar<TLbBancoSafraBradesco>},
};

// Layouts without a class of their own: the base class carries their identity, so their slips
// show the right bank and their files answer "não implementada".
constexpr IdentidadeLayout kSemClasse[] = {
    {cobCrediSIS, 97, 0, "CrediSIS", 4, 10, 0, 10},
    {cobBancoDoNordeste, 4, 0, "Banco do Nordeste", 4, 10, 0, 10},
    {cobBRB, 70, 0, "BRB", 4, 10, 0, 10},
    {cobBicBanco, 0, 0, "BicBanco", 4, 10, 0, 10},
    {cobBradescoSICOOB, 0, 0, "Bradesco SICOOB", 4, 10, 0, 10},
    {cobBancoCECRED, 85, 0, "CECRED", 4, 10, 0, 10},
    {cobBancoDaAmazonia, 3, 0, "Banco da Amazonia", 4, 10, 0, 10},
    {cobBancoDoBrasilSICOOB, 0, 0, "Banco do Brasil SICOOB", 4, 10, 0, 10},
    {cobUniprime, 99, 0, "Uniprime", 4, 10, 0, 10},
    {cobUnicredRS, 91, 0, "Unicred RS", 4, 10, 0, 10},
    {cobBanese, 47, 0, "Banese", 4, 10, 0, 10},
};

// Linear scan in table order that returns the first row whose identity matches, or null. It
// searches only kLayouts, so a type found only in kSemClasse counts as unregistered for
// LayoutRegistrado.
const RegistroLayout* Procurar(TLbTipoCobranca tipo) {
    for (const auto& r : kLayouts)
        if (r.identidade->tipo == tipo) return &r;
    return nullptr;
}

}  // namespace

// The identity of a registered class wins over kSemClasse, and a type in neither table gives null.
const IdentidadeLayout* IdentidadeDoLayout(TLbTipoCobranca tipo) {
    if (const RegistroLayout* r = Procurar(tipo)) return r->identidade;
    for (const auto& i : kSemClasse)
        if (i.tipo == tipo) return &i;
    return nullptr;
}

bool LayoutRegistrado(TLbTipoCobranca tipo) {
    return Procurar(tipo) != nullptr;
}

// There are three outcomes. The registered factory builds the layout's own class; a kSemClasse
// identity builds the base class carrying that identity; any other value builds the base class
// with its default constructor.
std::unique_ptr<TLbBancoClass> CriarBancoClass(TLbTipoCobranca tipo, TLbBanco& banco) {
    if (const RegistroLayout* r = Procurar(tipo)) return r->fabrica(banco);
    // This repeats the kLayouts scan that has already missed, so only kSemClasse can match here.
    if (const IdentidadeLayout* i = IdentidadeDoLayout(tipo))
        return std::make_unique<TLbBancoClass>(banco, *i);
    return std::make_unique<TLbBancoClass>(banco);
}

}  // namespace lumo
