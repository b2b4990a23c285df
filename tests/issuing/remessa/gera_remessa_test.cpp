/*
 * Tests remittance generation with TGeraRemessa and remittance file naming with
 * TNomeArquivoRemessa, on each database engine. The fixture counts batch headers and receivables
 * stamped with a batch or slip number, and reads the account's counters in ConfBol. The first test
 * stores a batch and writes its CNAB file, then runs generation again on the stored batch to get
 * only a new file. The second drives seven refusals and checks that each leaves tables, counters,
 * folder and grid untouched. The third checks the name each bank gets, the letter that avoids
 * overwriting and the limit on letters; the clock is fixed through boleto_.Relogio so names and
 * dates can be predicted.
 */
#include <gtest/gtest.h>

#include <QDate>
#include <QFile>
#include <QFileInfo>
#include <functional>

#include "data/db/sessao.h"
#include "data/db/tabela.h"
#include "engine/cnab/arquivo_cnab.h"
#include "issuing/comum/erro_emissao.h"
#include "issuing/lote_teste.h"
#include "issuing/remessa/gera_remessa.h"
#include "issuing/remessa/nome_arquivo_remessa.h"
#include "issuing/selecao/selecao_titulos.h"

namespace lumo::teste {
namespace {

const QString kRec = QStringLiteral("N_CTAREC");

class Remessa : public LoteTeste {
protected:
    // Counts batch headers in AltBolC; refusals must leave it at zero.
    int Lotes() {
        return Conta(kRec, QStringLiteral("select count(*) from \":N_CTAREC:AltBolC\""));
    }
    // Receivables stamped with a batch number or a slip sequence; zero means a refusal wrote
    // neither.
    int Estampados() {
        return Conta(kRec, QStringLiteral("select count(*) from \":N_CTAREC:Duplic\" where "
                                          "Duplic.\"Numero_do_Lote\" > 0 or "
                                          "Duplic.\"Seq_Nosso_Numero\" > 0"));
    }
    // Reads one ConfBol counter of account 0001; the column name goes into the SQL text, so only
    // fixed column names are passed.
    double Contador(const char* coluna) {
        return Valor(kRec,
                     QStringLiteral("select ConfBol.\"%1\" from \":N_CTAREC:ConfBol\" where "
                                    "ConfBol.\"Codigo da Conta\" = :p0")
                         .arg(QLatin1String(coluna)),
                     {"0001"})
            .toDouble();
    }
};

// CNAB details in a file: records of type 1 (400) or segment P (240).
int Detalhes(const QString& arquivo) {
    // A line counts when it is 400 characters long and starts with '1', or 240 characters long
    // with '3' at index 7 and 'P' at index 13; header and trailer lines match neither.
    int n = 0;
    for (const std::string& l : CarregarLinhasArquivo(arquivo.toStdString()))
        if ((l.size() == 400 && l[0] == '1') || (l.size() == 240 && l[7] == '3' && l[13] == 'P'))
            ++n;
    return n;
}

TEST_P(Remessa, GravaLoteArquivoEDepoisSoNovoArquivoParaOLoteGravado) {
    // The fixed date 2024-03-05 is what puts "240305" in the file names below.
    boleto_.Relogio = [] { return DataHora{Date(2024, 3, 5)}; };
    Seleciona(QStringLiteral("0001"));
    // The last title stays unmarked: it leaves the list and keeps no slip.
    Itens().Last();
    const QString fora = Itens().FieldByName(QStringLiteral("Numero_do_Lancamento")).AsString();
    // Unmarking the last row through the grid's edit and post, as the user would.
    Itens().Edit();
    Itens().FieldByName(QStringLiteral("Selecao")).SetValue(false);
    Itens().Post();
    Currency total;
    // Marcados returns the marked count and fills the total; both are compared with the generation
    // result and its confirmation text.
    const int marcados = TItensLote(*lote_).Marcados(&total);

    // With true, the first message shown is the confirmation asking to generate the file, as the
    // next check requires.
    const TGeraRemessa::Resultado r = TGeraRemessa(*lote_).Executa(true);
    ASSERT_TRUE(r.gerado) << r.erro.toStdString();
    ASSERT_FALSE(mensagens_.Chamadas().empty());
    EXPECT_EQ(
        mensagens_.Chamadas()[0].texto,
        QStringLiteral("Títulos selecionados: %1\r\nValor Total selecionado: R$ %2\r\n"
                       "Verifique filtro aplicado.\r\n\r\nConfirma gerar arquivo de remessa ?")
            .arg(marcados)
            .arg(QString::fromStdString(total.Formatar(2, ',', '.'))));
    EXPECT_TRUE(r.loteNovo);
    EXPECT_EQ(r.lote, 1);
    EXPECT_EQ(r.remessa, 1);
    EXPECT_EQ(r.titulos, marcados);
    EXPECT_EQ(r.total, total);
    // Account code, then "C" and 240305 from the fixed clock, then letter A for the first file of
    // that name.
    EXPECT_EQ(QFileInfo(r.arquivo).fileName(), "0001_C240305A.TXT");
    // The file lands in the bank's folder and the account's subfolder, and nothing else is written
    // there.
    EXPECT_EQ(ArquivosDeRemessa(), QStringList{"Itau/0001/0001_C240305A.TXT"});
    // The file holds one detail record per marked title.
    EXPECT_EQ(Detalhes(r.arquivo), marcados);
    EXPECT_TRUE(painel_.Contem(QStringLiteral("Lote Salvo")));
    EXPECT_TRUE(painel_.Contem(QStringLiteral("Arquivo gerado em ")));
    // The grid keeps only the marked titles: the unmarked one has left it.
    EXPECT_EQ(Itens().RecordCount(), marcados);

    EXPECT_EQ(Lotes(), 1);
    // Half a cent of tolerance because the stored total is read back as a double.
    EXPECT_NEAR(Valor(kRec, QStringLiteral("select AltBolC.\"Valor Total\" from "
                                           "\":N_CTAREC:AltBolC\""))
                    .toDouble(),
                total.ToDouble(), 0.005);
    EXPECT_EQ(Valor(kRec, QStringLiteral("select AltBolC.\"Data_Inclusao\" from "
                                         "\":N_CTAREC:AltBolC\""))
                  .toDate(),
              QDate::currentDate());
    EXPECT_EQ(Conta(kRec, QStringLiteral("select count(*) from \":N_CTAREC:AltBolI\" where "
                                         "AltBolI.\"Numero do Lote\" = 1")),
              marcados);
    // The largest item number equals the count, so items are numbered from 1 without gaps.
    EXPECT_EQ(Conta(kRec, QStringLiteral("select max(AltBolI.\"Numero do Item\") from "
                                         "\":N_CTAREC:AltBolI\"")),
              marcados);
    // Every sent receivable carries the batch and its slip; slip numbers are distinct.
    EXPECT_EQ(Conta(kRec, QStringLiteral("select count(*) from \":N_CTAREC:Duplic\" where "
                                         "Duplic.\"Numero_do_Lote\" = 1 and "
                                         "Duplic.\"Documento no Banco\" is not null")),
              marcados);
    EXPECT_EQ(Conta(kRec, QStringLiteral("select count(distinct Duplic.\"Seq_Nosso_Numero\") "
                                         "from \":N_CTAREC:Duplic\" where "
                                         "Duplic.\"Numero_do_Lote\" = 1")),
              marcados);
    // The unmarked title drew no slip sequence.
    EXPECT_TRUE(Valor(kRec,
                      QStringLiteral("select Duplic.\"Seq_Nosso_Numero\" from \":N_CTAREC:Duplic\" "
                                     "where Duplic.\"Numero do Lancamento\" = :p0"),
                      {fora})
                    .isNull());
    // The next slip number advanced by one per marked title from 1; with 23 marked it reads 24.
    EXPECT_EQ(Contador("Proximo Nosso Numero"), 1 + marcados);
    // The remittance counter went from 1 to 2.
    EXPECT_EQ(Contador("Proximo Numero Remessa"), 2);

    // The stored batch only gets a new file, under the next letter and remittance number.
    const TGeraRemessa::Resultado outra = TGeraRemessa(*lote_).Executa(true);
    // The stored batch is reused: no new batch, the same batch number, and remittance number 2.
    ASSERT_TRUE(outra.gerado) << outra.erro.toStdString();
    EXPECT_FALSE(outra.loteNovo);
    EXPECT_EQ(outra.lote, 1);
    EXPECT_EQ(outra.remessa, 2);
    // Same date, so the name differs only by the next letter, B.
    EXPECT_EQ(QFileInfo(outra.arquivo).fileName(), "0001_C240305B.TXT");
    EXPECT_EQ(Lotes(), 1);
    // No slip numbers were drawn for the new file.
    EXPECT_EQ(Contador("Proximo Nosso Numero"), 1 + marcados);

    // The sent titles are never selected again.
    Seleciona(QStringLiteral("0001"));
    // Only the unmarked title is selected again.
    EXPECT_EQ(Itens().RecordCount(), 1);
}

// Each refusal leaves the tables, the remittance counter, the folder and the grid as they were,
// and says why naming the title. (Slip numbers are drawn ahead and stay drawn: a gap.)
TEST_P(Remessa, RecusaNaoGravaNadaEDizPorque) {
    // Holds the second session; its lock lasts until the case's depois resets it.
    std::unique_ptr<db::Sessao> outra;
    // Opens another session and locks one record of the given table, standing for another station
    // editing it.
    auto trava = [&](const char* tabela, const QVariant& chave) {
        outra = ambiente_->AbreSessao();
        outra->TravaRegistro(db::ChaveBloqueioRegistro(kRec, QLatin1String(tabela), {chave}),
                             QLatin1String(tabela));
    };
    // Runs raw SQL on the given database alias to break or restore data for a case.
    auto sql = [this](const char* alias, const char* texto) {
        Executa(QLatin1String(alias), QString::fromUtf8(texto));
    };
    // antes breaks the data, depois restores it so the next case starts clean, and every fragment
    // in mensagem must appear in the error.
    struct Caso {
        const char* nome;
        std::function<void()> antes, depois;
        QStringList mensagem;
        bool depoisDaSelecao = false;  // the station acts while the batch is in the grid
    };
    const QList<Caso> casos{
        {"sacado sem CPF/CNPJ",
         [&] {
             sql("N_CADASTRO",
                 "update \":N_CADASTRO:Destinat\" set \"CGC\" = null where \"Codigo\" = '0004'");
         },
         [&] {
             sql("N_CADASTRO",
                 "update \":N_CADASTRO:Destinat\" set \"CGC\" = '123.456.789-09' where \"Codigo\" "
                 "= '0004'");
         },
         {"Título do lançamento 000004", "não tem CPF/CNPJ"}},
        {"sacado sem endereço",
         [&] {
             sql("N_CADASTRO",
                 "update \":N_CADASTRO:END_COB\" set \"Endereco de Cobranca\" = 'O MESMO' where "
                 "\"Codigo\" = '0004'");
             sql("N_CADASTRO",
                 "update \":N_CADASTRO:Destinat\" set \"Endereco\" = null where \"Codigo\" = "
                 "'0004'");
         },
         [&] {
             sql("N_CADASTRO",
                 "update \":N_CADASTRO:END_COB\" set \"Endereco de Cobranca\" = 'RUA A, 1' where "
                 "\"Codigo\" = '0004'");
         },
         {"Título do lançamento 000004", "não tem endereço completo"}},
        {"valor zero",
         [&] {
             sql("N_CTAREC",
                 "update \":N_CTAREC:Duplic\" set \"Valor do Documento\" = 0 where \"Numero do "
                 "Lancamento\" = '000004'");
         },
         [&] {
             sql("N_CTAREC",
                 "update \":N_CTAREC:Duplic\" set \"Valor do Documento\" = 100 where \"Numero do "
                 "Lancamento\" = '000004'");
         },
         {"Título do lançamento 000004", "valor do documento é zero"}},
        {"nosso número longo demais",
         [&] {
             sql("N_CTAREC",
                 "update \":N_CTAREC:ConfBol\" set \"Proximo Nosso Numero\" = 123456789 where "
                 "\"Codigo da Conta\" = '0001'");
         },
         [&] {
             sql("N_CTAREC",
                 "update \":N_CTAREC:ConfBol\" set \"Proximo Nosso Numero\" = 1 where \"Codigo da "
                 "Conta\" = '0001'");
         },
         {"Título do lançamento ", "Tamanho Máximo do Nosso Número é: 8"}},
        {"receber em edição noutra estação",
         [&] { trava("DUPLIC", QStringLiteral("000004")); },
         [&] { outra.reset(); },
         {"O lançamento 000004 está sendo utilizado por outro usuário. Tabela: Duplic"}},
        {"título enviado por outra estação",
         [&] {
             sql("N_CTAREC",
                 "update \":N_CTAREC:Duplic\" set \"Numero_do_Lote\" = 77 where \"Numero do "
                 "Lancamento\" = '000004'");
         },
         [&] {
             sql("N_CTAREC",
                 "update \":N_CTAREC:Duplic\" set \"Numero_do_Lote\" = null where \"Numero do "
                 "Lancamento\" = '000004'");
         },
         {"Título Lancto:000004 NÝ:000002/1 já lançado no lote 77"},
         true},
        {"AltBolC em uso noutra estação",
         [&] { trava("ALTBOLC", 1); },
         [&] { outra.reset(); },
         {"O lançamento 1 está sendo utilizado por outro usuário. Tabela: AltbolC"}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // Most cases break the data before selection; the others do it after the grid is filled,
        // so only generation itself can notice.
        if (!c.depoisDaSelecao) c.antes();
        Seleciona(QStringLiteral("0001"));
        // The grid's row count before generation, which a refusal must leave unchanged.
        const int itens = Itens().RecordCount();
        if (c.depoisDaSelecao) c.antes();
        const TGeraRemessa::Resultado r = TGeraRemessa(*lote_).Executa(false);
        // Restores right after the run and before the checks, so the next case starts from clean
        // data whatever the checks find.
        c.depois();
        EXPECT_FALSE(r.gerado);
        for (const QString& m : c.mensagem)
            EXPECT_TRUE(r.erro.contains(m)) << r.erro.toStdString();
        ASSERT_FALSE(mensagens_.Chamadas().empty());
        // The last message shown to the user is the error itself.
        EXPECT_EQ(mensagens_.Chamadas().back().texto, r.erro);
        EXPECT_EQ(Lotes(), 0);
        EXPECT_EQ(Conta(kRec, QStringLiteral("select count(*) from \":N_CTAREC:AltBolI\"")), 0);
        EXPECT_EQ(Estampados(), 0);
        // The remittance counter is still 1.
        EXPECT_EQ(Contador("Proximo Numero Remessa"), 1);
        EXPECT_TRUE(ArquivosDeRemessa().isEmpty()) << ArquivosDeRemessa().join(' ').toStdString();
        EXPECT_EQ(Itens().RecordCount(), itens);
        // The first grid row received no bank document number.
        Itens().First();
        EXPECT_TRUE(Itens().FieldByName(QStringLiteral("Documento_no_Banco")).AsString().isEmpty());
    }
    // At least one refusal logged that the batch was not saved.
    EXPECT_TRUE(painel_.Contem(QStringLiteral("O Lote não foi salvo")));

    // The batch and remittance numbers were not used up.
    Seleciona(QStringLiteral("0001"));
    // With all data restored, generation succeeds as batch 1 and remittance 1.
    const TGeraRemessa::Resultado r = TGeraRemessa(*lote_).Executa(false);
    ASSERT_TRUE(r.gerado) << r.erro.toStdString();
    EXPECT_EQ(r.lote, 1);
    EXPECT_EQ(r.remessa, 1);
}

TEST_P(Remessa, NomeDoArquivoPorBancoComLetraSemSobrescrever) {
    // Sets the account 0001 in the batch header, which gives the folder and name prefix.
    Cabecalho(QStringLiteral("0001"));
    boleto_.Relogio = [] { return DataHora{Date(2024, 3, 5)}; };
    // Remittance number 37 appears as 00037 in the Caixa name.
    lote_->NumRemessa = 37;
    // Switches the bank's collection type and asks for the file name.
    auto nome = [this](TLbTipoCobranca tipo) {
        boleto_.Banco.SetTipoCobranca(tipo);
        return TNomeArquivoRemessa(*lote_).Executa();
    };
    // Creates an empty file in Remessa/<bank>/0001 so the name generator sees it as already taken.
    auto cria = [this](const QString& banco, const QString& arquivo) {
        QFile f(lote_->diretorioAplicacao +
                QStringLiteral("/Remessa/%1/0001/%2").arg(banco, arquivo));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    };
    EXPECT_EQ(nome(cobBancoDoBrasil), "0001_REM03_05A.BB");
    EXPECT_EQ(nome(cobCaixaSicob), "0001_E0500037.REM");
    // Bradesco yields an empty name.
    EXPECT_EQ(nome(cobBradesco), QString());
    EXPECT_EQ(nome(cobItau), "0001_C240305A.TXT");
    // Naming also sets the component's remittance folder, with the platform's separators.
    EXPECT_EQ(QString::fromStdString(boleto_.DirArqRemessa),
              QDir::toNativeSeparators(lote_->diretorioAplicacao + "/Remessa/Itau/0001/"));
    // An existing A file moves the name to letter B.
    cria("Itau", "0001_C240305A.TXT");
    EXPECT_EQ(nome(cobItau), "0001_C240305B.TXT");
    // With every letter from A to Z taken, the 26 names are used up and the next call must throw.
    for (char letra = 'B'; letra <= 'Z'; ++letra)
        cria("Itau", QStringLiteral("0001_C240305%1.TXT").arg(QLatin1Char(letra)));
    try {
        nome(cobItau);
        ADD_FAILURE() << "o nome Z foi reaproveitado";
    } catch (const ErroEmissao& e) {
        EXPECT_TRUE(e.Mensagem().contains("26 arquivos de remessa")) << e.what();
    }
    // The Caixa name carries no letter, so one existing file makes naming throw.
    cria("CaixaSicob", "0001_E0500037.REM");
    EXPECT_THROW(nome(cobCaixaSicob), ErroEmissao);
    try {
        // No bank set throws with its own message.
        nome(cobNenhum);
        ADD_FAILURE();
    } catch (const ErroEmissao& e) {
        EXPECT_EQ(e.Mensagem(), "Banco não informado");
    }
}

INSTANTIATE_TEST_SUITE_P(Motores, Remessa,
                         ::testing::Values(db::Motor::SQLite, db::Motor::PostgreSQL),
                         NomeParametro);

}  // namespace
}  // namespace lumo::teste
