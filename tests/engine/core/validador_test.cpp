/*
 * Checks TLbValidador on CPF and CNPJ numbers. Validar returns whether the document passes and
 * leaves the reason in MsgErro, or throws EErroLb with the same text when RaiseExcept is set.
 * Dots, dashes and slashes are stripped before the length check, but spaces and letters are not,
 * and repeated-digit CPFs get their own message. Formatar zero-fills and punctuates, and the
 * options allow an empty document, pad short ones and report the computed check digits.
 */
#include "engine/core/validador.h"

#include <gtest/gtest.h>

#include "engine/core/erro_lb.h"

namespace lumo {
namespace {

struct Caso {
    TLbValTipoDocto tipo;
    const char* documento;
    const char* mensagem;  // empty: valid
};

const Caso kCasos[] = {
    {docCPF, "111.444.777-35", ""},
    {docCPF, "52998224725", ""},
    {docCPF, "111.444.777-36", "CPF inválido."},
    {docCPF, "111.444.777-25", "CPF inválido."},
    {docCPF, "11111111111", "CPF inválido !"},
    {docCPF, "00000000000", "CPF inválido !"},
    {docCPF, "1114447773", "CPF deve ter 11 dígitos. (Apenas números)"},
    {docCPF, "1114447773A", "CPF deve ter 11 dígitos. (Apenas números)"},
    {docCPF, "", "CPF deve ter 11 dígitos. (Apenas números)"},
    {docCNPJ, "11.222.333/0001-81", ""},
    {docCNPJ, "12345678000195", ""},
    {docCNPJ, "11.222.333/0001-82", "CNPJ inválido."},
    {docCNPJ, "00000000000000", "CNPJ inválido."},
    {docCNPJ, "1122233300018", "CNPJ deve ter 14 dígitos. (Apenas números)"},
    {docCNPJ, "11 222 333 0001 81", "CNPJ deve ter 14 dígitos. (Apenas números)"},
};

TEST(TLbValidador, CpfCnpjValidosEInvalidosComMensagens) {
    for (const Caso& c : kCasos) {
        TLbValidador v;
        v.TipoDocto = c.tipo;
        v.Documento = c.documento;
        // An empty expected message marks a valid document. The same object is then run again with
        // RaiseExcept on, so the exception text must equal the message.
        const bool esperado = *c.mensagem == '\0';
        EXPECT_EQ(v.Validar(), esperado) << c.documento;
        EXPECT_EQ(v.MsgErro(), c.mensagem) << c.documento;

        v.RaiseExcept = true;
        if (esperado) {
            EXPECT_NO_THROW(v.Validar());
        } else {
            try {
                v.Validar();
                ADD_FAILURE() << "sem erro: " << c.documento;
            } catch (const EErroLb& e) {
                EXPECT_STREQ(e.what(), c.mensagem);
            }
        }
    }
}

TEST(TLbValidador, FormatarPreencheComZeros) {
    TLbValidador v;
    v.TipoDocto = docCPF;
    v.Documento = "52998224725";
    EXPECT_EQ(v.Formatar(), "529.982.247-25");
    v.Documento = "1234";
    EXPECT_EQ(v.Formatar(), "000.000.012-34");
    v.TipoDocto = docCNPJ;
    v.Documento = "12345678000195";
    EXPECT_EQ(v.Formatar(), "12.345.678/0001-95");
}

TEST(TLbValidador, OpcoesVazioTamanhoEDigitoCorreto) {
    TLbValidador v;
    v.TipoDocto = docCPF;
    v.PermiteVazio = true;
    EXPECT_TRUE(v.Validar());
    v.Documento = "529982247-25";
    v.AjustarTamanho = true;
    EXPECT_TRUE(v.Validar());
    // With AjustarTamanho a ten-digit number is zero-filled to eleven, which shifts its digits so
    // the check digits no longer match.
    v.Documento = "5299822472";  // 10 digits -> zero-filled, then wrong digits
    EXPECT_FALSE(v.Validar());
    v.Documento = "52998224726";
    v.ExibeDigitoCorreto = true;
    EXPECT_FALSE(v.Validar());
    EXPECT_EQ(v.MsgErro(), "CPF inválido. Dígito calculado: 25");
}

}  // namespace
}  // namespace lumo
