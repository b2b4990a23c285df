/*
 * Exercises the configuration rules without any windows. TControleCedente and TControleConfBol
 * validate and save records given as TRegistroConfig maps, and TIntercambioConfig exports and
 * imports the configuration as JSON. Each test runs on a fresh schema filled with demo data, once
 * per engine. A save returns a TFalhaValidacao naming the control to mark and its message; the
 * tests treat it as false when the save worked. The checks confirm the failure reported and that a
 * refused save or import wrote nothing. Other cases cover counters changed by another session
 * during an edit, and deletions refused while a record is in use.
 */
#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <functional>

#include "app/aplicacao_qt.h"
#include "config/cedente/controle_cedente.h"
#include "config/comum/intercambio_config.h"
#include "config/confbol/controle_conf_bol.h"
#include "data/comum/ambiente_banco.h"
#include "data/db/query.h"
#include "data/db/sessao.h"
#include "data/db/tabela.h"
#include "data/schema/ddl.h"
#include "data/schema/demo.h"

namespace lumo::teste {
namespace {

class Config : public TesteBanco {
protected:
    void SetUp() override {
        TesteBanco::SetUp();
        // Stops when the base fixture skipped or failed, so no schema is built without a session.
        if (IsSkipped() || HasFatalFailure()) return;
        CriaSchema(*sessao_);
        schema::OpcoesDemo demo;
        // The demo is filled with 10 receivables, on top of its beneficiaries and configurations.
        demo.titulos = 10;
        schema::PreencheDemo(*sessao_, demo);
    }
    // A beneficiary every check accepts (bank 6, the engine's 341 layout).
    static TRegistroConfig Cedente() {
        return {{"Nome", "NOVO CEDENTE LTDA"},
                {"Banco", 6},
                {"Tipo_Pessoa", "J"},
                {"CNPJCPF", "11.222.333/0001-81"},
                {"Agencia", "1234"},
                {"AgenciaDigito", "0"},
                {"Conta", "12345"},
                {"ContaDigito", "6"},
                {"Logradouro", "RUA A"},
                {"Numero", "10"},
                {"Bairro", "CENTRO"},
                {"Cidade", "SAO PAULO"},
                {"UF", "SP"},
                {"Cep", "01001-000"}};
    }
    // Starting point for the configuration cases: beneficiary 1, account 0001, layout 400 and the
    // given bank (6 by default). Each case changes fields to reach one rule.
    static TRegistroConfig ConfBol(int banco = 6) {
        return {{"Id_Cedente", 1},
                {"Codigo_da_Conta", "0001"},
                {"Tipo_do_Lancamento", "C"},
                {"Sigla_da_Especie", "DM"},
                {"Carteira", "109"},
                {"Codigo_da_Especie", "01"},
                {"Convenio", "123"},
                {"Proximo_Nosso_Numero", 5},
                {"Modalidade", "1"},
                {"Codigo_do_Cedente", "999"},
                {"Banco", banco},
                {"Layout", 400}};
    }
    // Runs a one-value query on N_CTAREC and returns the first column as an int.
    int Conta(const QString& sql) {
        db::Consulta q(*sessao_, QStringLiteral("N_CTAREC"));
        q.Add(sql);
        q.Open();
        return static_cast<int>(q.Fields()[0].AsLargeInt());
    }
};

// One refusal case. muda breaks a record in place; controle is the object name of the control
// expected in the failure; mensagem is a prefix its message must start with. An empty prefix
// accepts any message.
struct Caso {
    const char* nome;
    std::function<void(TRegistroConfig&)> muda;
    const char* controle;
    const char* mensagem;  // a prefix of the message
};

TEST_P(Config, CedenteRecusadoComAMensagemDoCampoENadaGravado) {
    const std::vector<Caso> casos = {
        {"nome vazio marca antes dos outros",
         [](TRegistroConfig& r) {
             // With both Nome and Cep removed the failure must name edtNome, so the name is
             // checked before the CEP.
             r.remove("Nome");
             r.remove("Cep");
         },
         "edtNome", "Informe o nome do cedente"},
        {"sem banco", [](TRegistroConfig& r) { r["Banco"] = 0; }, "cbBanco", "Informe o Banco"},
        {"sem dígito da conta", [](TRegistroConfig& r) { r["ContaDigito"] = " "; },
         "edtContaDigito", "Informe o dígito da conta"},
        {"sem cidade", [](TRegistroConfig& r) { r.remove("Cidade"); }, "edtCidade",
         "Informe a Cidade"},
        {"sem cep", [](TRegistroConfig& r) { r["Cep"] = ""; }, "edtCep", "Informe o Cep"},
        {"nome longo demais", [](TRegistroConfig& r) { r["Nome"] = QString(41, 'A'); }, "Nome",
         "Nome aceita no máximo 40 caracteres"},
        {"banco sem leiaute no programa", [](TRegistroConfig& r) { r["Banco"] = 14; }, "cbBanco",
         "O banco 14 não é oferecido por esta versão"},
        {"banco fora da lista", [](TRegistroConfig& r) { r["Banco"] = 99; }, "cbBanco",
         "O banco 99 não é oferecido"},
        {"CNPJ com dígito errado", [](TRegistroConfig& r) { r["CNPJCPF"] = "11.222.333/0001-82"; },
         "mskCNPJCPF", ""},
        {"CPF de pessoa jurídica", [](TRegistroConfig& r) { r["CNPJCPF"] = "529.982.247-25"; },
         "mskCNPJCPF", ""},
        {"pessoa física com CNPJ", [](TRegistroConfig& r) { r["Tipo_Pessoa"] = "F"; }, "mskCNPJCPF",
         ""},
        {"tipo de pessoa desconhecido", [](TRegistroConfig& r) { r["Tipo_Pessoa"] = "X"; },
         "cbTipo_Pessoa", "Tipo de pessoa deve ser F ou J"},
        {"agência maior que a do banco", [](TRegistroConfig& r) { r["Agencia"] = "12345"; },
         "edtAgencia", "A agência do banco"},
        {"agência com letras", [](TRegistroConfig& r) { r["Agencia"] = "12A"; }, "edtAgencia",
         "A agência do banco"},
        {"conta maior que a do banco", [](TRegistroConfig& r) { r["Conta"] = "123456"; },
         "edtConta", "A conta do banco"},
        {"avalista com CPF inválido",
         [](TRegistroConfig& r) {
             // An invalid guarantor document is reported on the guarantor's control, with its
             // message prefixed by "Avalista: ".
             r["CNPJCPF_Avalista"] = "111.111.111-12";
             r["Tipo_Pessoa_Avalista"] = "F";
         },
         "mskCNPJCPFAvalista", "Avalista: "},
    };
    TControleCedente ctrl(*sessao_);
    const int antes = Conta(QStringLiteral("select count(*) from \":N_CTAREC:CEDENTE\""));
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        TRegistroConfig r = Cedente();
        c.muda(r);
        // Each case starts again from a fresh Cedente(), so only its own change can cause the
        // refusal.
        const TFalhaValidacao f = ctrl.Salva(r, true);
        EXPECT_EQ(f.controle.toStdString(), c.controle);
        EXPECT_TRUE(f.mensagem.startsWith(QString::fromUtf8(c.mensagem)))
            << f.mensagem.toStdString();
        EXPECT_FALSE(f.mensagem.isEmpty());
    }
    // None of the refused cases added a row.
    EXPECT_EQ(Conta(QStringLiteral("select count(*) from \":N_CTAREC:CEDENTE\"")), antes);

    // CPF for an individual, a branch shorter than the bank's, the next id after the demo's.
    TRegistroConfig r = Cedente();
    // An individual with a CPF, a two-digit branch (shorter than the bank's limit) and a
    // lower-case name that must be stored upper-cased.
    r["Tipo_Pessoa"] = "F";
    r["CNPJCPF"] = "529.982.247-25";
    r["Agencia"] = "12";
    r["Nome"] = "fulano de tal";
    // On failure Salva is called a second time, only to print its message.
    ASSERT_FALSE(ctrl.Salva(r, true)) << ctrl.Salva(r, true).mensagem.toStdString();
    // Salva writes the new id back into r. It is antes + 1 only because the demo's ids run from 1
    // to antes.
    EXPECT_EQ(InteiroDe(r, "Id_Cedente"), antes + 1);
    const auto gravado = ctrl.Tabela().Busca(antes + 1);
    ASSERT_TRUE(gravado);
    EXPECT_EQ(TextoDe(*gravado, "Nome"), "FULANO DE TAL");
    EXPECT_EQ(TextoDe(*gravado, "CNPJCPF"), "529.982.247-25");
}

TEST_P(Config, ConfiguracaoRecusadaPorBancoComAMensagemDoCampo) {
    const std::vector<Caso> casos = {
        {"sem banco",
         [](TRegistroConfig& r) {
             // Removing both Banco and Id_Cedente must name cbBanco, so the bank is checked before
             // the beneficiary.
             r.remove("Banco");
             r.remove("Id_Cedente");
         },
         "cbBanco", "Informe o Banco"},
        {"sem cedente", [](TRegistroConfig& r) { r.remove("Id_Cedente"); }, "cbCedente",
         "Informe o Cedente"},
        {"banco 1 sem modalidade",
         [](TRegistroConfig& r) {
             r["Banco"] = 1;
             r.remove("Modalidade");
         },
         "edtModalidade", "Informe a Modalidade"},
        {"banco 1 pede o convênio antes do nosso número",
         [](TRegistroConfig& r) {
             r["Banco"] = 1;
             // For bank 1 the missing Convenio is reported before the missing nosso número.
             r.remove("Convenio");
             r.remove("Proximo_Nosso_Numero");
         },
         "edtConvenio", "Informe o Convênio"},
        {"banco 5 pede o código do cedente",
         [](TRegistroConfig& r) {
             r["Banco"] = 5;
             // Modality is also removed, yet the failure names the cedente code, so bank 5 does
             // not ask for a modality at this point.
             r.remove("Modalidade");
             r.remove("Codigo_do_Cedente");
         },
         "edtCodCedente", "Informe o Código de Cedente"},
        {"banco 6 pede o nosso número antes da espécie",
         [](TRegistroConfig& r) {
             // For bank 6 the missing nosso número is reported before the missing species code.
             r.remove("Codigo_da_Especie");
             r.remove("Proximo_Nosso_Numero");
         },
         "edtNossoNum", "Informe o próximo nosso nº"},
        {"banco 13 pede o convênio como código de cliente",
         [](TRegistroConfig& r) {
             r["Banco"] = 13;
             r.remove("Convenio");
         },
         "edtConvenio", "Informe o Código de Cliente no Banco (Convênio)"},
        {"banco sem leiaute no programa", [](TRegistroConfig& r) { r["Banco"] = 15; }, "cbBanco",
         "O banco 15 não é oferecido por esta versão"},
        {"leiaute desconhecido", [](TRegistroConfig& r) { r["Layout"] = 300; }, "cxDBRadioGroup1",
         "Layout do arquivo deve ser 400"},
        {"leiaute que o banco não tem",
         [](TRegistroConfig& r) {
             // Bank 7 at layout 240 is refused on the layout control, with a message starting "O
             // banco ".
             r["Banco"] = 7;
             r["Layout"] = 240;
         },
         "cxDBRadioGroup1", "O banco "},
        {"nosso número negativo", [](TRegistroConfig& r) { r["Proximo_Nosso_Numero"] = -3; },
         "edtNossoNum", "Proximo_Nosso_Numero deve ser maior que zero"},
        {"cedente inexistente", [](TRegistroConfig& r) { r["Id_Cedente"] = 77; }, "cbCedente",
         "Cedente 77 não cadastrado"},
        {"carteira longa demais", [](TRegistroConfig& r) { r["Carteira"] = "1090"; }, "Carteira",
         "Carteira aceita no máximo 3 caracteres"},
    };
    TControleConfBol ctrl(*sessao_);
    const int antes = Conta(QStringLiteral("select count(*) from \":N_CTAREC:CONFBOL\""));
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        TRegistroConfig r = ConfBol();
        c.muda(r);
        const TFalhaValidacao f = ctrl.Salva(r, true);
        EXPECT_EQ(f.controle.toStdString(), c.controle);
        EXPECT_TRUE(f.mensagem.startsWith(QString::fromUtf8(c.mensagem)))
            << f.mensagem.toStdString();
    }
    // None of the refused configurations added a row.
    EXPECT_EQ(Conta(QStringLiteral("select count(*) from \":N_CTAREC:CONFBOL\"")), antes);

    // Bank 5 needs no modality; 240 where the bank has it; the remittance count starts at 1.
    TRegistroConfig r = ConfBol(5);
    r.remove("Modalidade");
    r["Layout"] = 240;
    // The 50 given for the remittance counter on an insert is not kept: the stored value is 1.
    r["Proximo_Numero_Remessa"] = 50;
    ASSERT_FALSE(ctrl.Salva(r, true));
    // Salva wrote the new Id_Confbol back into r.
    const auto gravado = ctrl.Tabela().Busca(InteiroDe(r, "Id_Confbol"));
    ASSERT_TRUE(gravado);
    EXPECT_EQ(InteiroDe(*gravado, "Proximo_Numero_Remessa"), 1);
    EXPECT_EQ(InteiroDe(*gravado, "Layout"), 240);
    EXPECT_EQ(InteiroDe(*gravado, "Proximo_Nosso_Numero"), 5);
}

// An edit writes a counter only when the user changed it: a number drawn by another station
// while the editor was open is not handed out again.
TEST_P(Config, EdicaoNaoVoltaContadorSorteadoNoutraEstacao) {
    TControleConfBol ctrl(*sessao_);
    // Snapshot of the row as an editor would have loaded it; it is passed to Salva as the earlier
    // state.
    const TRegistroConfig carregado = *ctrl.Tabela().Busca(1);
    TRegistroConfig editado = carregado;
    editado["Mensagem2"] = "pagavel em qualquer banco";
    {
        // Stands for another station drawing numbers after the load: both counters change in the
        // table behind the editor's back.
        db::Consulta q(*sessao_, QStringLiteral("N_CTAREC"));
        q.Add(
            QStringLiteral("update \":N_CTAREC:CONFBOL\" set \"Proximo Nosso Numero\" = 40, "
                           "\"Proximo Numero Remessa\" = 9 where \"Id_Confbol\" = 1"));
        q.ExecSQL();
    }
    // editado still carries the old counters, but they equal carregado, so Salva leaves 40 and 9
    // alone. Mensagem2 is written, upper-cased.
    ASSERT_FALSE(ctrl.Salva(editado, false, &carregado));
    auto r = *ctrl.Tabela().Busca(1);
    EXPECT_EQ(InteiroDe(r, "Proximo_Nosso_Numero"), 40);
    EXPECT_EQ(InteiroDe(r, "Proximo_Numero_Remessa"), 9);
    EXPECT_EQ(TextoDe(r, "Mensagem2"), "PAGAVEL EM QUALQUER BANCO");

    editado = r;
    const TRegistroConfig antes = r;
    // Now the remittance counter differs from antes, so the 20 is written.
    editado["Proximo_Numero_Remessa"] = 20;
    ASSERT_FALSE(ctrl.Salva(editado, false, &antes));
    EXPECT_EQ(InteiroDe(*ctrl.Tabela().Busca(1), "Proximo_Numero_Remessa"), 20);

    // A remittance holding the configuration's lock keeps the edit out.
    ASSERT_TRUE(sessao_->TravaRegistros(
                    {db::ChaveBloqueioRegistro("N_CTAREC", "CONFBOL", {QVariant(1.0)})}) < 0);
    // A second session on the same root and database tries the edit while the lock is held.
    auto outra = Ambiente::SessaoEm(GetParam(), ambiente_->Raiz(), ambiente_->Banco());
    TControleConfBol ctrlOutra(*outra);
    editado["Proximo_Numero_Remessa"] = 21;
    const TFalhaValidacao f = ctrlOutra.Salva(editado, false, &antes);
    // The save is refused as in use by another user, and the counter keeps the 20 written earlier.
    EXPECT_TRUE(f.mensagem.contains("utilizada por outro usuário")) << f.mensagem.toStdString();
    EXPECT_EQ(InteiroDe(*ctrl.Tabela().Busca(1), "Proximo_Numero_Remessa"), 20);
    outra->Close();
}

TEST_P(Config, ExclusaoRecusadaEnquantoAlgoUsaORegistro) {
    TControleCedente cedentes(*sessao_);
    TControleConfBol confs(*sessao_);
    // Beneficiary 1 is referenced by one configuration, so the deletion is refused and the row
    // stays.
    EXPECT_TRUE(cedentes.Exclui(1).contains("é usado por 1 configuração(ões) de boleto"));
    EXPECT_TRUE(cedentes.Tabela().Busca(1));

    // A receivable of the configuration's account and type carrying a slip number.
    const auto conf = *confs.Tabela().Busca(1);
    {
        db::Consulta q(*sessao_, QStringLiteral("N_CTAREC"));
        // Gives the first receivable of configuration 1's account and launch type a bank document
        // number, which counts as configuration 1 being in use.
        q.Add(
            QStringLiteral("update \":N_CTAREC:Duplic\" set \"Documento no Banco\" = '123' "
                           "where \"Numero do Lancamento\" = (select min(\"Numero do "
                           "Lancamento\") from \":N_CTAREC:Duplic\" where \"Codigo da Conta\" "
                           "= :p0 and \"Tipo do Lancamento\" = :p1)"));
        q.ParamByName("p0").SetValue(TextoDe(conf, "Codigo_da_Conta"));
        q.ParamByName("p1").SetValue(TextoDe(conf, "Tipo_do_Lancamento"));
        q.ExecSQL();
        // Exactly one row must change; otherwise the demo had no receivable of that account and
        // type.
        ASSERT_EQ(q.RowsAffected(), 1);
    }
    // The refusal message counts the receivables using the configuration.
    EXPECT_TRUE(confs.Exclui(1).contains("é usada por 1 título(s)"))
        << confs.Exclui(1).toStdString();
    EXPECT_TRUE(confs.Tabela().Busca(1));

    // Nothing uses the second configuration's receivables: it goes, then its beneficiary.
    EXPECT_EQ(confs.Exclui(2), QString());
    EXPECT_FALSE(confs.Tabela().Busca(2));
    EXPECT_EQ(cedentes.Exclui(2), QString());
    EXPECT_FALSE(cedentes.Tabela().Busca(2));
}

TEST_P(Config, ImportacaoComUmaLinhaRuimNaoGravaNada) {
    TIntercambioConfig troca(*sessao_);
    // Starts from the current configuration as exported, so only the rows the test adds or breaks
    // change the result.
    QJsonObject raiz = QJsonDocument::fromJson(troca.Exporta()).object();
    QJsonArray cedentes = raiz["Cedentes"].toArray();
    // The demo's beneficiaries of banks without a branch digit (Itaú and others) have none,
    // which the editor requires; its Banco do Brasil configuration has no modality.
    QStringList esperados;
    // One expected error per exported beneficiary without a branch digit, giving its position in
    // the array and its id.
    for (qsizetype i = 0; i < cedentes.size(); ++i) {
        const QJsonObject c = cedentes[i].toObject();
        if (c["AgenciaDigito"].toString().isEmpty())
            esperados.append(QStringLiteral("Cedentes[%1] (Id_Cedente %2): Informe o dígito da "
                                            "agência")
                                 .arg(i)
                                 .arg(c["Id_Cedente"].toInt()));
    }
    ASSERT_FALSE(esperados.isEmpty());
    // A valid new beneficiary without an id; errors for such rows read "Id_Cedente novo".
    QJsonObject novo = QJsonObject::fromVariantMap(Cedente());
    cedentes.append(novo);
    QJsonObject ruim = novo;
    // A six-digit branch for bank 6 is refused; this copy is the array's last element.
    ruim["Agencia"] = "123456";
    cedentes.append(ruim);
    esperados.append(QStringLiteral("Cedentes[%1] (Id_Cedente novo): A agência do banco Banco "
                                    "Itau tem até 4 dígitos (só números)")
                         .arg(cedentes.size() - 1));
    // The third exported configuration, id 3, lacks a modality.
    esperados.append(QStringLiteral("Configuracoes[2] (Id_Confbol 3): Informe a Modalidade"));
    raiz["Cedentes"] = cedentes;
    const int antes = Conta(QStringLiteral("select count(*) from \":N_CTAREC:CEDENTE\""));
    const auto r = troca.Importa(QJsonDocument(raiz).toJson());
    // Every error must be reported in order, and nothing may be written, not even the valid new
    // beneficiary.
    EXPECT_EQ(r.erros, esperados) << r.erros.join(u'\n').toStdString();
    EXPECT_EQ(Conta(QStringLiteral("select count(*) from \":N_CTAREC:CEDENTE\"")), antes);

    // An empty document, an array root, a non-array Cedentes, a missing Cedentes key and a
    // non-object element must each report at least one error.
    for (const char* entrada :
         {"", "[]", "{\"Cedentes\": 3}", "{\"Outros\": []}", "{\"Cedentes\": [1]}"})
        EXPECT_FALSE(troca.Importa(entrada).erros.isEmpty()) << entrada;
}

// Runs every test once on SQLite and once on PostgreSQL, named by NomeParametro.
INSTANTIATE_TEST_SUITE_P(Motores, Config,
                         ::testing::Values(db::Motor::SQLite, db::Motor::PostgreSQL),
                         NomeParametro);

}  // namespace
}  // namespace lumo::teste
