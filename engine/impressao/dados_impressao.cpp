/*
 * Builds the three datasets a slip template reads: Banco, Cedente and Titulo. The field lists are
 * function-local statics returned by reference, so a ConjuntoImpressao can point at them for the
 * whole run. Records are filled by Registro, which writes values by position. When checking is on,
 * Registro compares each name with the field list, so every chain of calls must follow the
 * declared order exactly. Banco and Cedente get one record each. Titulo gets one record per title
 * through AdicionarTitulo, which removes the record again when filling throws.
 */
#include "engine/impressao/dados_impressao.h"

#include <cstring>
#include <stdexcept>

#include "engine/bancos/banestes/banco_banestes.h"
#include "engine/boleto/boleto.h"
#include "engine/core/texto.h"

namespace lumo {

namespace {

using T = TipoCampoImpressao;

// Fills one record in field order, over the values it already holds (their texts' room is
// reused). A name out of step with the field list is a programming error caught on the first
// slip, not a silently shifted column: `conferir` compares the names.
class Registro {
public:
    // Reserving for every field means appending a full record reallocates at most once.
    Registro(const std::vector<CampoImpressao>& campos, std::vector<ValorImpressao>& valores,
             bool conferir)
        : campos_(campos), valores_(valores), conferir_(conferir) {
        valores_.reserve(campos_.size());
    }
    // Appends a new empty record to the set, and always checks names. c.campos must be set,
    // because it is dereferenced here.
    explicit Registro(ConjuntoImpressao& c)
        : Registro(*c.campos, c.registros.emplace_back(), true) {}
    // Each call consumes the next field and returns *this so the calls can chain. With checking
    // off there is no bound check, so extra values are simply appended.
    template <class V>
    Registro& operator()(const char* nome, V&& v) {
        if (conferir_ && (i_ >= campos_.size() || std::strcmp(campos_[i_].nome, nome) != 0))
            throw std::logic_error(std::string("Campo de impressão fora de ordem: ") + nome);
        // A value already present is assigned over rather than rebuilt, which is how
        // PreencherTitulo reuses a previous title's record.
        if (i_ < valores_.size())
            valores_[i_] = std::forward<V>(v);
        else
            valores_.emplace_back(std::forward<V>(v));
        ++i_;
        return *this;
    }

private:
    const std::vector<CampoImpressao>& campos_;
    std::vector<ValorImpressao>& valores_;
    bool conferir_;
    // Index of the next field to write.
    std::size_t i_ = 0;
};

// Passes the value as std::int64_t, the type the Inteiro kind holds.
std::int64_t I(int v) {
    return v;
}

// Every line, the last included, ends in CRLF: {"a","b"} gives "a\r\nb\r\n", and an empty list
// gives "".
std::string Linhas(const std::vector<std::string>& linhas) {
    std::string s;
    for (const std::string& l : linhas)
        s.append(l).append("\r\n");
    return s;
}

}  // namespace

int ConjuntoImpressao::IndiceCampo(std::string_view campo) const {
    // Exact, case-sensitive comparison; the first match wins.
    for (std::size_t i = 0; i < campos->size(); ++i)
        if (campo == (*campos)[i].nome) return static_cast<int>(i);
    return -1;
}

const ValorImpressao& ConjuntoImpressao::Valor(int registro, std::string_view campo) const {
    const int i = IndiceCampo(campo);
    if (i < 0)
        throw std::out_of_range("Campo \"" + std::string(campo) + "\" não existe em " + nome);
    // A negative registro converts to a huge index, so at() throws std::out_of_range as well.
    return registros.at(static_cast<std::size_t>(registro)).at(static_cast<std::size_t>(i));
}

const std::string& ConjuntoImpressao::Texto(int registro, std::string_view campo) const {
    // std::get throws std::bad_variant_access when the value holds another kind.
    return std::get<std::string>(Valor(registro, campo));
}

std::int64_t ConjuntoImpressao::Inteiro(int registro, std::string_view campo) const {
    return std::get<std::int64_t>(Valor(registro, campo));
}

const std::vector<CampoImpressao>& CamposBanco() {
    // This order is what Registro checks against; a new field must be added here and in the
    // matching chain at the same position.
    static const std::vector<CampoImpressao> campos{
        {"Numero", T::Texto, 20},
        {"Digito", T::Texto, 1},
        {"Nome", T::Texto, 100},
        {"DirLogo", T::Texto, 254},
        {"OrientacoesBanco", T::Texto, 254},
    };
    return campos;
}

const std::vector<CampoImpressao>& CamposCedente() {
    static const std::vector<CampoImpressao> campos{
        {"Nome", T::Texto, 100},
        {"CodigoCedente", T::Texto, 20},
        {"CodigoTransmissao", T::Texto, 20},
        {"Agencia", T::Texto, 5},
        {"AgenciaDigito", T::Texto, 2},
        {"Conta", T::Texto, 20},
        {"ContaDigito", T::Texto, 2},
        {"Modalidade", T::Texto, 20},
        {"Convenio", T::Texto, 20},
        {"ResponEmissao", T::Inteiro, 0},
        {"CNPJCPF", T::Texto, 18},
        {"TipoInscricao", T::Inteiro, 0},
        {"Logradouro", T::Texto, 100},
        {"NumeroRes", T::Texto, 10},
        {"Complemento", T::Texto, 100},
        {"Bairro", T::Texto, 100},
        {"Cidade", T::Texto, 100},
        {"UF", T::Texto, 2},
        {"CEP", T::Texto, 8},
        {"Telefone", T::Texto, 10},
    };
    return campos;
}

const std::vector<CampoImpressao>& CamposTitulo() {
    static const std::vector<CampoImpressao> campos{
        {"NossoNum", T::Texto, 100},
        {"CodCedente", T::Texto, 100},
        {"CodBarras", T::Texto, 100},
        {"LinhaDigitavel", T::Texto, 100},
        {"TipoDoc", T::Texto, 10},
        {"Vencimento", T::DataHora, 0},
        {"DataDocumento", T::DataHora, 0},
        {"DataProcessamento", T::DataHora, 0},
        {"NumeroDocumento", T::Texto, 20},
        {"TotalParcelas", T::Inteiro, 0},
        {"Parcela", T::Inteiro, 0},
        {"EspecieDoc", T::Texto, 10},
        {"EspecieMod", T::Texto, 10},
        {"Aceite", T::Inteiro, 0},
        {"NossoNumero", T::Texto, 20},
        {"Carteira", T::Texto, 20},
        {"ValorDocumento", T::Decimal, 0},
        {"ValorMoraJuros", T::Decimal, 0},
        {"ValorDesconto", T::Decimal, 0},
        {"ValorAbatimento", T::Decimal, 0},
        {"LocalPagamento", T::Texto, 100},
        {"DataMoraJuros", T::DataHora, 0},
        {"DataDesconto", T::DataHora, 0},
        {"DataAbatimento", T::DataHora, 0},
        {"DataProtesto", T::DataHora, 0},
        {"DataCredito", T::DataHora, 0},
        {"PercentualMulta", T::Real, 0},
        {"Mensagem", T::Texto, 300},
        {"OcorrenciaOriginal", T::Inteiro, 0},
        {"Instrucao1", T::Texto, 300},
        {"Instrucao2", T::Texto, 300},
        {"TextoLivre", T::Memo, 2000},
        {"Asbace", T::Texto, 40},
        {"OcorrenciaDescricao", T::Texto, 100},
        {"ValorOutrasDespesas", T::Decimal, 0},
        {"ValorRecebido", T::Decimal, 0},
        {"ValorIOF", T::Decimal, 0},
        {"ValorDespesaCobranca", T::Decimal, 0},
        {"ValorOutrosCreditos", T::Decimal, 0},
        {"Sacado_NomeSacado", T::Texto, 100},
        {"Sacado_CNPJCPF", T::Texto, 18},
        {"Sacado_Logradouro", T::Texto, 100},
        {"Sacado_Complemento", T::Texto, 100},
        {"Sacado_Numero", T::Texto, 10},
        {"Sacado_Bairro", T::Texto, 100},
        {"Sacado_Cidade", T::Texto, 100},
        {"Sacado_UF", T::Texto, 2},
        {"Sacado_CEP", T::Texto, 8},
        {"Sacado_Avalista", T::Texto, 100},
        {"Sacado_Avalista_CNPJCPF", T::Texto, 18},
        {"Sacado_Fone", T::Texto, 100},
    };
    return campos;
}

ConjuntoImpressao MontarConjuntoBanco(TLbBoleto& boleto, const std::string& dirLogo) {
    ConjuntoImpressao c{"Banco", &CamposBanco(), {}};
    const TLbBanco& banco = boleto.Banco;
    // Bank number 1 is written "001". A digit of 10 or more is printed as "X".
    Registro{c}("Numero", InteiroComZeros(banco.Numero(), 3))(
        "Digito", banco.Digito() >= 10 ? std::string("X") : std::to_string(banco.Digito()))(
        "Nome", banco.Nome())("DirLogo", dirLogo)("OrientacoesBanco",
                                                  Linhas(banco.OrientacoesBanco()));
    return c;
}

ConjuntoImpressao MontarConjuntoCedente(TLbBoleto& boleto) {
    ConjuntoImpressao c{"Cedente", &CamposCedente(), {}};
    const TLbCedente& ced = boleto.Cedente;
    // Taken from the first title, so it is empty when the list has no titles.
    const std::string codigo = boleto.ListadeBoletos.Count() > 0
                                   ? boleto.Banco.MontarCampoCodigoCedente(boleto.ListadeBoletos[0])
                                   : std::string();
    Registro{c}("Nome", ced.Nome)("CodigoCedente", codigo)(
        "CodigoTransmissao", ced.CodigoTransmissao)("Agencia", ced.Agencia())(
        "AgenciaDigito", ced.AgenciaDigito)("Conta", ced.Conta())("ContaDigito", ced.ContaDigito)(
        "Modalidade", ced.Modalidade)("Convenio", ced.Convenio)(
        "ResponEmissao", I(ced.ResponEmissao))("CNPJCPF", ced.CNPJCPF())(
        "TipoInscricao", I(ced.TipoInscricao))("Logradouro", ced.Logradouro)(
        "NumeroRes", ced.NumeroRes)("Complemento", ced.Complemento)("Bairro", ced.Bairro)(
        "Cidade", ced.Cidade)("UF", ced.UF)("CEP", ced.CEP)("Telefone", ced.Telefone);
    return c;
}

ConjuntoImpressao MontarConjuntoTitulo() {
    // Starts with no records; titles are added through AdicionarTitulo or filled through
    // PreencherTitulo.
    return ConjuntoImpressao{"Titulo", &CamposTitulo(), {}};
}

void PreencherTitulo(std::vector<ValorImpressao>& registro, TLbTitulo& t) {
    TLbBoleto& boleto = t.LbBoleto();
    TLbBanco& banco = boleto.Banco;

    // Everything the bank computes comes first: a bank error leaves no half record behind.
    const std::string nossoNum = banco.MontarCampoNossoNumero(t);
    const std::string codCedente = banco.MontarCampoCodigoCedente(t);
    const std::string codBarras = banco.MontarCodigoBarras(t);
    std::string linha = banco.MontarLinhaDigitavel(codBarras, t);
    // The line is stored in the title before the later bank calls. A failure in
    // MontarCampoCarteira, the ASBACE key or the description therefore leaves the title updated
    // while registro is untouched.
    t.DefinirLinhaDigitada(linha);
    const std::string carteira = banco.MontarCampoCarteira(t);
    std::string asbace;
    // Only a Banestes bank class yields an ASBACE key; for any other bank the field stays empty.
    if (auto* banestes = dynamic_cast<TLbBancoBanestes*>(&banco.BancoClass()))
        asbace = banestes->CalcularChaveASBACE(t);
    const std::string ocorrencia = banco.TipoOcorrenciaToDescricao(t.OcorrenciaOriginal.Tipo);
    // Assigned over the last title's lines, reusing their room.
    thread_local std::vector<std::string> mensagem;
    // The title's own messages are copied first, so AdicionarMensagensPadroes works on the
    // thread's reused buffer rather than on t.Mensagem directly.
    mensagem = t.Mensagem;
    boleto.AdicionarMensagensPadroes(t, mensagem);

    const TLbPessoa inscricao = boleto.Cedente.TipoInscricao;
    // pFisica gives "CPF: ", pJuridica gives "CNPJ: ", and any other kind gives "DOC.: ".
    const char* tipoDoc = inscricao == pFisica     ? "CPF: "
                          : inscricao == pJuridica ? "CNPJ: "
                                                   : "DOC.: ";
    const TLbSacado& s = t.Sacado;

    // The names are the same on every call: compared on the first one of each thread.
    thread_local bool conferido = false;
    // A registro that is shorter than the field list, an empty one for example, gets the missing
    // values appended.
    Registro{CamposTitulo(), registro, !conferido}("NossoNum", nossoNum)("CodCedente", codCedente)(
        "CodBarras", codBarras)("LinhaDigitavel", std::move(linha))(
        "TipoDoc", std::string(tipoDoc))("Vencimento", t.Vencimento())(
        "DataDocumento", t.DataDocumento)("DataProcessamento", t.DataProcessamento)(
        "NumeroDocumento", t.NumeroDocumento)("TotalParcelas", I(t.TotalParcelas()))(
        "Parcela", I(t.Parcela()))("EspecieDoc", t.EspecieDoc)("EspecieMod", t.EspecieMod)(
        "Aceite", I(t.Aceite))("NossoNumero", t.NossoNumero())("Carteira", carteira)(
        "ValorDocumento", t.ValorDocumento)("ValorMoraJuros", t.ValorMoraJuros)(
        "ValorDesconto", t.ValorDesconto)("ValorAbatimento", t.ValorAbatimento)(
        "LocalPagamento", t.LocalPagamento)("DataMoraJuros", t.DataMoraJuros)(
        "DataDesconto", t.DataDesconto)("DataAbatimento", t.DataAbatimento)(
        "DataProtesto", t.DataProtesto())("DataCredito", t.DataCredito)(
        "PercentualMulta", t.PercentualMulta)("Mensagem", Linhas(mensagem))(
        "OcorrenciaOriginal", I(t.OcorrenciaOriginal.Tipo))("Instrucao1", t.Instrucao1)(
        "Instrucao2", t.Instrucao2)("TextoLivre", t.TextoLivre)("Asbace", std::move(asbace))(
        "OcorrenciaDescricao", ocorrencia)("ValorOutrasDespesas", t.ValorOutrasDespesas)(
        "ValorRecebido", t.ValorRecebido)("ValorIOF", t.ValorIOF)("ValorDespesaCobranca",
                                                                  t.ValorDespesaCobranca)(
        "ValorOutrosCreditos", t.ValorOutrosCreditos)("Sacado_NomeSacado", s.NomeSacado)(
        "Sacado_CNPJCPF", s.CNPJCPF)("Sacado_Logradouro", s.Logradouro)(
        "Sacado_Complemento", s.Complemento)("Sacado_Numero", s.Numero)("Sacado_Bairro", s.Bairro)(
        "Sacado_Cidade", s.Cidade)("Sacado_UF", s.UF)("Sacado_CEP", s.CEP)(
        "Sacado_Avalista", s.SacadoAvalista.NomeAvalista)(
        "Sacado_Avalista_CNPJCPF", s.SacadoAvalista.CNPJCPF)("Sacado_Fone", s.Fone);
    conferido = true;
}

void AdicionarTitulo(ConjuntoImpressao& titulos, TLbTitulo& t) {
    // The record is appended before filling so the bank writes straight into its final place.
    std::vector<ValorImpressao>& registro = titulos.registros.emplace_back();
    try {
        PreencherTitulo(registro, t);
    } catch (...) {
        // Removing the half-filled record keeps every record in the set complete before the
        // exception continues.
        titulos.registros.pop_back();
        throw;
    }
}

DadosImpressao MontarDadosImpressao(TLbBoleto& boleto, const std::string& dirLogo) {
    DadosImpressao d{MontarConjuntoBanco(boleto, dirLogo), MontarConjuntoCedente(boleto),
                     MontarConjuntoTitulo()};
    // Sized to the title count so adding the records does not reallocate.
    d.Titulo.registros.reserve(static_cast<std::size_t>(boleto.ListadeBoletos.Count()));
    // Titles keep list order. The first title that throws ends the whole build, and the partly
    // built sets are discarded.
    for (const auto& t : boleto.ListadeBoletos)
        AdicionarTitulo(d.Titulo, *t);
    return d;
}

}  // namespace lumo
