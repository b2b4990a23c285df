/*
 * Tests that TLbCedente pads agency and account to the widths of its boleto's bank. It also
 * validates and formats CNPJ or CPF according to TipoInscricao, and keeps the previous value when
 * validation throws.
 */
#include "engine/boleto/cedente.h"

#include <gtest/gtest.h>

#include "engine/boleto/boleto.h"
#include "engine/core/erro_lb.h"

namespace lumo {
namespace {

TEST(TLbCedente, AgenciaEContaPreenchidasPeloBanco) {
    TLbBoleto b;
    b.Banco.SetTipoCobranca(cobItau);  // agency 4, account 5
    b.Cedente.SetAgencia(" 57 ");
    EXPECT_EQ(b.Cedente.Agencia(), "0057");
    b.Cedente.SetConta("123");
    EXPECT_EQ(b.Cedente.Conta(), "00123");
    // Itau's account width is 5, so "123456" keeps "12345". The agency values in the loop below,
    // the 11-digit one included, are stored unchanged.
    b.Cedente.SetConta("123456");  // too long: the leftmost digits stay
    EXPECT_EQ(b.Cedente.Conta(), "12345");
    for (const char* mantido : {"ABC", "0", "", "99999999999"}) {
        b.Cedente.SetAgencia(mantido);
        EXPECT_EQ(b.Cedente.Agencia(), mantido);
    }
}

TEST(TLbCedente, CnpjCpfValidadoEGuardadoFormatado) {
    TLbBoleto b;
    b.Cedente.TipoInscricao = pJuridica;
    b.Cedente.SetCNPJCPF("11.222.333/0001-81");
    EXPECT_EQ(b.Cedente.CNPJCPF(), "11.222.333/0001-81");
    // From 16 digits, the rightmost 14 (12345678000195) are formatted as a CNPJ.
    b.Cedente.SetCNPJCPF("0012345678000195");  // rightmost 14 digits
    EXPECT_EQ(b.Cedente.CNPJCPF(), "12.345.678/0001-95");

    b.Cedente.TipoInscricao = pFisica;
    try {
        b.Cedente.SetCNPJCPF("111.111.111-11");
        ADD_FAILURE();
    } catch (const EErroLb& e) {
        EXPECT_STREQ(e.what(), "CPF inválido !");
    }
    // The rejected CPF left the stored CNPJ in place.
    EXPECT_EQ(b.Cedente.CNPJCPF(), "12.345.678/0001-95");
    EXPECT_THROW(b.Cedente.SetCNPJCPF("529.982.247-24"), EErroLb);
    b.Cedente.SetCNPJCPF("52998224725");
    EXPECT_EQ(b.Cedente.CNPJCPF(), "529.982.247-25");
    // Text with no digits stores an empty value instead of throwing.
    b.Cedente.SetCNPJCPF("--");
    EXPECT_EQ(b.Cedente.CNPJCPF(), "");
}

}  // namespace
}  // namespace lumo
