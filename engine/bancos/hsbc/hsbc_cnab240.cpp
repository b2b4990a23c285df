// Bank 399, CNAB 240: the return only (T and U segments); the bank takes no CNAB 240
// remittance.

#include "engine/bancos/hsbc/banco_hsbc.h"
#include "engine/boleto/boleto.h"
#include "engine/cnab/febraban240.h"
#include "engine/cnab/layout_cnab.h"
#include "engine/core/texto.h"

namespace lumo::hsbc {

namespace {

using namespace febraban240;

// File header.
constexpr CampoCnab kCabAgencia{53, 5, kAlfa};
constexpr CampoCnab kCabConta{59, 12, kAlfa};
constexpr CampoCnab kCabContaDigito{71, 1, kAlfa};

// Batch header.
constexpr CampoCnab kLoteTipoInscricao{18, 1, kNum};
constexpr CampoCnab kLoteCnpj{20, 14, kAlfa};
// Starts three positions into the CNPJ's 14, so a CPF is read as their last 11.
constexpr CampoCnab kLoteCpf{23, 11, kAlfa};
constexpr CampoCnab kLoteDataCredito{200, 8, kData8};
// The first six of the eight date positions are read as a number. Zero means there is no credit
// date, and DataCreditoLanc is then left untouched.
constexpr CampoCnab kLoteDataCreditoDiaMesAno{200, 6, kNum};

// Segment T.
constexpr CampoCnab kTNossoNumero{38, 13, kAlfa};
constexpr CampoCnab kTBancoPagador{97, 3, kNum};
constexpr CampoCnab kTAgenciaPagadora{100, 5, kAlfa};
constexpr CampoCnab kTCodigoLiquidacao{214, 10, kAlfa};
// The five motive pairs cover the same positions, 214-223, as kTCodigoLiquidacao, so the whole
// block is also kept raw as the settlement code.
constexpr CampoCnab kTMotivos[] = {
    {214, 2, kNum}, {216, 2, kNum}, {218, 2, kNum}, {220, 2, kNum}, {222, 2, kNum}};

constexpr auto kOuZero = CampoTitulo::kValorOuZero;
// The document number is read twice: once as SeuNumero, and once with kBruto as NumeroDocumento.
constexpr CampoTitulo kCamposT[] = {
    {kTNumeroDocumento, &TLbTitulo::SeuNumero},
    {kTNumeroDocumento, &TLbTitulo::NumeroDocumento, CampoTitulo::kBruto},
    {kTVencimento, &TLbTitulo::SetVencimento},
    {kTValorDocumento, &TLbTitulo::ValorDocumento, kOuZero},
    {kTDespesaCobranca, &TLbTitulo::ValorDespesaCobranca, kOuZero},
    {kTCarteira, &TLbTitulo::SetCarteira, CampoTitulo::kBruto},
    {kTCodigoLiquidacao, &TLbTitulo::CodigoLiquidacao, CampoTitulo::kBruto},
};

// The amount paid and the amount credited are two fields here (78 and 93).
constexpr CampoTitulo kCamposU[] = {
    {kUMoraJuros, &TLbTitulo::ValorMoraJuros, kOuZero},
    {kUDesconto, &TLbTitulo::ValorDesconto, kOuZero},
    {kUAbatimento, &TLbTitulo::ValorAbatimento, kOuZero},
    {kUIOF, &TLbTitulo::ValorIOF, kOuZero},
    {{78, 15, kValor}, &TLbTitulo::ValorPago, kOuZero},
    {{93, 15, kValor}, &TLbTitulo::ValorRecebido, kOuZero},
    {kUOutrasDespesas, &TLbTitulo::ValorOutrasDespesas, kOuZero},
    {kUOutrosCreditos, &TLbTitulo::ValorOutrosCreditos, kOuZero},
    {kUDataOcorrencia, &TLbTitulo::DataOcorrencia},
    {kUDataCredito, &TLbTitulo::DataCredito},
};

class Cnab240 final : public TLayoutCnab240 {
public:
    // Never called: TLbBancoHSBC refuses a CNAB 240 remittance before its header.
    void CabecalhoArquivo(RegistroCnab&, TArquivoRemessa&) const override {}
    void CabecalhoLote(RegistroCnab&, TArquivoRemessa&) const override {}
    void Titulo(TLbTitulo&, TArquivoRemessa&) const override {}

    // The beneficiary code is the account text with the raw digit character appended, and the same
    // text is the account to confirm. AgenciaConferida drops leading zeros only while more than
    // four characters remain, so "01234" becomes "1234" and "00123" becomes "0123".
    void LerCabecalho(const LeitorRegistro& cab, TArquivoRetorno& r) const override {
        TCedenteRetorno& c = r.Cedente;
        const std::string agencia = cab.Texto(kCabAgencia);
        const std::string conta = cab.Texto(kCabConta);
        std::string contaComDigito = conta;
        contaComDigito.append(cab.Bruto(kCabContaDigito));
        c.Nome = cab.Texto(kCabNome);
        c.Agencia = agencia;
        c.AgenciaDigito.emplace(1, '0');
        c.Conta = conta;
        c.ContaDigito = std::string(cab.Bruto(kCabContaDigito));
        c.CodigoCedente = contaComDigito;
        // The file writes the four-digit branch in five positions.
        std::string_view conferida = agencia;
        while (conferida.size() > 4 && conferida.front() == '0')
            conferida.remove_prefix(1);
        c.AgenciaConferida = std::string(conferida);
        c.ContaConferida = contaComDigito;
        c.ValidaCodCedente = true;
    }

    // The beneficiary's document and the credit date are on the batch header.
    CedenteNoDetalhe OndeCedenteNoDetalhe() const override {
        return CedenteNoDetalhe::SegundaLinha;
    }
    void LerCedenteDoDetalhe(const LeitorRegistro& lote, TArquivoRetorno& r) const override {
        TLbBoleto& b = r.Boleto();
        if (lote.InteiroDef(kLoteDataCreditoDiaMesAno, 0) != 0)
            b.DataCreditoLanc = lote.Data(kLoteDataCredito);
        TCedenteRetorno& c = r.Cedente;
        // The field is chosen by the inscription type set on the boleto's beneficiary, not by the
        // file's type, which is read afterwards. File code 1 maps to pFisica, and anything else,
        // blank included, maps to pJuridica.
        c.CNPJCPF = c.DocumentoConferido =
            lote.Texto(b.Cedente.TipoInscricao == pJuridica ? kLoteCnpj : kLoteCpf);
        c.TipoInscricao = lote.InteiroDef(kLoteTipoInscricao, 0) == 1 ? pFisica : pJuridica;
    }

    // The last line is the file trailer.
    int LinhasFinaisIgnoradas() const override { return 1; }

    std::span<const CampoTitulo> CamposT(const TArquivoRetorno&) const override { return kCamposT; }
    std::span<const CampoTitulo> CamposU(const TArquivoRetorno&) const override { return kCamposU; }

    void LerT(const LeitorRegistro& l, TLbTitulo& t, TArquivoRetorno& r) const override {
        LerNossoNumero(l.Bruto(kTNossoNumero), t);
        // Blank pairs are skipped. Every other pair is added with both its raw text and its
        // number.
        for (const CampoCnab& campo : kTMotivos) {
            const std::string_view par = l.Bruto(campo);
            if (!Aparar(par).empty()) r.AdicionarMotivo(t, par, l.InteiroDef(campo, 0));
        }
        // Paying bank 0 means the bank itself and is stored as 399. Any other value, including the
        // default -1, is kept as read.
        const std::int64_t banco = l.InteiroDef(kTBancoPagador, -1);
        t.Liquidacao.Banco = banco == 0 ? 399 : static_cast<int>(banco);
        t.Liquidacao.Agencia = std::string(l.Bruto(kTAgenciaPagadora));
        // Origin and payment form are emptied for every T segment.
        t.Liquidacao.Origem.clear();
        t.Liquidacao.FormaPagto.clear();
    }
};

// One instance serves every file, and Layout240 returns it.
const Cnab240 kCnab240;

}  // namespace

const TLayoutCnab240& Layout240() {
    return kCnab240;
}

}  // namespace lumo::hsbc
