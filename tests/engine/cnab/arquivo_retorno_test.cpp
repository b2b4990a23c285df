// The return loop of the frame through small layouts of a test bank: where the beneficiary is
// read and checked, which lines are titles, T/U pairing, and readers that go on past a failing
// title.

#include <gtest/gtest.h>

#include <sstream>

#include "engine/boleto/boleto.h"
#include "engine/cnab/layout_cnab.h"
#include "engine/core/erro_lb.h"

namespace lumo {
namespace {

// Builds a line of blanks of the given length and overwrites each text at its 1-based position.
// Later texts win where they overlap, and a text running past the end lengthens the line.
std::string Linha(std::size_t tamanho, std::initializer_list<std::pair<int, std::string_view>> l) {
    std::string s(tamanho, ' ');
    for (const auto& [posicao, texto] : l)
        s.replace(static_cast<std::size_t>(posicao - 1), texto.size(), texto);
    return s;
}

// Positions 2-11 give the document number and 12-24 a 13-digit value in cents, so 0000000001050
// reads as 10.50.
constexpr CampoTitulo kCampos400[] = {
    {{2, 10, kAlfa}, &TLbTitulo::NumeroDocumento},
    {{12, 13, kValor}, &TLbTitulo::ValorDocumento},
};

// Branch and account on the line after the header, a company code of its own to check, types
// 1 and 7 as titles and the trailer never read.
class Layout400 : public TLayoutCnab400 {
public:
    // The remittance side is empty; only reading is used.
    void Cabecalho(TArquivoRemessa&) const override {}
    void Titulo(TLbTitulo&, TArquivoRemessa&) const override {}
    // Company code at 20-26 and name at 47-76 fill the file's beneficiary. As the test checks, the
    // name reaches the engine's beneficiary only with LeCedenteRetorno.
    void LerCabecalho(const LeitorRegistro& cab, TArquivoRetorno& r) const override {
        r.Cedente.Nome = cab.Texto({47, 30, kAlfa});
        r.Cedente.CodigoCedente = cab.Texto({20, 7, kAlfa});
    }
    // Agency and account come from the first line after the header, not from the header.
    CedenteNoDetalhe OndeCedenteNoDetalhe() const override {
        return CedenteNoDetalhe::SegundaLinha;
    }
    // Agency at 30-33 and account at 34-38 are stored both as data and as the values to check;
    // 005712345 gives agency 0057 and account 12345.
    void LerCedenteDoDetalhe(const LeitorRegistro& l, TArquivoRetorno& r) const override {
        r.Cedente.Agencia = r.Cedente.AgenciaConferida = l.Texto({30, 4, kAlfa});
        r.Cedente.Conta = r.Cedente.ContaConferida = l.Texto({34, 5, kAlfa});
    }
    void ConferirCedente(TArquivoRetorno& r) const override {
        // Base check first: with a good code and a wrong account its agency/account message is
        // raised, and with a good account the code check below raises.
        TLayoutCnab400::ConferirCedente(r);
        // The code is compared only when the file's beneficiary is not adopted.
        if (!r.Boleto().LeCedenteRetorno &&
            r.Cedente.CodigoCedente != r.Boleto().Cedente.CodigoCedente)
            throw EErroLb("Código da empresa diferente");
    }
    // The last line is never read, so a trailer starting with 1 is not taken for a title.
    int LinhasFinaisIgnoradas() const override { return 1; }
    bool Detalhe(std::string_view linha, const TArquivoRetorno&) const override {
        // Types 1 and 7 are titles; any other type, like the 4 in the test, is skipped.
        return linha.front() == '1' || linha.front() == '7';
    }
    std::span<const CampoTitulo> Campos(const TArquivoRetorno&) const override {
        return kCampos400;
    }
    // Used when the header names another bank; the message quotes NomeArqRetorno.
    std::string MensagemOutroBanco(const TArquivoRetorno& r) const override {
        return "\"" + r.Boleto().NomeArqRetorno + "\" não é um arquivo de retorno do(a) TESTE";
    }
};

// T segment: document at 18-27 and value at 28-40. U segment: received value at 18-30.
constexpr CampoTitulo kCamposT[] = {{{18, 10, kAlfa}, &TLbTitulo::NumeroDocumento},
                                    {{28, 13, kValor}, &TLbTitulo::ValorDocumento}};
constexpr CampoTitulo kCamposU[] = {{{18, 13, kValor}, &TLbTitulo::ValorRecebido}};

// The line after a T is its U whatever its letter; a Y segment adds to the open title; a title
// that fails does not stop the others, and the file is refused at the end with a message of
// its own.
class Layout240 : public TLayoutCnab240 {
public:
    void CabecalhoArquivo(RegistroCnab&, TArquivoRemessa&) const override {}
    void CabecalhoLote(RegistroCnab&, TArquivoRemessa&) const override {}
    void Titulo(TLbTitulo&, TArquivoRemessa&) const override {}
    void LerCabecalho(const LeitorRegistro&, TArquivoRetorno&) const override {}
    // The line after a T is taken as its U whatever letter it carries.
    bool UPelaPosicao() const override { return true; }
    // A failing title does not stop the reading; the file is refused after the last line.
    bool LerAposFalha() const override { return true; }
    // Wraps the error text in the bank's own message.
    std::string MensagemFalha(const TArquivoRetorno&, const std::string& erro) const override {
        return "Não foi possível ler o retorno do TESTE:\r\n" + erro;
    }
    std::span<const CampoTitulo> CamposT(const TArquivoRetorno&) const override { return kCamposT; }
    std::span<const CampoTitulo> CamposU(const TArquivoRetorno&) const override { return kCamposU; }
    // Only Y is handled; it sets the e-mail of the title still open.
    void LerSegmento(char segmento, const LeitorRegistro& l, TLbTitulo& t,
                     TArquivoRetorno&) const override {
        if (segmento == 'Y') t.Sacado.Email = l.Texto({18, 30, kAlfa});
    }
};

// Bank 999 with the two layouts above. A header naming 341 instead is refused.
class BancoTeste : public TLbBancoClass {
public:
    explicit BancoTeste(TLbBanco& b) : TLbBancoClass(b) {
        Numero = 999;
        Nome = "Teste";
    }
    const TLayoutCnab400* Cnab400() const override { return &l400_; }
    const TLayoutCnab240* Cnab240() const override { return &l240_; }

private:
    Layout400 l400_;
    Layout240 l240_;
};

class Retorno : public ::testing::Test {
protected:
    Retorno() {
        // Replaces the class for cobItau with the test bank, so the engine reads through the
        // layouts above.
        b.Banco.UsarBancoClass(cobItau, [](TLbBanco& banco) -> std::unique_ptr<TLbBancoClass> {
            return std::make_unique<BancoTeste>(banco);
        });
        // The file's 0057 is accepted against the 57 set here.
        b.Cedente.SetAgencia("57");
        b.Cedente.SetConta("12345");
        b.Cedente.CodigoCedente = "4540691";
    }

    // Joins the lines with CRLF and reads them as a stream. Returns the error text, or (lido) when
    // reading ends without one. The same engine serves every call, so settings such as
    // LeCedenteRetorno carry over.
    std::string Ler(const std::vector<std::string>& linhas) {
        std::string texto;
        for (const std::string& l : linhas)
            texto += l + "\r\n";
        std::istringstream in(texto);
        try {
            b.LerRetorno(in);
        } catch (const EErroLb& e) {
            return e.what();
        }
        return "(lido)";
    }

    TLbBoleto b;
};

// Bank 999 at 77-79 and, by default, the engine's company code at 20-26.
std::string Cabecalho400(std::string_view empresa = "4540691") {
    return Linha(400, {{1, "02RETORNO"}, {20, empresa}, {47, "EMPRESA DO ARQUIVO"}, {77, "999"}});
}

TEST_F(Retorno, Cnab400CedenteDaSegundaLinhaETitulosDeDoisTipos) {
    // 10.50 in cents at 12-24, and agency 0057 with account 12345 at 30.
    const std::string primeiro =
        Linha(400, {{1, "1DOC1"}, {12, "0000000001050"}, {30, "005712345"}});
    // Type 4 is skipped, and the final 1DOC3 is never read.
    const std::vector<std::string> linhas = {Cabecalho400(), primeiro, Linha(400, {{1, "4"}}),
                                             Linha(400, {{1, "7DOC2"}, {12, "0000000000001"}}),
                                             Linha(400, {{1, "1DOC3"}})};
    EXPECT_EQ(Ler(linhas), "(lido)");
    ASSERT_EQ(b.ListadeBoletos.Count(), 2);  // the last line is the trailer
    EXPECT_EQ(b.ListadeBoletos[0].ValorDocumento, Currency::FromCentavos(1050));
    EXPECT_EQ(b.ListadeBoletos[1].NumeroDocumento, "DOC2");
    EXPECT_NE(b.Cedente.Nome, "EMPRESA DO ARQUIVO");  // copied only with LeCedenteRetorno

    // Same account, another code: the layout's own check raises.
    EXPECT_EQ(Ler({Cabecalho400("9999999"), primeiro, Linha(400, {{1, "9"}})}),
              "Código da empresa diferente");
    // Same code, another account: the base check names the file's agency and account.
    EXPECT_EQ(
        Ler({Cabecalho400(), Linha(400, {{1, "1"}, {30, "005799999"}}), Linha(400, {{1, "9"}})}),
        "Agencia: 0057 \\ Conta: 99999 do arquivo não correspondem aos dados do Cedente!");
    b.LeCedenteRetorno = true;
    // With the file's beneficiary adopted, neither check raises.
    EXPECT_EQ(Ler({Cabecalho400("9999999"), Linha(400, {{1, "1"}, {30, "000199999"}}),
                   Linha(400, {{1, "9"}})}),
              "(lido)");
    EXPECT_EQ(b.Cedente.Nome, "EMPRESA DO ARQUIVO");
    // The account 99999 is stored padded to 10 digits.
    EXPECT_EQ(b.Cedente.Conta(), "0000099999");

    b.LeCedenteRetorno = false;
    b.NomeArqRetorno = "r.ret";
    // Bank 341 at 77-79 instead of 999.
    TListaRegistros outro = {Cabecalho400().replace(76, 3, "341")};
    try {
        // Called directly with the header alone.
        b.Banco.LerRetorno400(outro);
        ADD_FAILURE();
    } catch (const EErroLb& e) {
        EXPECT_STREQ(e.what(), "\"r.ret\" não é um arquivo de retorno do(a) TESTE");
    }
}

TEST_F(Retorno, Cnab240UPelaPosicaoELeituraQueSegueAposFalhas) {
    // Builds a segment of batch 1: sequence at 9-13, letter at 14, and the rest from 17, whose
    // leading blank puts fields at 18.
    const auto seg = [](std::string_view n, char letra, std::string_view resto) {
        std::string l = Linha(240, {{1, "99900013"}, {9, n}, {17, resto}});
        l[13] = letra;
        return l;
    };
    const std::vector<std::string> linhas = {
        Linha(240, {{1, "99900000"}, {143, "2"}}),
        seg("00001", 'T', " DOC1      0000000001000"),
        seg("00002", 'X', " 0000000000990"),  // read as the U of DOC1
        seg("00003", 'T', " DOC2      00000000ABC00"),
        seg("00004", 'U', " 0000000000500"),
        seg("00005", 'T', " DOC3      0000000000300"),
        seg("00006", 'U', " 0000000000300"),
        seg("00007", 'Y', " avalista@exemplo.com.br"),
        Linha(240, {{1, "99999999"}}),
    };
    // One error, from the fourth line (the T of DOC2), wrapped by MensagemFalha and raised only
    // after every line was read.
    EXPECT_EQ(Ler(linhas),
              "Não foi possível ler o retorno do TESTE:\r\nLinha 4, posições 028-040: "
              "\"00000000ABC00\" não é um número válido");
    // DOC2 still counts despite its failing T.
    ASSERT_EQ(b.ListadeBoletos.Count(), 3);
    // 990 cents from 0000000000990 at 18-30 of the X line.
    EXPECT_EQ(b.ListadeBoletos[0].ValorRecebido, Currency::FromCentavos(990));
    // The U after the failing T still fills DOC2.
    EXPECT_EQ(b.ListadeBoletos[1].ValorRecebido, Currency::FromCentavos(500));
    EXPECT_EQ(b.ListadeBoletos[2].ValorDocumento, Currency::FromCentavos(300));
    // The Y after DOC3's U adds to DOC3.
    EXPECT_EQ(b.ListadeBoletos[2].Sacado.Email, "avalista@exemplo.com.br");
}

}  // namespace
}  // namespace lumo
