#include <gtest/gtest.h>

#include <QComboBox>
#include <QDate>

#include "app/aplicacao_qt.h"
#include "app/apresentadores.h"
#include "app/utilitarios/combobox_lumo.h"
#include "app/utilitarios/dados.h"
#include "data/comum/ambiente_banco.h"
#include "data/schema/ddl.h"
#include "data/schema/demo.h"
#include "data/utilitarios/sys.h"

namespace lumo {
namespace {

using namespace std::chrono_literals;

// Two-digit month value as the month list stores it: 3 becomes "03".
QString Mes(int mes) {
    return QStringLiteral("%1").arg(mes, 2, 10, QLatin1Char('0'));
}

TEST(TComboBoxLumo, MesesEAnosComOuSemTodosEComOuSemAtual) {
    const QDate hoje = QDate::currentDate();
    const struct {
        bool todos;
        const char* padrao;
    } casos[] = {{false, "Atual"}, {true, "Atual"}, {false, ""}, {true, "Janeiro"}};
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.padrao) + (c.todos ? " com Todos" : ""));
        // The extra row shifts every month and year index by one.
        const int extra = c.todos ? 1 : 0;
        QComboBox combo;
        TComboBoxLumo lista(&combo);

        lista.CarregaMes(c.padrao, "ignorado", c.todos);
        ASSERT_EQ(lista.Items().size(), 12 + extra);
        ASSERT_EQ(lista.Values().size(), 12 + extra);
        if (c.todos) {
            EXPECT_EQ(lista.Items()[0], "Todos");
            EXPECT_EQ(lista.Values()[0], "%");
        }
        EXPECT_EQ(lista.Items()[extra], "Janeiro");
        EXPECT_EQ(lista.Items()[extra + 2], "Março");
        EXPECT_EQ(lista.Items()[extra + 11], "Dezembro");
        EXPECT_EQ(lista.Values()[extra + 11], "12");
        const bool atual = QString(c.padrao) == "Atual";
        EXPECT_EQ(lista.IndexItem(), atual ? extra + hoje.month() - 1 : 0);
        EXPECT_EQ(lista.Value(), atual ? Mes(hoje.month()) : lista.Values()[0]);

        // Clear empties both the widget and the values, so Value() falls back to an empty string.
        lista.Clear();
        EXPECT_EQ(combo.count(), 0);
        EXPECT_TRUE(lista.Values().isEmpty());
        EXPECT_EQ(lista.Value(), "");

        lista.CarregaAno(c.padrao, "", c.todos);
        // The years run from the current one down to 30 before it, which makes 31 rows.
        ASSERT_EQ(lista.Items().size(), 31 + extra);
        EXPECT_EQ(lista.Items()[extra], QString::number(hoje.year()));
        EXPECT_EQ(lista.Items().last(), QString::number(hoje.year() - 30));
        EXPECT_EQ(lista.Values().mid(extra), lista.Items().mid(extra));
        if (c.todos) {
            EXPECT_EQ(lista.Values()[0], "%");
        }
        // The current year is the first year row, so "Atual" selects index extra.
        EXPECT_EQ(lista.IndexItem(), atual ? extra : 0);
    }
}

class TComboBoxLumoBanco : public teste::TesteBanco {
protected:
    void SetUp() override {
        teste::TesteBanco::SetUp();
        // A skipped or failed base setup leaves no usable session, so the schema step is not
        // attempted.
        if (IsSkipped() || HasFatalFailure()) return;
        CriaSchema(*sessao_);
    }
    void TearDown() override {
        // TSys is global, and clearing it keeps the session company set in these tests out of
        // later ones.
        TSys.Limpa();
        teste::TesteBanco::TearDown();
    }

    ApresentadorRoteiro roteiro_;
    // Declared after roteiro_, so it is built after it and destroyed before it; while it exists,
    // messages reach roteiro_.
    TrocaApresentador troca_{roteiro_};
};

TEST_P(TComboBoxLumoBanco, EmpresasDaDemoComAEmpresaDaSessao) {
    QComboBox combo;
    TComboBoxLumo lista(&combo, *sessao_);
    // No company yet: nothing is added, not even "Todos".
    lista.CarregaEmpresa("Padrao", "", true);
    EXPECT_EQ(combo.count(), 0);

    schema::OpcoesDemo opcoes;
    opcoes.titulos = 0;
    schema::PreencheDemo(*sessao_, opcoes);
    // With the default "Padrao", the row whose value equals the session company is selected.
    TSys.Codigo_da_Empresa = "0002";
    lista.CarregaEmpresa("Padrao", "", true);
    EXPECT_EQ(lista.Items(), QStringList({"Todos", "0001 LUMO COMERCIO DE TECIDOS LTDA",
                                          "0002 LUMO COMERCIO DE TECIDOS LTDA"}));
    EXPECT_EQ(lista.Values(), QStringList({"%", "0001", "0002"}));
    EXPECT_EQ(lista.Value(), "0002");

    lista.Clear();
    lista.CarregaEmpresa("", "", false);
    EXPECT_EQ(lista.Value(), "0001");
    // A session company the table lacks selects nothing rather than a wrong company.
    lista.Clear();
    TSys.Codigo_da_Empresa = "0099";
    lista.CarregaEmpresa("Padrao", "", false);
    EXPECT_EQ(lista.IndexItem(), -1);
    EXPECT_EQ(lista.Value(), "");
    // None of these loads reported a message.
    EXPECT_TRUE(roteiro_.Chamadas().empty());
}

TEST_P(TComboBoxLumoBanco, FamiliasComTodasOuACodigoPedido) {
    for (const auto& [codigo, descricao] : {std::pair{"0001", "TECIDOS"}, {"0002", "AVIAMENTOS"}})
        ASSERT_TRUE(TDados::SetComando(
            tdESTOQUE,
            QStringLiteral("insert into Familia (\"Codigo da Familia\", \"Descricao da Familia\") "
                           "values (:aCodigo, :aDescricao)"),
            {{"aCodigo", codigo}, {"aDescricao", descricao}}, *sessao_, 0ms));
    QComboBox combo;
    TComboBoxLumo lista(&combo, *sessao_);
    lista.CarregaFamilia("Todas", "", true);
    EXPECT_EQ(lista.Items(), QStringList({"Todas", "0001 TECIDOS", "0002 AVIAMENTOS"}));
    EXPECT_EQ(lista.Value(), "%");
    lista.Clear();
    // A default that is a code selects the row holding that value.
    lista.CarregaFamilia("0002", "", true);
    EXPECT_EQ(lista.Value(), "0002");
}

TEST_P(TComboBoxLumoBanco, ConsultaQueFalhaMostraOErroENaoCarregaNada) {
    QComboBox combo;
    TComboBoxLumo lista(&combo, *sessao_);
    // Closing the session makes the company query fail.
    sessao_->Close();
    lista.CarregaEmpresa("Padrao", "", true);
    EXPECT_EQ(combo.count(), 0);
    ASSERT_EQ(roteiro_.Chamadas().size(), 1u);
    // The message starts with a fixed prefix followed by the error detail.
    EXPECT_TRUE(roteiro_.Chamadas()[0].texto.startsWith("Não foi possível carregar a Query\r\n"));
}

// Each database test runs once per engine, with names taken from teste::NomeParametro.
INSTANTIATE_TEST_SUITE_P(Motores, TComboBoxLumoBanco,
                         ::testing::Values(db::Motor::SQLite, db::Motor::PostgreSQL),
                         teste::NomeParametro);

}  // namespace
}  // namespace lumo
