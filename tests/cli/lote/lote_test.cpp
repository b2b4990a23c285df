/*
 * Runs the command-line program against a demo suite that it creates itself, once on SQLite and
 * once on a PostgreSQL database of its own, while the test opens its own session on the same data
 * to read and change tables. Each test builds commands with Comando, which adds the base, the
 * suite folder and any environment variables, and runs them with Executa or as parallel QProcess
 * shells. It then checks the program's text output through Resultado::Campo, the files under the
 * app folder, and the stored rows through Consulta, Lista and Altera. ConfereLote reads a
 * remittance file back with the engine's record reader, and CodigosDoPdf scans a PDF's barcodes
 * with poppler and zbar tools.
 */
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <QDir>
#include <QJsonArray>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>

#include <sys/wait.h>
#include <unistd.h>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "data/comum/ambiente_banco.h"
#include "data/db/query.h"
#include "data/db/sessao.h"
#include "data/db/tabela.h"
#include "engine/cnab/arquivo_cnab.h"
#include "engine/cnab/campo_cnab.h"
#include "engine/core/texto.h"
#include "tests/cli/arquivos_cli.h"
#include "tests/issuing/email/servidor_smtp.h"

namespace fs = std::filesystem;

namespace lumo::teste {
namespace {

struct Resultado {
    int codigo;
    std::string saida;
    std::string erros;
    // Looks for a line that starts with the label, a colon and a space, and returns the run of
    // non-blank characters after it: "Lote: 000001" gives "000001". It returns an empty string
    // when no line matches.
    QString Campo(const char* rotulo) const {
        const QRegularExpression re(QStringLiteral("^%1: (\\S+)").arg(QLatin1String(rotulo)),
                                    QRegularExpression::MultilineOption);
        return re.match(QString::fromStdString(saida)).captured(1);
    }
};

// This name is passed to every query and to the record lock key; the table names in the SQL carry
// the same name between colons.
const QString kRec = QStringLiteral("N_CTAREC");

// A demo suite of its own, on SQLite or on a database of its own on the test PostgreSQL server,
// reached by the CLI and by a session of the test.
class LoteCli : public ::testing::TestWithParam<db::Motor> {
protected:
    // A parameterised test's name carries a '/' and the parameter, so every character that is not
    // alphanumeric becomes '_' to keep the folder a single path component.
    void SetUp() override {
        const std::string nome = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        std::string limpo;
        for (char c : nome)
            limpo += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
        pasta_ = fs::temp_directory_path() /
                 ("lumo-cli-lote-" + std::to_string(::getpid()) + "-" + limpo);
        fs::remove_all(pasta_);
        fs::create_directories(pasta_ / "suite");
        if (Postgres()) {
            // Without the variable, the PostgreSQL instance is skipped with a loud message rather
            // than failed.
            if (!std::getenv("LUMO_TEST_POSTGRES"))
                GTEST_SKIP() << "\n*** POSTGRESQL NÃO TESTADO: LUMO_TEST_POSTGRES não definido. "
                                "Rode scripts/test.sh para cobrir o PostgreSQL. ***\n";
            // One database per process: it is dropped with FORCE first, so a database left over
            // from an interrupted run cannot block CREATE.
            banco_ = "lumo_cli_lote_" + std::to_string(::getpid());
            ASSERT_EQ(Sistema("psql -q -d postgres -c 'DROP DATABASE IF EXISTS " + banco_ +
                              " WITH (FORCE)' -c 'CREATE DATABASE " + banco_ + "'"),
                      0);
        }
        // The demo is created through the program before the session opens, so the session finds
        // the tables already in place.
        const Resultado demo = Executa("suite criar --demo");
        ASSERT_EQ(demo.codigo, 0) << demo.erros;
        sessao_ =
            Ambiente::SessaoEm(GetParam(), QString::fromStdString((pasta_ / "suite").string()),
                               QString::fromStdString(banco_));
    }
    void TearDown() override {
        // The session is closed before the database is dropped; FORCE would end it anyway, but
        // closing keeps the drop from cutting off a live connection of the test.
        if (sessao_) sessao_->Close();
        sessao_.reset();
        if (!banco_.empty())
            Sistema("psql -q -d postgres -c 'DROP DATABASE IF EXISTS " + banco_ + " WITH (FORCE)'");
        fs::remove_all(pasta_);
    }
    bool Postgres() const { return GetParam() == db::Motor::PostgreSQL; }

    std::string Comando(const std::string& argumentos) const {
        // ambiente_ is placed before the binary path as shell variable assignments, so it reaches
        // only this command; on PostgreSQL, PGDATABASE is also set, to point the program at this
        // test's database.
        std::string c = ambiente_ + std::string(LUMO_BINARY_DIR) + "/cli/lumoboletos-cli --base " +
                        (Postgres() ? "postgresql" : "sqlite") + " --suite " +
                        (pasta_ / "suite").string() + " " + argumentos;
        if (Postgres()) c = "PGDATABASE=" + banco_ + " " + c;
        return c;
    }
    Resultado Executa(const std::string& argumentos) {
        const fs::path out = pasta_ / "out.txt", err = pasta_ / "err.txt";
        const int estado =
            std::system((Comando(argumentos) + " >" + out.string() + " 2>" + err.string()).c_str());
        return {WIFEXITED(estado) ? WEXITSTATUS(estado) : -1, Le(out), Le(err)};
    }
    // Type S, the app folder and user 0002 are fixed. When the list is empty, no --lancamentos is
    // passed and the program picks the account's titles itself, as the tests that call
    // Gerar(conta) rely on.
    std::string Gerar(const QString& conta, const QStringList& lancamentos = {}) const {
        std::string a = "lote gerar --conta " + conta.toStdString() + " --tipo S --pasta " +
                        (pasta_ / "app").string() + " --usuario 0002";
        if (!lancamentos.isEmpty()) a += " --lancamentos " + lancamentos.join(',').toStdString();
        return a;
    }

    // Binds values to the parameters :p0, :p1, … in list order and opens the query; the caller
    // walks the rows with Eof and Next while the returned object owns them.
    std::unique_ptr<db::Consulta> Consulta(const QString& sql, const QVariantList& valores = {}) {
        auto q = std::make_unique<db::Consulta>(*sessao_, kRec);
        q->Add(sql);
        for (int i = 0; i < valores.size(); ++i)
            q->ParamByName(QStringLiteral("p%1").arg(i)).SetValue(valores[i]);
        q->Open();
        return q;
    }
    // Same parameter binding as Consulta, but run with ExecSQL for statements that return no rows.
    void Altera(const QString& sql, const QVariantList& valores) {
        db::Consulta q(*sessao_, kRec);
        q.Add(sql);
        for (int i = 0; i < valores.size(); ++i)
            q.ParamByName(QStringLiteral("p%1").arg(i)).SetValue(valores[i]);
        q.ExecSQL();
    }
    // Collects the first column of every row as text, in the query's own order.
    QStringList Lista(const QString& sql, const QVariantList& valores = {}) {
        QStringList r;
        for (auto q = Consulta(sql, valores); !q->Eof(); q->Next())
            r.append(q->Fields()[0].AsString());
        return r;
    }
    // Sets the layout stored for the account; the next lote gerar writes a file of that width,
    // which ConfereLote checks line by line.
    void Layout(const QString& conta, int layout) {
        db::Consulta q(*sessao_, kRec);
        q.Add(
            QStringLiteral("update \":N_CTAREC:ConfBol\" set \"Layout\" = :p0 where "
                           "\"Codigo da Conta\" = :p1"));
        q.ParamByName(QStringLiteral("p0")).SetValue(layout);
        q.ParamByName(QStringLiteral("p1")).SetValue(conta);
        q.ExecSQL();
    }
    // The open receivables of the account's company.
    QStringList Abertos(const QString& conta) {
        return Lista(
            QStringLiteral("select Duplic.\"Numero do Lancamento\" from \":N_CTAREC:Duplic\" "
                           "where Duplic.\"Codigo da Conta\" = :p0 and "
                           "Duplic.\"Codigo da Empresa\" = '0001' and "
                           "Duplic.\"Numero_do_Lote\" is null order by 1"),
            {conta});
    }
    // File names only, from every subfolder, sorted. The list is empty when the program never
    // created the app folder.
    QStringList Arquivos() const {
        QStringList r;
        if (!fs::exists(pasta_ / "app")) return r;
        for (const auto& e : fs::recursive_directory_iterator(pasta_ / "app"))
            if (e.is_regular_file()) r.append(QString::fromStdString(e.path().filename().string()));
        r.sort();
        return r;
    }

    // The file written for a batch against the stored batch: one detail per item, with the
    // item's document number, due date, amount and slip number, read back with the engine's
    // record reader; every receivable of the batch stamped with it.
    void ConfereLote(const Resultado& r, const QStringList& lancamentos, int banco, int layout) {
        ASSERT_EQ(r.codigo, 0) << r.erros;
        // The printed batch number, such as 000001, is read as an integer; 0 here means the Lote
        // line was missing or was not a number.
        const int lote = r.Campo("Lote").toInt();
        ASSERT_GT(lote, 0) << r.saida;
        struct Item {
            QDate vencimento;
            double valor;
            qint64 seq;
        };
        // Keyed by document number, because that is the field through which each detail line of
        // the file is matched back to its item.
        std::map<std::string, Item> itens;
        for (auto q = Consulta(QStringLiteral("select AltBolI.\"Numero do Documento\", "
                                              "AltBolI.\"Data de Vencimento\", AltBolI.\"Valor do "
                                              "Documento\", AltBolI.\"Seq_Nosso_Numero\", "
                                              "AltBolI.\"Numero do Lancamento\" from "
                                              "\":N_CTAREC:AltBolI\" where AltBolI.\"Numero do "
                                              "Lote\" = :p0"),
                               {lote});
             !q->Eof(); q->Next()) {
            itens[q->Fields()[0].AsString().toStdString()] = {
                q->Fields()[1].AsDate(), q->Fields()[2].AsFloat(), q->Fields()[3].AsLargeInt()};
            EXPECT_TRUE(lancamentos.contains(q->Fields()[4].AsString()));
        }
        // Equal sizes also require the document numbers to be distinct, since a repeated one would
        // collapse into one map entry.
        ASSERT_EQ(static_cast<qsizetype>(itens.size()), lancamentos.size());

        // Slip number field of each bank's detail: position and width.
        const std::map<std::pair<int, int>, CampoCnab> nossoNumero{
            {{341, 400}, {63, 8, kNum}},  {{341, 240}, {41, 8, kNum}}, {{237, 400}, {71, 11, kNum}},
            {{237, 240}, {46, 11, kNum}}, {{1, 400}, {64, 17, kNum}},  {{1, 240}, {38, 20, kAlfa}}};
        // at() throws for any bank and layout pair that the table does not list.
        const CampoCnab campoNN = nossoNumero.at({banco, layout});
        const CampoCnab documento =
            layout == 400 ? CampoCnab{111, 10, kAlfa} : CampoCnab{63, 10, kAlfa};
        const CampoCnab vencimento =
            layout == 400 ? CampoCnab{121, 6, kData6} : CampoCnab{78, 8, kData8};
        const CampoCnab valor =
            layout == 400 ? CampoCnab{127, 13, kValor} : CampoCnab{86, 15, kValor};
        int detalhes = 0;
        const std::vector<std::string> linhas =
            CarregarLinhasArquivo(r.Campo("Arquivo").toStdString());
        for (std::size_t i = 0; i < linhas.size(); ++i) {
            const std::string& l = linhas[i];
            ASSERT_EQ(static_cast<int>(l.size()), layout) << "linha " << i + 1;
            // Detail lines: in 400 the first character is '1' or '7'; in 240 the record type at
            // 0-based index 7 is '3' and the segment at index 13 is 'P'. Every other line is a
            // header, trailer or other segment and is skipped.
            const bool detalhe =
                layout == 400 ? (l[0] == '1' || l[0] == '7') : (l[7] == '3' && l[13] == 'P');
            if (!detalhe) continue;
            ++detalhes;
            LeitorRegistro leitor(l, static_cast<int>(i + 1));
            const std::string doc = leitor.Texto(documento);
            ASSERT_TRUE(itens.count(doc)) << doc;
            const Item& item = itens[doc];
            // The reader's date is a day serial counted from 1899-12-30, so serial 1 is
            // 1899-12-31.
            const QDate d = QDate(1899, 12, 30).addDays(leitor.Data(vencimento).Serial());
            EXPECT_EQ(d, item.vencimento) << doc;
            EXPECT_NEAR(leitor.Valor(valor).ToDouble(), item.valor, 0.001) << doc;
            const std::string nn = leitor.Texto(campoNN);
            // Only the tail is compared, because the slip fields are 8, 11, 17 or 20 wide
            // depending on the bank and layout; item.seq 42 must end the field as 00000042.
            EXPECT_TRUE(QString::fromStdString(nn).endsWith(
                QString::fromStdString(ZerosAEsquerda(std::to_string(item.seq), 8))))
                << doc << " " << nn;
        }
        EXPECT_EQ(detalhes, lancamentos.size());
        // Both lists are sorted, so equality also proves that no receivable outside the request
        // got this batch number.
        EXPECT_EQ(Lista(QStringLiteral("select Duplic.\"Numero do Lancamento\" from "
                                       "\":N_CTAREC:Duplic\" where Duplic.\"Numero_do_Lote\" = :p0 "
                                       "order by 1"),
                        {lote}),
                  lancamentos);
    }

    fs::path pasta_;
    std::string banco_;
    std::string ambiente_;  // variables set for the command
    std::unique_ptr<db::Sessao> sessao_;
};

// The Interleaved 2 of 5 codes a PDF's pages scan to, in page order, and its page count.
std::pair<QStringList, int> CodigosDoPdf(const fs::path& pdf) {
    const auto roda = [](const QString& programa, const QStringList& args) {
        QProcess p;
        p.start(programa, args);
        p.waitForFinished(300000);
        return QString::fromUtf8(p.readAllStandardOutput());
    };
    const QString arquivo = QString::fromStdString(pdf.string());
    const QString info = roda(QStringLiteral("pdfinfo"), {arquivo});
    const int paginas =
        QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(info).captured(1).toInt();
    const QString prefixo = arquivo + QStringLiteral("-pg");
    roda(QStringLiteral("pdftoppm"),
         {QStringLiteral("-r"), QStringLiteral("300"), QStringLiteral("-gray"),
          QStringLiteral("-png"), arquivo, prefixo});
    QStringList codigos;
    for (int i = 1; i <= paginas; ++i) {
        const QString png = QStringLiteral("%1-%2.png").arg(prefixo).arg(i);
        codigos += roda(QStringLiteral("zbarimg"),
                        {QStringLiteral("--quiet"), QStringLiteral("--raw"),
                         QStringLiteral("-Sdisable"), QStringLiteral("-Si25.enable"), png})
                       .split(u'\n', Qt::SkipEmptyParts);
        QFile::remove(png);
    }
    return {codigos, paginas};
}

// Each of the three accounts gets two batches, one per layout, and a third run with no list must
// find nothing. That makes six files in all, and the first batch shown back as JSON.
TEST_P(LoteCli, TresBancosNosDoisLeiautesESegundaExecucaoNaoAchaNada) {
    const std::vector<std::pair<QString, int>> contas{{"0001", 341}, {"0002", 237}, {"0003", 1}};
    qsizetype primeiroLote = 0;
    for (const auto& [conta, banco] : contas) {
        SCOPED_TRACE(conta.toStdString());
        const QStringList abertos = Abertos(conta);
        ASSERT_GE(abertos.size(), 4);
        // The first half goes to CNAB 400 and the rest to 240: with 5 open titles, 2 go to 400 and
        // 3 to 240.
        const QStringList cnab400 = abertos.mid(0, abertos.size() / 2);
        const QStringList cnab240 = abertos.mid(abertos.size() / 2);
        // Only account 0001's first batch is kept, because it becomes batch 1, which lote mostrar
        // reads below.
        if (!primeiroLote) primeiroLote = cnab400.size();
        Layout(conta, 400);
        ConfereLote(Executa(Gerar(conta, cnab400)), cnab400, banco, 400);
        Layout(conta, 240);
        ConfereLote(Executa(Gerar(conta, cnab240)), cnab240, banco, 240);
        const Resultado nada = Executa(Gerar(conta));
        // Exit 3 is the program's answer when the selection is empty; it is distinct from the
        // errors that exit 1 or 2.
        EXPECT_EQ(nada.codigo, 3) << nada.saida << nada.erros;
        EXPECT_NE(nada.erros.find("Sem registros conforme a seleção"), std::string::npos);
    }
    EXPECT_EQ(Arquivos().size(), 6) << Arquivos().join(' ').toStdString();

    const Resultado mostrar = Executa("lote mostrar 1");
    ASSERT_EQ(mostrar.codigo, 0) << mostrar.erros;
    const auto json = nlohmann::json::parse(mostrar.saida);
    EXPECT_EQ(json["Numero do Lote"], 1);
    EXPECT_EQ(json["Codigo da Conta"], "0001");
    EXPECT_EQ(json["Codigo_Usuario"], "0002");
    EXPECT_EQ(static_cast<qsizetype>(json["Itens"].size()), primeiroLote);
    EXPECT_EQ(json["Itens"][0]["Numero do Item"], 1);
    // An unknown batch number exits 2.
    EXPECT_EQ(Executa("lote mostrar 99").codigo, 2);
}

// Three stations at once on one account: two with titles of their own, a third with the
// first one's titles. Every receivable ends in exactly one batch; numbers never repeat.
TEST_P(LoteCli, EstacoesAoMesmoTempoNaMesmaConta) {
    const QStringList abertos = Abertos(QStringLiteral("0001"));
    QStringList pares, impares;
    for (int i = 0; i < abertos.size(); ++i)
        (i % 2 ? impares : pares).append(abertos[i]);
    std::vector<std::unique_ptr<QProcess>> processos;
    // The even titles are requested twice, so the first and third processes compete for the same
    // receivables.
    for (const QStringList* lista : {&pares, &impares, &pares}) {
        auto p = std::make_unique<QProcess>();
        p->setProgram(QStringLiteral("/bin/sh"));
        p->setArguments({QStringLiteral("-c"),
                         QString::fromStdString(Comando(Gerar(QStringLiteral("0001"), *lista)))});
        processos.push_back(std::move(p));
    }
    // All three start before any is waited on, so their runs overlap.
    for (auto& p : processos)
        p->start();
    std::vector<int> codigos;
    QStringList remessas, saidas;
    for (auto& p : processos) {
        ASSERT_TRUE(p->waitForFinished(120000));
        codigos.push_back(p->exitCode());
        const QString saida = QString::fromUtf8(p->readAllStandardOutput());
        saidas.append(saida + QString::fromUtf8(p->readAllStandardError()));
        const QRegularExpression re(QStringLiteral("^Remessa: (\\d+)"),
                                    QRegularExpression::MultilineOption);
        // Only successful runs print a remittance number to compare.
        if (p->exitCode() == 0) remessas.append(re.match(saida).captured(1));
    }
    // Exactly one of the two competing runs succeeds, while the run with the odd titles, which has
    // no rival, must succeed too.
    EXPECT_EQ(codigos[0] == 0 || codigos[2] == 0, true) << saidas.join("\n---\n").toStdString();
    EXPECT_FALSE(codigos[0] == 0 && codigos[2] == 0) << saidas.join("\n---\n").toStdString();
    EXPECT_EQ(codigos[1], 0) << saidas.join("\n---\n").toStdString();
    // The two successful runs got different remittance numbers.
    EXPECT_EQ(QSet<QString>(remessas.begin(), remessas.end()).size(), remessas.size());
    EXPECT_EQ(remessas.size(), 2);

    // Each receivable of the account in one batch, the one its AltBolI row names.
    EXPECT_EQ(
        Lista(QStringLiteral("select Duplic.\"Numero do Lancamento\" from \":N_CTAREC:Duplic\" "
                             "where Duplic.\"Codigo da Conta\" = '0001' and "
                             "Duplic.\"Numero_do_Lote\" > 0 order by 1")),
        abertos);
    EXPECT_EQ(
        Lista(QStringLiteral("select AltBolI.\"Numero do Lancamento\" from \":N_CTAREC:AltBolI\" "
                             "join \":N_CTAREC:Duplic\" on Duplic.\"Numero do Lancamento\" = "
                             "AltBolI.\"Numero do Lancamento\" and Duplic.\"Numero_do_Lote\" = "
                             "AltBolI.\"Numero do Lote\" order by 1")),
        abertos);
    const QStringList numeros =
        Lista(QStringLiteral("select Duplic.\"Documento no Banco\" from \":N_CTAREC:Duplic\" where "
                             "Duplic.\"Numero_do_Lote\" > 0"));
    // No bank document number is given to two receivables.
    EXPECT_EQ(QSet<QString>(numeros.begin(), numeros.end()).size(), numeros.size());
    EXPECT_EQ(Arquivos().size(), 2) << Arquivos().join(' ').toStdString();
}

TEST_P(LoteCli, LoteEmUsoNoutraEstacaoNaoGravaNemDeixaArquivo) {
    // The lock is taken through the test's own session on the AltBolC record with key 1, which the
    // program needs when it stores the next batch.
    const QString chave = db::ChaveBloqueioRegistro(kRec, QStringLiteral("ALTBOLC"), {1});
    sessao_->TravaRegistro(chave, QStringLiteral("ALTBOLC"));
    const Resultado r = Executa(Gerar(QStringLiteral("0002")));
    EXPECT_EQ(r.codigo, 1) << r.saida;
    EXPECT_NE(
        r.erros.find("O lançamento 1 está sendo utilizado por outro usuário. Tabela: AltbolC"),
        std::string::npos)
        << r.erros;
    EXPECT_NE(r.erros.find("O Lote não foi salvo"), std::string::npos) << r.erros;
    // A refused batch leaves no file, no stamped receivable, no slip sequence and no AltBolC row.
    EXPECT_TRUE(Arquivos().isEmpty()) << Arquivos().join(' ').toStdString();
    EXPECT_TRUE(
        Lista(QStringLiteral("select Duplic.\"Numero do Lancamento\" from \":N_CTAREC:Duplic\" "
                             "where Duplic.\"Numero_do_Lote\" > 0 or "
                             "Duplic.\"Seq_Nosso_Numero\" > 0"))
            .isEmpty());
    EXPECT_TRUE(Lista(QStringLiteral("select 1 from \":N_CTAREC:AltBolC\"")).isEmpty());

    sessao_->LiberaRegistro(chave);
    const Resultado depois = Executa(Gerar(QStringLiteral("0002")));
    EXPECT_EQ(depois.codigo, 0) << depois.erros;
    // After the lock is released, the same call succeeds as batch 000001, so the failed run used
    // up no batch number.
    EXPECT_EQ(depois.Campo("Lote"), "000001");
}

TEST_P(LoteCli, EntradaRuim) {
    // Each bad input (unknown account, an account with no ConfBol row, an unknown receivable, an
    // unknown user) exits 2 and writes no file.
    EXPECT_EQ(Executa("lote gerar --conta 0042 --tipo S").codigo, 2);
    EXPECT_EQ(Executa("lote gerar --conta 0009 --tipo S").codigo, 2);  // cash: no ConfBol
    EXPECT_EQ(Executa(Gerar(QStringLiteral("0001"), {"999999"})).codigo, 2);
    EXPECT_EQ(Executa("lote gerar --conta 0001 --tipo S --usuario 9999").codigo, 2);
    EXPECT_TRUE(Arquivos().isEmpty());
}

// Batches found by operation date (both ends included); two titles taken out of one come
// back as pending, the header following the rest.
TEST_P(LoteCli, ListaPorDataERemoveTitulosDoLote) {
    const QStringList abertos = Abertos(QStringLiteral("0001"));
    ASSERT_GE(abertos.size(), 3);
    const Resultado gerado = Executa(Gerar(QStringLiteral("0001"), abertos));
    ASSERT_EQ(gerado.codigo, 0) << gerado.erros;
    const std::string hoje = QDate::currentDate().toString(Qt::ISODate).toStdString();
    const std::string amanha = QDate::currentDate().addDays(1).toString(Qt::ISODate).toStdString();
    const Resultado lista = Executa("lote listar --de " + hoje + " --ate " + hoje);
    ASSERT_EQ(lista.codigo, 0) << lista.erros;
    // rfind(…, 0) == 0 means the output starts with this row: batch, date, then account and
    // company.
    EXPECT_EQ(lista.saida.rfind("000001\t" + hoje + "\t0001\t0001\t", 0), 0u) << lista.saida;
    EXPECT_NE(lista.saida.find("Qtd: 1,"), std::string::npos);
    // A range that starts tomorrow finds no batch, so the date filter is not ignored.
    EXPECT_NE(Executa("lote listar --de " + amanha + " --ate " + amanha).saida.find("Qtd: 0,"),
              std::string::npos);

    const Resultado removido = Executa("lote remover 1 --usuario 0002 --lancamentos " +
                                       abertos[0].toStdString() + "," + abertos[1].toStdString());
    ASSERT_EQ(removido.codigo, 0) << removido.erros;
    EXPECT_NE(removido.saida.find("ainda existem outros títulos nessa remessa"), std::string::npos);
    // The two removed titles become open again, while the rest stay in the batch.
    EXPECT_EQ(Abertos(QStringLiteral("0001")), abertos.mid(0, 2));
    EXPECT_EQ(Lista(QStringLiteral("select count(*) from \":N_CTAREC:AltBolI\"")),
              QStringList{QString::number(abertos.size() - 2)});
    // A title that is no longer in the batch cannot be removed again, and a batch that does not
    // exist is refused; both exit 2.
    EXPECT_EQ(Executa("lote remover 1 --lancamentos " + abertos[0].toStdString()).codigo, 2);
    EXPECT_EQ(Executa("lote remover 7 --lancamentos " + abertos[2].toStdString()).codigo, 2);
}

// A stored batch of three titles without a window: one PDF whose pages scan, one PDF per title,
// the HTML page, and the mail run through a real SMTP server with an old ConfMail.ini whose clear
// password moves out of the file; a server that is down makes the run fail with its count.
TEST_P(LoteCli, PdfHtmlEEmailDeUmLoteGravado) {
    const QStringList tres = Abertos(QStringLiteral("0001")).mid(0, 3);
    ASSERT_EQ(tres.size(), 3);
    ASSERT_EQ(Executa(Gerar(QStringLiteral("0001"), tres)).codigo, 0);
    // The folder of --pasta holds the template the program carries beside itself.
    fs::create_directories(pasta_ / "app" / "Boletos");
    // The batch print commands look for the template under the Boletos folder of --pasta.
    fs::copy_file(fs::path(LUMO_BINARY_DIR) / "cli" / "Boletos" / "Padrao.lrt",
                  pasta_ / "app" / "Boletos" / "Padrao.lrt");
    const std::string app = " --pasta " + (pasta_ / "app").string();

    const Resultado pdf = Executa("lote pdf 1 --saida " + (pasta_ / "pdf").string() + app);
    ASSERT_EQ(pdf.codigo, 0) << pdf.erros;
    // The command prints the path of the PDF it wrote.
    const fs::path um = QString::fromStdString(pdf.saida).trimmed().toStdString();
    EXPECT_EQ(um.parent_path(), pasta_ / "pdf");
    const auto [codigos, paginas] = CodigosDoPdf(um);
    EXPECT_EQ(paginas, 3);
    ASSERT_EQ(codigos.size(), 3) << codigos.join(' ').toStdString();
    // Each scanned code is the bank's 44 digits and carries the slip number the batch stored.
    const QStringList numeros =
        Lista(QStringLiteral("select Duplic.\"Seq_Nosso_Numero\" from \":N_CTAREC:Duplic\" "
                             "where Duplic.\"Numero_do_Lote\" = 1"));
    ASSERT_EQ(numeros.size(), 3);
    for (const QString& c : codigos) {
        EXPECT_EQ(c.size(), 44);
        // A bank's barcode starts with its number, 341 for this account, followed by 9.
        EXPECT_TRUE(c.startsWith(QStringLiteral("3419"))) << c.toStdString();
        bool achou = false;
        for (const QString& n : numeros)
            achou = achou || c.contains(n.rightJustified(8, u'0'));
        EXPECT_TRUE(achou) << c.toStdString();
    }

    const Resultado individual =
        Executa("lote pdf 1 --individual --saida " + (pasta_ / "ind").string() + app);
    ASSERT_EQ(individual.codigo, 0) << individual.erros;
    const QStringList arquivos =
        QString::fromStdString(individual.saida).split(u'\n', Qt::SkipEmptyParts);
    EXPECT_EQ(arquivos.size(), 3);
    for (const QString& a : arquivos)
        EXPECT_TRUE(fs::is_regular_file(a.toStdString())) << a.toStdString();

    const Resultado html = Executa("lote html 1 --saida " + (pasta_ / "html").string() + app);
    ASSERT_EQ(html.codigo, 0) << html.erros;
    const std::string pagina = Le(QString::fromStdString(html.saida).trimmed().toStdString());
    std::size_t barras = 0;
    // One barcode SVG per title is expected in the page.
    for (std::size_t p = pagina.find("<svg class=\"bc\""); p != std::string::npos;
         p = pagina.find("<svg class=\"bc\"", p + 1))
        ++barras;
    EXPECT_EQ(barras, 3u);

    // E-mail: the settings of an older installation, password in clear. No key store here: the
    // key file goes to a configuration folder of the test's own.
    ambiente_ =
        "XDG_CONFIG_HOME=" + (pasta_ / "config").string() + " DBUS_SESSION_BUS_ADDRESS=disabled: ";
    const fs::path ini = pasta_ / "app" / "ConfMail.ini";
    int mensagens = 0;
    {
        // The server lives only inside this block, so the second email run below finds it down.
        ServidorSmtp servidor;
        ASSERT_TRUE(servidor.Erro().isEmpty()) << servidor.Erro().toStdString();
        // Written in binary with CRLF line ends, as an older installation's file; Pass holds the
        // password in clear.
        std::ofstream(ini, std::ios::binary)
            << "[Email]\r\nFrom=cobranca@lumo.com.br\r\nFromName=Lumo\r\nHost=127.0.0.1\r\n"
            << "Port=" << servidor.Porta() << "\r\nUser=" << ServidorSmtp::kUsuario
            << "\r\nPass=" << ServidorSmtp::kSenha << "\r\nTLS=1\r\nSSL=0\r\n"
            << "CertificadoServidor=" << ServidorSmtp::Certificado().toStdString() << "\r\n";
        const Resultado email = Executa("lote email 1" + app);
        ASSERT_EQ(email.codigo, 0) << email.saida << email.erros;
        const QList<QJsonObject> msgs = servidor.Mensagens();
        mensagens = static_cast<int>(msgs.size());
        ASSERT_GE(mensagens, 1);
        const QStringList linhas =
            QString::fromStdString(email.saida).split(u'\n', Qt::SkipEmptyParts);
        // One line per message, then a summary line.
        ASSERT_EQ(linhas.size(), mensagens + 1) << email.saida;
        for (int i = 0; i < mensagens; ++i)
            EXPECT_TRUE(linhas[i].startsWith(QStringLiteral("enviado: "))) << email.saida;
        EXPECT_EQ(linhas.last(), QStringLiteral("Enviados: %1; com erro: 0").arg(mensagens));
        for (const QJsonObject& m : msgs)
            EXPECT_EQ(m["anexos"].toArray()[0].toObject()["tipo"].toString(),
                      QStringLiteral("application/pdf"));
    }
    // After a successful run the clear password has moved out of the file: no Pass line and no
    // password text remain, and an encrypted PassCofre entry has taken their place.
    const std::string conf = Le(ini);
    EXPECT_EQ(conf.find("\nPass="), std::string::npos) << conf;
    EXPECT_EQ(conf.find(ServidorSmtp::kSenha), std::string::npos) << conf;
    EXPECT_NE(conf.find("PassCofre=cifrada:"), std::string::npos) << conf;

    // The server is gone: every message fails, the run says how many, and exits 1.
    const Resultado fora = Executa("lote email 1" + app);
    EXPECT_EQ(fora.codigo, 1) << fora.saida;
    EXPECT_NE(fora.saida.find("falhou:  "), std::string::npos) << fora.saida;
    EXPECT_NE(fora.saida.find("Enviados: 0; com erro: " + std::to_string(mensagens)),
              std::string::npos)
        << fora.saida;
}

// The bank's side of a batch: lote gerar, simular-retorno, retorno importar --processar. Every
// payment becomes one settlement of what was paid (the shortfall as discount, the excess as
// interest), the receivable's balance goes to zero, one bank movement of the amount and the
// account's balance row adds up; what was not paid stays untouched. The same file imported
// again posts nothing.
TEST_P(LoteCli, RetornoSimuladoDoLotePostaCadaPagamentoUmaVez) {
    struct Caso {
        QString conta;
        int layout;
        // Empty means no --banco flag is passed to retorno importar.
        std::string banco = {};  // --banco, where the file's bank number names two layouts
    };
    // Every demo account of a bank whose return the load reads, in each layout it writes.
    const std::vector<Caso> casos{
        {"0001", 400},
        {"0001", 240},
        {"0002", 400},
        {"0002", 240},
        {"0003", 400},
        {"0003", 240},
        {"0756", 400},
        {"0756", 240},
        {"0041", 400},
        {"0041", 240},
        {"0422", 400},
        {"0033", 400},
        {"0033", 240},
        {"0104", 400},
        {"0104", 240},
        {"0204", 400},
        {"0399", 400},
        {"0522", 400},
        {"0748", 400},
        {"0748", 240},
        {"0021", 400},
        {"0204", 240, "cobCaixaSicob"},
        {"0422", 240, "cobBancoSafra"},
    };

    // Open titles per account, filled once even when an account appears in two cases.
    std::map<QString, QStringList> abertos;
    for (const Caso& caso : casos) {
        if (abertos.count(caso.conta)) continue;
        abertos[caso.conta] = Abertos(caso.conta);
        // The demo's receivables are on the first accounts: a few move to any other.
        if (!abertos[caso.conta].isEmpty()) continue;
        // The donor is whichever of 0001, 0002 or 0003 has the most open titles, with 0001 kept on
        // ties. Its last 6 are moved to the empty account.
        QStringList* doador = &abertos[QStringLiteral("0001")];
        for (const QString conta : {"0002", "0003"})
            if (abertos[conta].size() > doador->size()) doador = &abertos[conta];
        // The last six titles move; the donor keeps the rest for its own cases.
        const QStringList movidos = doador->mid(doador->size() - 6);
        *doador = doador->mid(0, doador->size() - 6);
        // No interest rate: banks differ in the rate codes they take.
        for (const QString& lancamento : movidos)
            Altera(QStringLiteral("update \":N_CTAREC:Duplic\" set \"Codigo da Conta\" = :p0, "
                                  "\"Taxa de Juros\" = 0 where \"Numero do Lancamento\" = :p1"),
                   {caso.conta, lancamento});
        abertos[caso.conta] = Abertos(caso.conta);
        // Abertos is sorted and the moved titles were a sorted tail, so the lists must match
        // exactly.
        ASSERT_EQ(abertos[caso.conta], movidos);
    }
    QSet<QString> vistos;
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.conta.toStdString() + " " + std::to_string(caso.layout));
        QStringList& livres = abertos[caso.conta];
        // At least two titles, or half of those left. With six free, the 400 case takes 3, and the
        // 240 case takes 2 of the remaining 3.
        const QStringList lancamentos = livres.mid(0, std::max<qsizetype>(2, livres.size() / 2));
        // What is taken is removed from the account's free list, so the second layout of the same
        // account gets other titles.
        livres = livres.mid(lancamentos.size());
        ASSERT_FALSE(lancamentos.isEmpty());
        Layout(caso.conta, caso.layout);
        const Resultado gerado = Executa(Gerar(caso.conta, lancamentos));
        // Not fatal: a batch stored with a remittance file left under its provisional name
        // still has its return to post.
        EXPECT_EQ(gerado.codigo, 0) << gerado.erros;
        ASSERT_FALSE(gerado.Campo("Lote").isEmpty()) << gerado.erros;
        const std::string arquivo = (pasta_ / ("retorno-" + caso.conta.toStdString() + "-" +
                                               std::to_string(caso.layout) + ".ret"))
                                        .string();
        // 70 is passed as --pagos, with a fixed date; the seed changes with the number of distinct
        // cases already seen, so runs differ but stay repeatable.
        const Resultado simulado = Executa(
            "simular-retorno " + gerado.Campo("Lote").toStdString() + " --saida " + arquivo +
            " --pagos 70 --data 2026-12-01 --semente " + std::to_string(11 + vistos.size()));
        ASSERT_EQ(simulado.codigo, 0) << simulado.erros;

        struct Esperado {
            std::string caso, recebido, valor;
        };
        std::map<QString, Esperado> esperados;
        std::istringstream linhas(simulado.saida);
        // Each JSON line that names a lancamento gives the simulated case, the amount received and
        // the title's value.
        for (std::string l; std::getline(linhas, l);) {
            const auto j = nlohmann::json::parse(l);
            if (!j.contains("lancamento")) continue;
            esperados[QString::fromStdString(j["lancamento"])] = {j["caso"], j["recebido"],
                                                                  j["valor"]};
            vistos.insert(QString::fromStdString(j["caso"]));
        }
        ASSERT_EQ(static_cast<qsizetype>(esperados.size()), lancamentos.size());

        const std::string importar = "retorno importar " + arquivo + " --processar --usuario 0002" +
                                     (caso.banco.empty() ? "" : " --banco " + caso.banco);
        const Resultado postado = Executa(importar);
        ASSERT_EQ(postado.codigo, 0) << postado.erros;
        int decisoes = 0;
        std::istringstream saida(postado.saida);
        for (std::string l; std::getline(saida, l);) {
            const auto j = nlohmann::json::parse(l);
            // Only decision lines are counted; each must name a title of this batch, one per
            // title.
            if (j["etapa"] != "decisao") continue;
            ++decisoes;
            EXPECT_TRUE(esperados.count(QString::fromStdString(j["lancamento"]))) << l;
        }
        EXPECT_EQ(decisoes, lancamentos.size());

        for (const auto& [lanc, e] : esperados) {
            SCOPED_TRACE(lanc.toStdString() + " " + e.caso);
            auto baixa = Consulta(
                QStringLiteral("select b.\"Valor do Recebimento\", b.\"Valor do Juros\", "
                               "b.\"Valor do Desconto\", b.\"Lancamento Conta Corrente\" from "
                               "\":N_CTAREC:DupBaixa\" b where b.\"Numero do Lancamento\" = :p0"),
                {lanc});
            const QString saldo = Lista(QStringLiteral("select d.\"Saldo do Documento\" from "
                                                       "\":N_CTAREC:Duplic\" d where "
                                                       "d.\"Numero do Lancamento\" = :p0"),
                                        {lanc})
                                      .value(0);
            // A case name starting with "pago" means the simulated file pays the title; any other
            // case must leave no settlement and the balance unchanged.
            const bool pago = e.caso.rfind("pago", 0) == 0;
            if (!pago) {
                EXPECT_TRUE(baixa->Eof());
                EXPECT_NEAR(saldo.toDouble(), std::stod(e.valor), 0.001);
                continue;
            }
            ASSERT_FALSE(baixa->Eof());
            const double recebido = std::stod(e.recebido), valor = std::stod(e.valor);
            EXPECT_NEAR(baixa->Fields()[0].AsFloat(), recebido, 0.001);
            // Interest is the excess and discount the shortfall: value 100 and received 103.5 give
            // interest 3.5 and discount 0.
            EXPECT_NEAR(baixa->Fields()[1].AsFloat(), std::max(0.0, recebido - valor), 0.001);
            EXPECT_NEAR(baixa->Fields()[2].AsFloat(), std::max(0.0, valor - recebido), 0.001);
            EXPECT_NEAR(saldo.toDouble(), 0.0, 0.001);
            const QString movimento = baixa->Fields()[3].AsString();
            baixa->Next();
            // A second settlement row would mean the payment was posted twice.
            EXPECT_TRUE(baixa->Eof()) << "duas baixas";
            // The settlement's bank movement exists exactly once.
            EXPECT_EQ(Lista(QStringLiteral("select m.\"Valor\" from \":N_CTACOR:MovCont\" m "
                                           "where m.\"Numero do Lancamento\" = :p0"),
                            {movimento})
                          .size(),
                      1);
        }

        const Resultado denovo = Executa(importar);
        EXPECT_EQ(denovo.codigo, 0) << denovo.erros;
        // Importing the same file again must produce no settlement stage.
        EXPECT_EQ(denovo.saida.find("\"etapa\":\"baixa\",\"indice\""), std::string::npos)
            << denovo.saida;
    }
    // Across all banks and layouts, the simulator produced 7 distinct case names.
    EXPECT_EQ(vistos.size(), 7)
        << QStringList(vistos.begin(), vistos.end()).join(' ').toStdString();

    // Bank balances: the entries of each account's balance rows add up to its movements.
    for (const auto& [conta, livres] : abertos) {
        const QString entradas = Lista(QStringLiteral("select sum(s.\"Entradas\") from "
                                                      "\":N_CTACOR:SaldCont\" s where "
                                                      "s.\"Codigo da Conta\" = :p0"),
                                       {conta})
                                     .value(0);
        const QString movimentos = Lista(QStringLiteral("select sum(m.\"Valor\") from "
                                                        "\":N_CTACOR:MovCont\" m where "
                                                        "m.\"Codigo da Conta\" = :p0 and "
                                                        "m.\"Tipo Movimento\" = 'E'"),
                                         {conta})
                                       .value(0);
        EXPECT_NEAR(entradas.toDouble(), movimentos.toDouble(), 0.001) << conta.toStdString();
    }

    // Simulating a return for a batch that does not exist exits 2.
    EXPECT_EQ(Executa("simular-retorno 99 --saida " + (pasta_ / "x.ret").string()).codigo, 2);
}

// Every LoteCli test runs once on SQLite and once on PostgreSQL, with names from NomeParametro.
INSTANTIATE_TEST_SUITE_P(Motores, LoteCli,
                         ::testing::Values(db::Motor::SQLite, db::Motor::PostgreSQL),
                         NomeParametro);

}  // namespace
}  // namespace lumo::teste
