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

// One line per layout class (see registro_bancos.h).
constexpr RegistroLayout kLayouts[] = {
    {cobNenhum, &Fabricar<TLbBancoClass>},
    {cobBancoDoBrasil, &Fabricar<TLbBancoBrasil>},
    {cobSantander, &Fabricar<TLbBancoSantander>},
    {cobCaixaEconomica, &Fabricar<TLbCaixaEconomica>},
    {cobCaixaSicob, &Fabricar<TLbCaixaEconomicaSICOB>},
    {cobBradesco, &Fabricar<TLbBancoBradesco>},
    {cobItau, &Fabricar<TLbBancoItau>},
    {cobBancoMercantil, &Fabricar<TLbBancoMercantil>},
    {cobSicred, &Fabricar<TLbBancoSicredi>},
    {cobBancoob, &Fabricar<TLbBancoob>},
    {cobBanrisul, &Fabricar<TLbBanrisul>},
    {cobBanestes, &Fabricar<TLbBancoBanestes>},
    {cobHSBC, &Fabricar<TLbBancoHSBC>},
    {cobBancoSafra, &Fabricar<TLbBancoSafra>},
    {cobSafraBradesco, &Fabricar<TLbBancoSafraBradesco>},
};

// Code, check digit, name and sizes of every layout, for the fallback object.
// Sizes: agency / account / portfolio / maximum title number.
constexpr IdentidadeLayout kIdentidades[] = {
    {cobBancoDoBrasil, 1, 9, "Banco do Brasil", 4, 12, 2, 10, "123", nullptr, 0, 0, 0},
    {cobSantander, 33, 7, "Santander", 4, 11, 3, 12, nullptr, nullptr, 0, 0, 0},
    {cobCaixaEconomica, 104, 0, "Caixa Economica Federal", 5, 10, 2, 15, nullptr, nullptr, 0, 50,
     30},
    {cobCaixaSicob, 104, 0, "Caixa Economica Federal", 5, 8, 0, 10, nullptr, nullptr, 0, 0, 0},
    {cobBradesco, 237, 2, "Bradesco", 4, 7, 2, 11, nullptr, nullptr, 0, 0, 0},
    {cobItau, 341, 7, "Banco Itau", 4, 5, 3, 8, nullptr, nullptr, 0, 0, 0},
    {cobBancoMercantil, 389, 1, "Banco Mercantil", 4, 10, 2, 6, nullptr, nullptr, 0, 0, 0},
    {cobSicred, 748, 10, "Sicredi", 4, 5, 1, 8, "AB", "23456789", 0, 0, 0},
    {cobBancoob, 756, 0, "SICOOB", 4, 12, 1, 7, "012", nullptr, 0, 81, 40},
    {cobBanrisul, 41, 8, "Banrisul", 4, 7, 1, 8, "01", nullptr, 0, 0, 0},
    {cobCrediSIS, 97, 0, "CrediSIS", 4, 10, 0, 10, nullptr, nullptr, 0, 0, 0},
    {cobBanestes, 21, 3, "Banestes", 3, 11, 2, 8, nullptr, nullptr, 0, 0, 0},
    {cobHSBC, 399, 9, "HSBC", 4, 5, 3, 13, nullptr, nullptr, 0, 0, 0},
    {cobBancoDoNordeste, 4, 0, "Banco do Nordeste", 4, 10, 0, 10, nullptr, nullptr, 0, 0, 0},
    {cobBRB, 70, 0, "BRB", 4, 10, 0, 10, nullptr, nullptr, 0, 0, 0},
    {cobBicBanco, 0, 0, "BicBanco", 4, 10, 0, 10, nullptr, nullptr, 0, 0, 0},
    {cobBradescoSICOOB, 0, 0, "Bradesco SICOOB", 4, 10, 0, 10, nullptr, nullptr, 0, 0, 0},
    {cobBancoSafra, 422, 7, "Banco Safra", 5, 8, 2, 9, nullptr, nullptr, 0, 0, 0},
    {cobSafraBradesco, 422, 2, "Banco Safra", 4, 7, 2, 9, nullptr, nullptr, 237, 0, 0},
    {cobBancoCECRED, 85, 0, "CECRED", 4, 10, 0, 10, nullptr, nullptr, 0, 0, 0},
    {cobBancoDaAmazonia, 3, 0, "Banco da Amazonia", 4, 10, 0, 10, nullptr, nullptr, 0, 0, 0},
    {cobBancoDoBrasilSICOOB, 0, 0, "Banco do Brasil SICOOB", 4, 10, 0, 10, nullptr, nullptr, 0, 0,
     0},
    {cobUniprime, 99, 0, "Uniprime", 4, 10, 0, 10, nullptr, nullptr, 0, 0, 0},
    {cobUnicredRS, 91, 0, "Unicred RS", 4, 10, 0, 10, nullptr, nullptr, 0, 0, 0},
    {cobBanese, 47, 0, "Banese", 4, 10, 0, 10, nullptr, nullptr, 0, 0, 0},
};

const RegistroLayout* Procurar(TLbTipoCobranca tipo) {
    for (const auto& r : kLayouts)
        if (r.tipo == tipo) return &r;
    return nullptr;
}

}  // namespace

const IdentidadeLayout* IdentidadeDoLayout(TLbTipoCobranca tipo) {
    for (const auto& i : kIdentidades)
        if (i.tipo == tipo) return &i;
    return nullptr;
}

bool LayoutRegistrado(TLbTipoCobranca tipo) {
    return tipo != cobNenhum && Procurar(tipo);
}

std::unique_ptr<TLbBancoClass> CriarBancoClass(TLbTipoCobranca tipo, TLbBanco& banco) {
    if (const RegistroLayout* r = Procurar(tipo)) return r->fabrica(banco);
    auto b = std::make_unique<TLbBancoClass>(banco);
    if (const IdentidadeLayout* i = IdentidadeDoLayout(tipo)) {
        b->Numero = i->numero;
        b->Digito = i->digito;
        b->Nome = i->nome;
        b->TamanhoAgencia = i->tamanhoAgencia;
        b->TamanhoConta = i->tamanhoConta;
        b->TamanhoCarteira = i->tamanhoCarteira;
        b->TamanhoMaximoNossoNum = i->tamanhoMaximoNossoNum;
        if (i->codigosMoraAceitos) b->CodigosMoraAceitos = i->codigosMoraAceitos;
        if (i->codigosGeracaoAceitos) b->CodigosGeracaoAceitos = i->codigosGeracaoAceitos;
        b->NumeroCorrespondente = i->numeroCorrespondente;
        b->LayoutVersaoArquivo = i->layoutVersaoArquivo;
        b->LayoutVersaoLote = i->layoutVersaoLote;
    }
    return b;
}

}  // namespace lumo
