// The return frame over real CNAB files from other open-source projects (tests/fixtures/peers):
// layout and bank recognised from the header, every line handed to the bank's reader.

#include <gtest/gtest.h>

#include "engine/boleto/boleto.h"
#include "engine/cnab/linhas_retorno.h"
#include "engine/core/erro_lb.h"

namespace lumo {
namespace {

// A bank class whose two return readers do no parsing: each drains the lines the frame hands it,
// counts them, keeps the length of the last one and records which layout entry point the frame
// chose, so the tests check recognition and line delivery alone.
class BancoQueConta : public TLbBancoClass {
public:
    explicit BancoQueConta(TLbBanco& b) : TLbBancoClass(b) {}
    void LerRetorno400(TLinhasRetorno& l) override { Guardar(l, 400); }
    void LerRetorno240(TLinhasRetorno& l) override { Guardar(l, 240); }

    // Counts add up over every call on this object; the loop builds a new engine per file, so they
    // start at zero for each.
    std::size_t linhas = 0;
    int layout = 0;
    // Stays 0 if no line arrives or if the last one handed over is empty; the test expects it
    // nonzero.
    std::size_t tamanhoUltima = 0;

private:
    // Reads with Proxima until it returns false, so the layout is set only after the whole file
    // has been handed over.
    void Guardar(TLinhasRetorno& l, int lay) {
        std::string_view linha;
        while (l.Proxima(linha)) {
            ++linhas;
            tamanhoUltima = linha.size();
        }
        layout = lay;
    }
};

// Factory given to UsarBancoClass; the engine holds the object through the returned unique_ptr, so
// the test reaches it only by a downcast.
std::unique_ptr<TLbBancoClass> Criar(TLbBanco& b) {
    return std::make_unique<BancoQueConta>(b);
}

struct Arquivo {
    const char* nome;
    int banco;
    int layout;
    std::size_t linhas;
};

// Line counts as listed in tests/fixtures/peers/README.md.
const Arquivo kValidos[] = {
    {"kivanio-brcobranca/CBR64310.RET", 1, 400, 28},
    {"kivanio-brcobranca/CNAB400.RET", 341, 400, 54},
    {"kivanio-brcobranca/CNAB400ITAU.RET", 341, 400, 54},
    {"kivanio-brcobranca/CNAB400BANRISUL.RET", 41, 400, 3},
    {"kivanio-brcobranca/CNAB400BRADESCO.RET", 237, 400, 8},
    {"kivanio-brcobranca/CNAB400SANTANDER.RET", 33, 400, 55},
    {"kivanio-brcobranca/CNAB240SICREDI.CRT", 748, 240, 8},
    {"eduardokum-laravel-boleto/cnab400/banco_brasil.ret", 1, 400, 3},
    {"eduardokum-laravel-boleto/cnab400/bb.ret", 1, 400, 3},
    {"eduardokum-laravel-boleto/cnab400/banrisul.ret", 41, 400, 3},
    {"eduardokum-laravel-boleto/cnab400/bradesco.ret", 237, 400, 9},
    {"eduardokum-laravel-boleto/cnab400/cef.ret", 104, 400, 3},
    {"eduardokum-laravel-boleto/cnab400/hsbc.ret", 399, 400, 3},
    {"eduardokum-laravel-boleto/cnab400/itau.ret", 341, 400, 6},
    {"eduardokum-laravel-boleto/cnab400/santander.ret", 33, 400, 3},
    {"eduardokum-laravel-boleto/cnab400/santander_pix.ret", 33, 400, 4},
    {"eduardokum-laravel-boleto/cnab400/sicredi.ret", 748, 400, 3},
    {"eduardokum-laravel-boleto/cnab240/banco_brasil.ret", 1, 240, 14},
    {"eduardokum-laravel-boleto/cnab240/caixa.ret", 104, 240, 22},
    {"eduardokum-laravel-boleto/cnab240/santander.ret", 33, 240, 6},
};

TEST(RetornoPeers, ArquivosReaisChegamAoLeitorDoBancoComTodasAsLinhas) {
    for (const Arquivo& a : kValidos) {
        TLbBoleto b;
        b.Banco.UsarBancoClass(cobNenhum, &Criar);
        // The cast holds because Criar only ever makes BancoQueConta.
        auto& banco = static_cast<BancoQueConta&>(b.Banco.BancoClass());
        // The file's bank must match this number, or the frame refuses the file as coming from a
        // different bank.
        banco.Numero = a.banco;
        b.NomeArqRetorno = std::string(LUMO_PEERS_DIR) + "/" + a.nome;
        ASSERT_NO_THROW(b.LerRetorno()) << a.nome;
        EXPECT_EQ(banco.layout, a.layout) << a.nome;
        EXPECT_EQ(banco.linhas, a.linhas) << a.nome;
        // The frame sets LayoutRemessa from the layout it recognised in the header.
        EXPECT_EQ(b.LayoutRemessa, a.layout == 240 ? c240 : c400) << a.nome;
        EXPECT_NE(banco.tamanhoUltima, 0u) << a.nome;
    }
}

// The first three are refused because their first lines match neither record length; the two
// remittances have a valid length but a header that is not a return's.
TEST(RetornoPeers, ArquivosForaDoPadraoRecusadosComAMensagemDocumentada) {
    const std::pair<const char*, const char*> casos[] = {
        // First lines of 191, 154 and 166 characters.
        {"kivanio-brcobranca/CNAB240.RET",
         "Não é um arquivo de  Retorno de cobrança CNAB240 ou CNAB400"},
        {"kivanio-brcobranca/CNAB240SICOOB.RET",
         "Não é um arquivo de  Retorno de cobrança CNAB240 ou CNAB400"},
        {"kivanio-brcobranca/CNAB240SANTANDER.RET",
         "Não é um arquivo de  Retorno de cobrança CNAB240 ou CNAB400"},
        // A remittance offered as a return.
        {"eduardokum-laravel-boleto/cnab400/remessa.txt",
         "Não é um arquivo de Retorno de cobrança com layout CNAB400"},
        {"kivanio-brcobranca/remessa-caixa-cnab240.rem",
         "Não é um arquivo de Retorno de cobrança com layout CNAB240"},
    };
    // Each case must throw EErroLb whose text is the file name, then CR LF, then the message;
    // returning normally is reported as a failure.
    for (const auto& [nome, mensagem] : casos) {
        TLbBoleto b;
        b.NomeArqRetorno = std::string(LUMO_PEERS_DIR) + "/" + nome;
        try {
            b.LerRetorno();
            ADD_FAILURE() << nome;
        } catch (const EErroLb& e) {
            EXPECT_EQ(std::string(e.what()), b.NomeArqRetorno + "\r\n" + mensagem) << nome;
        }
    }
}

// The engine is set to Bradesco while the file's header names bank 341, so the bank check fails;
// this message carries no file name in front.
TEST(RetornoPeers, BancoDoArquivoDiferenteDoCedenteERecusado) {
    TLbBoleto b;
    b.Banco.SetTipoCobranca(cobBradesco);
    b.NomeArqRetorno = std::string(LUMO_PEERS_DIR) + "/kivanio-brcobranca/CNAB400ITAU.RET";
    try {
        b.LerRetorno();
        ADD_FAILURE();
    } catch (const EErroLb& e) {
        EXPECT_STREQ(e.what(), "Arquivo de retorno de banco diferente do Cedente");
    }
}

}  // namespace
}  // namespace lumo
