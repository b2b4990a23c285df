// Bank 748, CNAB 400: remittance records 0, 1, 5E (informative lines), 6 (guarantor), 9 and the
// return detail (type 1).

#include <string>
#include <string_view>

#include "engine/bancos/sicredi/banco_sicredi.h"
#include "engine/boleto/boleto.h"
#include "engine/cnab/layout_cnab.h"
#include "engine/cnab/prazos.h"
#include "engine/cnab/retorno_simulado.h"
#include "engine/core/erro_lb.h"
#include "engine/core/texto.h"

namespace lumo::sicredi {

namespace {

// Kind of document as the bank's letter; any other kind goes as "A" (DMI).
std::string_view LetraEspecie(std::string_view especie) {
    struct Par {
        std::string_view especie;
        std::string_view letra;
    };
    // Lookup table for the kind of document. "DM" is not listed, so a plain "DM" falls back to "A"
    // like any unknown kind.
    static constexpr Par kEspecies[] = {{"DMI", "A"}, {"DR", "B"}, {"NP", "C"}, {"NR", "D"},
                                        {"NS", "E"},  {"RC", "G"}, {"LC", "H"}, {"ND", "I"},
                                        {"DSI", "J"}, {"OS", "K"}};
    for (const Par& p : kEspecies)
        if (p.especie == especie) return p.letra;
    return "A";
}

// The return's letter back to the kind of document; empty for a letter the bank does not use.
std::string_view EspecieDaLetra(char letra) {
    // Inverse of kEspecies, except that a blank also gives "OS". "F" and every other unlisted
    // letter give empty, which LerTitulo takes as "keep the title's kind".
    switch (letra) {
        case 'A':
            return "DMI";
        case 'B':
            return "DR";
        case 'C':
            return "NP";
        case 'D':
            return "NR";
        case 'E':
            return "NS";
        case 'G':
            return "RC";
        case 'H':
            return "LC";
        case 'I':
            return "ND";
        case 'J':
            return "DSI";
        case 'K':
        case ' ':
            return "OS";
        default:
            return {};
    }
}

// Registered collection ("A") unless the beneficiary's modality is a number other than 1
// (unregistered, "C").
bool CobrancaTipoA(const TLbCedente& c) {
    // The modality is trimmed first. Empty or non-numeric text falls back to 1, so "" and "1" give
    // type A, while "2" gives type C.
    return TextoParaInteiroDef(Aparar(c.Modalidade), 1) == 1;
}

// A line of the informative record: its number in the title and the text cut or filled to 80.
std::string BlocoInformativo(const std::vector<std::string>& linhas, std::size_t i) {
    // For example, i = 0 gives "01" and i = 5 gives "06". With the 80 characters of text the block
    // is 82 characters, matching each 82-wide field of the 5E record.
    std::string bloco = InteiroComZeros(static_cast<std::int64_t>(i + 1), 2);
    // An index past the last line yields 80 spaces, so each block is complete even when fewer than
    // four lines remain.
    bloco += CompletarDireita(
        CopiarCaracteres(i < linhas.size() ? linhas[i] : std::string(), 1, 80), 80, ' ');
    return bloco;
}

bool Preenchido(std::string_view s) {
    // True for text that is non-blank after trimming. It decides whether the guarantor record is
    // written.
    return !Aparar(s).empty();
}

// Return header.
constexpr CampoCnab kRetCodigoCedente{27, 5, kAlfa};
// Fourteen characters read with Texto. LerCabecalho drops all-zero forms and cuts a "000" prefix.
constexpr CampoCnab kRetDocumento{32, 14, kAlfa};
constexpr CampoCnab kRetDataArquivo{95, 8, kAlfa};  // yyyymmdd
// Seven digits at 111; non-numeric text reads as 0.
constexpr CampoCnab kRetNumeroArquivo{111, 7, kNum};

// Return detail (type 1).
constexpr CampoCnab kRetCarteira{14, 1, kAlfa};
// Both nosso número widths start at 48. LerTitulo picks 15 positions for registered carteiras and
// 9 otherwise.
constexpr CampoCnab kRetNossoNumero9{48, 9, kAlfa};
constexpr CampoCnab kRetNossoNumero15{48, 15, kAlfa};
// Read as an integer; the value 19 switches LerTitulo to the protest-letter branch.
constexpr CampoCnab kRetOcorrencia{109, 2, kNum};
constexpr CampoCnab kRetVencimento{147, 6, kData6};
constexpr CampoCnab kRetEspecie{175, 1, kAlfa};
constexpr CampoCnab kRetDespesaCobranca{176, 13, kValor};
constexpr CampoCnab kRetOutrasDespesas{189, 13, kValor};
// A single letter, read only when the occurrence is 19.
constexpr CampoCnab kRetProtesto{295, 1, kAlfa};
constexpr CampoCnab kRetDataCredito{329, 8, kAlfa};  // yyyymmdd
// Five pairs from 319 to 328. The first is always taken; the other four only for registered
// titles.
constexpr CampoCnab kRetMotivos[] = {
    {319, 2, kAlfa}, {321, 2, kAlfa}, {323, 2, kAlfa}, {325, 2, kAlfa}, {327, 2, kAlfa}};

// Amounts that are not a number read as 0.
constexpr auto kOuZero = CampoTitulo::kValorOuZero;
// NumeroDocumento and SeuNumero both come from positions 117 to 126. The amounts are 13 characters
// each, and the carteira at 14 is taken raw.
constexpr CampoTitulo kCamposDetalhe[] = {
    {kRetCarteira, &TLbTitulo::SetCarteira, CampoTitulo::kBruto},
    {{117, 10, kAlfa}, &TLbTitulo::SeuNumero},
    {{117, 10, kAlfa}, &TLbTitulo::NumeroDocumento},
    {{153, 13, kValor}, &TLbTitulo::ValorDocumento, kOuZero},
    {{228, 13, kValor}, &TLbTitulo::ValorAbatimento, kOuZero},
    {{241, 13, kValor}, &TLbTitulo::ValorDesconto, kOuZero},
    {{254, 13, kValor}, &TLbTitulo::ValorRecebido, kOuZero},
    {{267, 13, kValor}, &TLbTitulo::ValorMoraJuros, kOuZero},
    {{280, 13, kValor}, &TLbTitulo::ValorOutrosCreditos, kOuZero},
    {{111, 6, kData6}, &TLbTitulo::DataOcorrencia},
};

Currency ValorOuZero(const LeitorRegistro& l, const CampoCnab& c) {
    // The field's integer is taken as centavos, so "0000000012345" gives 123.45. A non-numeric
    // field gives 0.
    return Currency::FromCentavos(l.InteiroDef(c, 0));
}

// Adds a motive code and the bank's text for it under the title's occurrence.
void AdicionarMotivo(TArquivoRetorno& r, TLbTitulo& t, std::string_view codigo) {
    // The description is pushed before the code, so DescricaoMotivoRejeicaoComando and
    // MotivoRejeicaoComando grow together. Index k refers to the same motive in both.
    const std::string c(codigo);
    t.DescricaoMotivoRejeicaoComando.push_back(
        r.Banco().CodMotivoRejeicaoToDescricao(t.OcorrenciaOriginal.Tipo, c));
    t.MotivoRejeicaoComando.push_back(c);
}

class Cnab400 final : public TLayoutCnab400 {
public:
    bool Maiusculas() const override { return true; }

    // Writes record 0, which ends with "2.00" at positions 391 to 394. The beneficiary code goes
    // as 5 digits, followed by the document as 14.
    void Cabecalho(TArquivoRemessa& a) const override {
        const TLbCedente& c = a.Cedente();
        a.Registro({
            {1, 11, kAlfa, "01REMESSA01"},
            {12, 15, kAlfa, "COBRANCA"},
            {27, 5, kNum, c.CodigoCedente, "CodigoCedente"},
            {32, 14, kNum, Digitos(c.CNPJCPF()), "CNPJCPF do cedente"},
            {46, 31, kBrancos},
            {77, 3, kNum, 748},
            {80, 15, kAlfa, "SICREDI"},
            {95, 8, kAlfa, a.Agora().data.Formatar("yyyymmdd")},
            {103, 8, kBrancos},
            {111, 7, kNum, a.NumeroRemessa(), "NumeroRemessa"},
            {118, 273, kBrancos},
            {391, 4, kAlfa, "2.00"},
        });
    }

    // The type 1 detail; up to two 5E records with the informative lines; the guarantor record.
    void Titulo(TLbTitulo& t, TArquivoRemessa& a) const override {
        TLbBancoClass& banco = a.Banco();
        const TLbCedente& c = a.Cedente();
        const TLbSacado& s = t.Sacado;
        // Type A or C decides several parts of record 1: the blocks from 57 and from 335,
        // acceptance, protest and abatement.
        const bool tipoA = CobrancaTipoA(c);
        // The bank prints the slip unless the beneficiary issues it and CarteiraEnvio is not
        // tceBanco. This drives "S"/"N" at 72 and, for type A, "A"/"B" at 74.
        const bool bancoEmite = c.ResponEmissao != tbCliEmite || t.CarteiraEnvio == tceBanco;

        // The instruction code at 109 depends on the title's original occurrence type.
        const int instrucao = banco.CodigoInstrucao(t.OcorrenciaOriginal.Tipo, true);
        // Protest only from the third day after the due date; more than 99 days is refused.
        const int dias = tipoA ? DiasAposVencimento(t, t.DataProtesto(), "o prazo de protesto") : 0;
        // For example, 5 days give "06" and "05". Two days, or a type C title where dias stays 0,
        // give "00" and "00".
        const bool protestar = dias >= 3;
        const std::string protesto = protestar ? "06" : "00";
        const std::string diasProtesto = protestar ? InteiroComZeros(dias, 2) : "00";
        // The bank's letter replaces the kind of document on the title, and an interest code it
        // does not know becomes "A".
        t.EspecieDoc = std::string(LetraEspecie(t.EspecieDoc));
        if (t.CodigoMora() != "A" && t.CodigoMora() != "B") t.SetCodigoMora("A");
        const bool carne = t.TipoImpressao == tipCarne;
        // Instalments only on booklets; a number wider than two digits is refused.
        const TipoCampo parcela = carne && t.Parcela() >= 1 ? kNum : kBrancos;
        const TipoCampo parcelas = carne && t.TotalParcelas() >= 1 ? kNum : kBrancos;
        // Digits only. It is written as a number in nine positions at 48 and reused in the 5E
        // record of type C titles and in record 6.
        const std::string nossoNumero = ApenasDigitos(banco.MontarCampoNossoNumero(t));
        const std::string documentoSacado = ApenasDigitos(s.CNPJCPF);
        const std::string nome = TextoSemAcentos(s.NomeSacado);
        // Type A packs street, number, district, city and UF into the 40-character field at 275.
        // Type C leaves city and UF to their own fields at 335 and 360. Empty parts still keep
        // their commas.
        const std::string endereco = TextoSemAcentos(
            tipoA ? s.Logradouro + "," + s.Numero + "," + s.Bairro + "," + s.Cidade + "," + s.UF
                  : s.Logradouro + "," + s.Numero + "," + s.Bairro);

        // Record 1 is built in four Escrever calls on the same RegistroCnab. Together they cover
        // positions 1 to 56, 57 to 74, 75 to 334 and 335 to 394.
        RegistroCnab& r = a.Registro();
        r.Escrever({
            {1, 1, kAlfa, "1"},
            {2, 1, kAlfa, tipoA ? "A" : "C"},
            {3, 1, kAlfa, tipoA ? "A" : ""},
            {4, 1, kAlfa, carne ? "B" : "A"},
            {5, 12, kBrancos},
            {17, 1, kAlfa, "A"},
            {18, 1, kAlfa, banco.TipoDescontoToString(t.TipoDesconto)},
            {19, 1, kAlfa, Aparar(t.CodigoMora())},
            {20, 28, kBrancos},
            {48, 9, kNum, nossoNumero, "NossoNumero"},
        });
        // Type A writes the remittance date at 63 and the print choice at 74; type C writes "B" at
        // 58 and blanks elsewhere. Both write "S"/"N" at 72.
        if (tipoA)
            r.Escrever({
                {57, 6, kBrancos},
                {63, 8, kAlfa, a.Agora().data.Formatar("yyyymmdd")},
                {71, 1, kBrancos},
                {72, 1, kAlfa, bancoEmite ? "S" : "N"},
                {73, 1, kBrancos},
                {74, 1, kAlfa, bancoEmite ? "A" : "B"},
            });
        else
            r.Escrever({
                {57, 1, kBrancos},
                {58, 1, kAlfa, "B"},
                {59, 13, kBrancos},
                {72, 1, kAlfa, bancoEmite ? "S" : "N"},
                {73, 2, kBrancos},
            });
        // The payer type at 219 is "1" for fewer than 12 digits, such as an 11-digit CPF, and "2"
        // otherwise. The discount date at 174 is written only from 2000-01-01 on, and abatement is
        // zeros for type C.
        r.Escrever({
            {75, 2, parcela, t.Parcela(), "Parcela"},
            {77, 2, parcelas, t.TotalParcelas(), "TotalParcelas"},
            {79, 4, kBrancos},
            {83, 10, kValor, t.ValorDescontoAntDia, "ValorDescontoAntDia"},
            {93, 4, kNum, Centesimos(t.PercentualMulta), "PercentualMulta"},
            {97, 12, kBrancos},
            {109, 2, kNum, instrucao},
            {111, 10, kAlfa, t.NumeroDocumento},
            {121, 6, kData6, t.Vencimento()},
            {127, 13, kValor, t.ValorDocumento, "ValorDocumento"},
            {140, 9, kBrancos},
            {149, 1, kAlfa, t.EspecieDoc},
            {150, 1, kAlfa, tipoA ? (t.Aceite == atSim ? "S" : "N") : ""},
            {151, 6, kData6, t.DataDocumento},
            {157, 2, kAlfa, tipoA ? protesto : ""},
            {159, 2, kAlfa, tipoA ? diasProtesto : ""},
            {161, 13, kValor, t.ValorMoraJuros, "ValorMoraJuros"},
            {174, 6, kData6, t.DataDesconto >= Date(2000, 1, 1) ? t.DataDesconto : Date()},
            {180, 13, kValor, t.ValorDesconto, "ValorDesconto"},
            {193, 13, kZeros},
            {206, 13, tipoA ? kValor : kZeros, t.ValorAbatimento, "ValorAbatimento"},
            {219, 1, kAlfa, documentoSacado.size() < 12 ? "1" : "2"},
            {220, 1, kAlfa, tipoA ? "0" : ""},
            {221, 14, kNum, documentoSacado, "CNPJCPF do sacado"},
            {235, 40, kAlfa, nome},
            {275, 40, kAlfa, endereco},
            {315, 5, kZeros},
            {320, 6, kZeros},
            {326, 1, kBrancos},
            {327, 8, kAlfa, Digitos(s.CEP)},
        });
        // Type A writes the guarantor name in the final block, type C the payer city.
        const std::string avalista = TextoSemAcentos(s.Avalista());
        const std::string cidade = TextoSemAcentos(s.Cidade);
        // Positions 335 to 394: type A carries the guarantor document and name, type C the payer
        // city and UF.
        if (tipoA)
            r.Escrever({
                {335, 5, kZeros},
                {340, 14, kAlfa, s.SacadoAvalista.CNPJCPF},
                {354, 41, kAlfa, avalista},
            });
        else
            r.Escrever({
                {335, 25, kAlfa, cidade},
                {360, 2, kAlfa, s.UF},
                {362, 5, kZeros},
                {367, 28, kBrancos},
            });
        // Ends record 1 after its four blocks, before any 5E or 6 record is added.
        a.Fechar();

        // Informative lines, four to a record.
        const std::vector<std::string>& info = t.Informativo;
        // inicio takes only 0 and 4, so there are at most two 5E records and eight lines. Five
        // lines give two records, the second holding block 05 and three blank blocks 06 to 08. No
        // lines means no 5E record.
        for (std::size_t inicio = 0; inicio < info.size() && inicio < 8; inicio += 4) {
            const std::string b1 = BlocoInformativo(info, inicio);
            const std::string b2 = BlocoInformativo(info, inicio + 1);
            const std::string b3 = BlocoInformativo(info, inicio + 2);
            const std::string b4 = BlocoInformativo(info, inicio + 3);
            // Position 8 holds the document number for type A, and the digits-only nosso número as
            // a number for type C.
            a.Registro({
                {1, 2, kAlfa, "5E"},
                {3, 5, kNum, c.CodigoCedente, "CodigoCedente"},
                {8, 10, tipoA ? kAlfa : kNum,
                 tipoA ? std::string_view(t.NumeroDocumento) : std::string_view(nossoNumero)},
                {18, 1, kBrancos},
                {19, 1, kAlfa, tipoA ? "A" : "C"},
                {20, 82, kAlfa, b1},
                {102, 82, kAlfa, b2},
                {184, 82, kAlfa, b3},
                {266, 82, kAlfa, b4},
                {348, 47, kBrancos},
            });
        }

        const TLbSacadoAvalista& g = s.SacadoAvalista;
        // Name, document, street, CEP, UF and city must all be non-blank for record 6 to be
        // written. Number, district and complement may be empty.
        if (!Preenchido(g.NomeAvalista) || !Preenchido(g.CNPJCPF) || !Preenchido(g.Logradouro) ||
            !Preenchido(g.CEP) || !Preenchido(g.UF) || !Preenchido(g.Cidade))
            return;
        const std::string nomeAvalista = TextoSemAcentos(g.NomeAvalista);
        // The parts are joined with commas even when some are empty.
        const std::string enderecoAvalista =
            TextoSemAcentos(g.Logradouro + "," + g.Numero + "," + g.Bairro + "," + g.Complemento);
        const std::string cidadeAvalista = TextoSemAcentos(g.Cidade);
        a.Registro({
            {1, 1, kAlfa, "6"},
            {2, 15, kAlfaDir, nossoNumero},
            {17, 10, kAlfa, t.NumeroDocumento},
            {27, 5, kZeros},
            // Digits only: a document typed with its punctuation would not be a number.
            {32, 14, kNum, Digitos(g.CNPJCPF), "CNPJCPF do avalista"},
            {46, 41, kAlfa, nomeAvalista},
            {87, 45, kAlfa, enderecoAvalista},
            {132, 20, kAlfa, cidadeAvalista},
            // Digits only: a CEP typed as "90000-000" would otherwise lose its last digit.
            {152, 8, kAlfa, Digitos(g.CEP)},
            {160, 2, kAlfa, g.UF},
            {162, 233, kBrancos},
        });
    }

    void Trailer(TArquivoRemessa& a) const override {
        // Writes record type 9 and bank 748 in the first five positions, then the beneficiary code
        // and blanks up to 394.
        a.Registro({
            {1, 5, kAlfa, "91748"},
            {6, 5, kNum, a.Cedente().CodigoCedente, "CodigoCedente"},
            {11, 384, kBrancos},
        });
    }

    // --- Return ---

    void LerCabecalho(const LeitorRegistro& cab, TArquivoRetorno& r) const override {
        TLbBoleto& b = r.Boleto();
        // A non-numeric file number reads as 0.
        b.NumeroArquivo = static_cast<int>(cab.InteiroDef(kRetNumeroArquivo, 0));
        // The date is parsed from the raw yyyymmdd text.
        b.DataArquivo = TextoParaData(cab.Bruto(kRetDataArquivo), "YYYYMMDD");
        TCedenteRetorno& c = r.Cedente;
        c.CodigoCedente = cab.Texto(kRetCodigoCedente);
        const std::string documento = cab.Texto(kRetDocumento);
        // The text is compared with as many zeros as it has, up to ten, so an empty or short
        // all-zero text also counts as no document. With a "000" prefix the 11 characters after it
        // are kept, so "00012345678901" gives "12345678901"; otherwise the whole text is kept.
        if (documento.substr(0, 10) !=
            std::string(std::min<std::size_t>(documento.size(), 10), '0'))
            c.CNPJCPF = documento.rfind("000", 0) == 0 ? documento.substr(3, 11) : documento;
    }

    // The beneficiary code is the file's only key.
    void ConferirCedente(TArquivoRetorno& r) const override {
        const TLbBoleto& b = r.Boleto();
        // Checked only when LeCedenteRetorno is false. The header code is compared with the digits
        // of the configured code, so punctuation in the configuration causes no mismatch.
        if (!b.LeCedenteRetorno &&
            *r.Cedente.CodigoCedente != ApenasDigitos(b.Cedente.CodigoCedente))
            throw EErroLb("Agencia\\Conta do arquivo inválido");
    }

    // Whatever LeCedenteRetorno says, the beneficiary becomes what the header describes: the code,
    // a company, the document when there is one; no name, branch or account. A document the
    // validator refuses leaves the configured one.
    void CopiarCedente(TArquivoRetorno& r) const override {
        TLbCedente& c = r.Boleto().Cedente;
        c.Nome.clear();
        c.SetAgencia("");
        c.AgenciaDigito.clear();
        c.SetConta("");
        c.ContaDigito.clear();
        // The code comes from the header, while branch, account, their digits and the name are
        // cleared above.
        c.CodigoCedente = *r.Cedente.CodigoCedente;
        c.TipoInscricao = pJuridica;
        if (!r.Cedente.CNPJCPF) return;
        try {
            c.SetCNPJCPF(*r.Cedente.CNPJCPF);
        } catch (const EErroLb&) {
        }
    }

    // Title numbers of the details have nine digits (fifteen positions, nine used).
    void InicioDaLeitura(TArquivoRetorno& r) const override { r.Banco().TamanhoMaximoNossoNum = 9; }
    // Reading ends with the limit back at 8.
    void FimDaLeitura(TArquivoRetorno& r) const override { r.Banco().TamanhoMaximoNossoNum = 8; }

    // The last line of the return is skipped.
    int LinhasFinaisIgnoradas() const override { return 1; }

    std::span<const CampoTitulo> Campos(const TArquivoRetorno&) const override {
        return kCamposDetalhe;
    }

    void LerTitulo(const LeitorRegistro& l, TLbTitulo& t, TArquivoRetorno& r) const override {
        // Depends on the carteira already on the title, which kCamposDetalhe maps from position
        // 14. "1" and "A" count as registered; anything else gets the nine-position layout.
        const bool registrada = t.Carteira() == "1" || t.Carteira() == "A";
        t.SetNossoNumero(l.Texto(registrada ? kRetNossoNumero15 : kRetNossoNumero9));
        if (registrada) {
            t.SetVencimento(l.Data(kRetVencimento));
            const std::string_view letra = l.Bruto(kRetEspecie);
            // An empty field is treated like a blank letter, which gives "OS".
            const std::string_view especie = EspecieDaLetra(letra.empty() ? ' ' : letra.front());
            // An unknown letter leaves EspecieDoc as it was.
            if (!especie.empty()) t.EspecieDoc = std::string(especie);
            t.ValorDespesaCobranca = ValorOuZero(l, kRetDespesaCobranca);
            t.ValorOutrasDespesas = ValorOuZero(l, kRetOutrasDespesas);
        }
        // The credit date is set only when the eight positions hold a non-zero number. Zeros or
        // text leave DataCredito unchanged.
        if (l.InteiroDef(kRetDataCredito, 0) != 0)
            t.DataCredito = TextoParaData(l.Bruto(kRetDataCredito), "YYYYMMDD");

        if (l.InteiroDef(kRetOcorrencia, 0) == 19) {
            // Protest instruction received: one letter, accepted or disregarded.
            const std::string letra(l.Bruto(kRetProtesto));
            t.MotivoRejeicaoComando.push_back(letra);
            // Any letter other than "A", including a blank, is described as disregarded.
            t.DescricaoMotivoRejeicaoComando.emplace_back(letra == "A" ? "A - Aceito"
                                                                       : "D - Desprezado");
            // Protest replies skip the motive pairs.
            return;
        }
        // The first pair is added even when it is "00" or blank, so every title outside occurrence
        // 19 gets at least one motive entry.
        AdicionarMotivo(r, t, l.Bruto(kRetMotivos[0]));
        if (!registrada) return;
        // Pairs two to five are read only for registered titles, skipping "00" and blanks.
        for (std::size_t k = 1; k < std::size(kRetMotivos); ++k) {
            const std::string_view par = l.Bruto(kRetMotivos[k]);
            if (par != "00" && !Aparar(par).empty()) AdicionarMotivo(r, t, par);
        }
    }
};

const Cnab400 kCnab400;

}  // namespace

const TLayoutCnab400& Layout400() {
    return kCnab400;
}

}  // namespace lumo::sicredi

namespace lumo {

// Builds a simulated 400 return from the boleto's data through the same field constants, so
// LerCabecalho and LerTitulo read it back into the same fields.
void TLbBancoSicredi::GerarRetornoSimulado400(TListaRegistros& retorno) {
    using namespace sicredi;
    const TLbBoleto& b = Boleto();
    const TLbCedente& c = b.Cedente;
    // An empty document becomes 14 zeros, which LerCabecalho treats as no document.
    const std::string documento = CompletarEsquerda(ApenasDigitos(c.CNPJCPF()), 14, '0');
    const auto aaaammdd = [](const Date& d) {
        // An undefined date becomes 0, which the reader's zero checks skip. A defined date becomes
        // its yyyymmdd digits as one integer.
        return d.Definida() ? TextoParaInteiroDef(d.Formatar("yyyymmdd"), 0) : 0;
    };
    RetornoSimulado400(
        *this, retorno,
        {{kRetCodigoCedente, c.CodigoCedente},
         {kRetDocumento, documento},
         {95, 8, kNum, aaaammdd(b.DataArquivo)},
         {kRetNumeroArquivo, b.NumeroArquivo}},
        kRetOcorrencia, kCamposDetalhe, [&](const TLbTitulo& t, std::vector<Campo>& d) {
            // Same test as LerTitulo, so the nosso número goes into the width that will be read
            // back.
            const bool registrada = t.Carteira() == "1" || t.Carteira() == "A";
            d.insert(d.end(), {{registrada ? kRetNossoNumero15 : kRetNossoNumero9, t.NossoNumero()},
                               {kRetVencimento, t.Vencimento()},
                               {329, 8, kNum, aaaammdd(t.DataCredito)}});
            // The reader wants the first pair numeric: "00" when there is no motive.
            for (std::size_t k = 0; k < std::size(kRetMotivos); ++k) {
                // At most five motives are written; any beyond the fifth are left out.
                const bool tem = k < t.MotivoRejeicaoComando.size();
                d.push_back({kRetMotivos[k], tem ? std::string_view(t.MotivoRejeicaoComando[k])
                                                 : std::string_view("00")});
            }
        });
}

}  // namespace lumo
