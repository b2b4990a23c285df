/*
 * Defines the engine's enumerations and, for TLbTipoCobranca, a count and a parallel table of
 * display names indexed by ordinal.
 */
#pragma once

// Enumerations of the engine. Their order is significant: ordinals are stored in the
// configuration tables (TLbTipoCobranca per beneficiary) and compared by the layouts.

namespace lumo {

// An int-based enum whose ordinal is the index into kTipoCobrancaDescricao. cobNenhum, at 0, is
// the value CriarBancoClass answers with the plain base class.
enum TLbTipoCobranca : int {
    cobNenhum,
    cobBancoDoBrasil,
    cobSantander,
    cobCaixaEconomica,
    cobCaixaSicob,
    cobBradesco,
    cobItau,
    cobBancoMercantil,
    cobSicred,
    cobBancoob,
    cobBanrisul,
    cobCrediSIS,
    cobBanestes,
    cobHSBC,
    cobBancoDoNordeste,
    cobBRB,
    cobBicBanco,
    cobBradescoSICOOB,
    cobBancoSafra,
    cobSafraBradesco,
    cobBancoCECRED,
    cobBancoDaAmazonia,
    cobBancoDoBrasilSICOOB,
    cobUniprime,
    cobUnicredRS,
    cobBanese,
};
// Must equal the number of TLbTipoCobranca values: cobBanese is 25, so 26. The name table is sized
// by it, so an added value needs both a larger count and a name at the same position.
inline constexpr int kTipoCobrancaCount = 26;

// The selector's description, the value's name without its prefix ("BancoDoBrasil").
inline constexpr const char* kTipoCobrancaDescricao[kTipoCobrancaCount] = {
    "Nenhum",
    "BancoDoBrasil",
    "Santander",
    "CaixaEconomica",
    "CaixaSicob",
    "Bradesco",
    "Itau",
    "BancoMercantil",
    "Sicred",
    "Bancoob",
    "Banrisul",
    "CrediSIS",
    "Banestes",
    "HSBC",
    "BancoDoNordeste",
    "BRB",
    "BicBanco",
    "BradescoSICOOB",
    "BancoSafra",
    "SafraBradesco",
    "BancoCECRED",
    "BancoDaAmazonia",
    "BancoDoBrasilSICOOB",
    "Uniprime",
    "UnicredRS",
    "Banese",
};

enum TLbLayoutRemessa : int { c400, c240 };

enum TLbTipoDesconto : int {
    tdNaoConcederDesconto,
    tdValorFixoAteDataInformada,
    tdPercentualAteDataInformada,
    tdValorAntecipacaoDiaCorrido,
    tdValorAntecipacaoDiaUtil,
    tdPercentualSobreValorNominalDiaCorrido,
    tdPercentualSobreValorNominalDiaUtil,
    tdCancelamentoDesconto,
};

enum TLbResponEmissao : int { tbCliEmite, tbBancoEmite, tbBancoReemite, tbBancoNaoReemite };
enum TLbCaracTitulo : int { tcSimples, tcVinculada, tcCaucionada, tcDescontada, tcVendor };
// pOutras lies outside the beneficiary's range. TLbCedente::SetCNPJCPF validates any value other
// than pJuridica as a CPF.
enum TLbPessoa : int { pFisica, pJuridica, pOutras };
// The beneficiary is always a person or a company: the sub-range pFisica..pJuridica.
using TLbPessoaCedente = TLbPessoa;
enum TLbAceiteTitulo : int { atSim, atNao };
// Whether protest days are calendar or working days; TLbTitulo recomputes its protest fields
// whenever this changes.
enum TLbTipoDiasIntrucao : int { diCorridos, diUteis };
enum TLbTipoImpressao : int { tipCarne, tipNormal };
enum TLbTipoCarteira : int { tctSimples, tctRegistrada, tctEletronica };
enum TLbCarteiraEnvio : int { tceCedente, tceBanco };
enum TLbCodigoDesconto : int { cdSemDesconto, cdValorFixo };
enum TLbCodigoJuros : int { cjValorDia, cjTaxaMensal, cjIsento };
enum TLbCodigoMulta : int { cmValorFixo, cmPercentual };
enum TLbCodigoNegativacao : int {
    cnNenhum,
    cnProtestarCorrido,
    cnProtestarUteis,
    cnNaoProtestar,
    cnNegativar,
    cnNaoNegativar,
};
// lCarne is the booklet layout under which TLbTitulo checks the instalment against the total.
enum TLbBolLayOut : int { lPadrao, lCarne, lFatura, lPadraoEntrega, lReciboTopo, lPadraoEntrega2 };
// Read from the printer's Filtro; GerarPDF and GerarHTML switch it to fiPDF and fiHTML while they
// run.
enum TLbBoletoFCFiltro : int { fiNenhum, fiPDF, fiHTML, fiJPG };

}  // namespace lumo
