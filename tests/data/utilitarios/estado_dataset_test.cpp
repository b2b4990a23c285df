/*
 * Checks that each dataset-state helper acts only when the dataset's state calls for it, on a
 * client dataset started in browse, edit or insert mode. Prepara builds a one-field dataset with
 * one posted record "A" and, for the edit and insert starts, leaves "B" pending in the current
 * record. Each table row then runs one helper, and the loop compares the state, the current Nome
 * and, after a final post, the record count. The static_assert only checks that the same calls
 * compile for db::Tabela.
 */
#include "data/utilitarios/estado_dataset.h"

#include <gtest/gtest.h>

namespace lumo {
namespace {

// The helpers accept the database table object too (it needs a session, so only the call is
// checked here; the state logic is the same template).
static_assert(requires(db::Tabela & t) {
    EditaSeNecessario(t);
    InsereSeNecessario(t);
    GravaSeNecessario(t);
    CancelaSeNecessario(t);
});

enum class Inicio { Navegacao, Edicao, Insercao };

struct Caso {
    const char* descricao;
    Inicio inicio;
    void (*acao)(TClientDataSet&);
    TDataSetState estado;
    const char* nome;  // the current record's value afterwards
    int registros;     // after posting whatever is left pending
};

// The first record is always appended and posted, so every start holds one stored "A"; Insercao
// appends a second record on top, which is why every row that starts in insert ends with 2
// records.
void Prepara(TClientDataSet& ds, Inicio inicio) {
    ds.AddFieldDef(QStringLiteral("Nome"), TFieldType::ftString, 10);
    ds.CreateDataSet();
    ds.Append();
    ds.FieldByName(QStringLiteral("Nome")).SetValue(QStringLiteral("A"));
    ds.Post();
    if (inicio == Inicio::Edicao) ds.Edit();
    if (inicio == Inicio::Insercao) ds.Append();
    // Only the pending starts get "B", so cancelling from them shows "A" again while posting keeps
    // "B".
    if (inicio != Inicio::Navegacao)
        ds.FieldByName(QStringLiteral("Nome")).SetValue(QStringLiteral("B"));
}

TEST(EstadoDataSet, HelpersActOnlyWhenTheStateCallsForIt) {
    using S = TDataSetState;
    // Example: "insere navegando" starts browsing on "A"; the helper opens a new empty record, so
    // Nome reads "" and the closing post stores it, giving 2 records.
    const Caso casos[] = {
        {"edita navegando", Inicio::Navegacao, EditaSeNecessario<TClientDataSet>, S::dsEdit, "A",
         1},
        {"edita editando", Inicio::Edicao, EditaSeNecessario<TClientDataSet>, S::dsEdit, "B", 1},
        {"edita inserindo", Inicio::Insercao, EditaSeNecessario<TClientDataSet>, S::dsInsert, "B",
         2},
        {"insere navegando", Inicio::Navegacao, InsereSeNecessario<TClientDataSet>, S::dsInsert, "",
         2},
        {"insere editando", Inicio::Edicao, InsereSeNecessario<TClientDataSet>, S::dsEdit, "B", 1},
        {"insere inserindo", Inicio::Insercao, InsereSeNecessario<TClientDataSet>, S::dsInsert, "B",
         2},
        {"grava navegando", Inicio::Navegacao, GravaSeNecessario<TClientDataSet>, S::dsBrowse, "A",
         1},
        {"grava editando", Inicio::Edicao, GravaSeNecessario<TClientDataSet>, S::dsBrowse, "B", 1},
        {"grava inserindo", Inicio::Insercao, GravaSeNecessario<TClientDataSet>, S::dsBrowse, "B",
         2},
        {"cancela navegando", Inicio::Navegacao, CancelaSeNecessario<TClientDataSet>, S::dsBrowse,
         "A", 1},
        {"cancela editando", Inicio::Edicao, CancelaSeNecessario<TClientDataSet>, S::dsBrowse, "A",
         1},
        {"cancela inserindo", Inicio::Insercao, CancelaSeNecessario<TClientDataSet>, S::dsBrowse,
         "A", 1},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.descricao);
        TClientDataSet ds;
        Prepara(ds, c.inicio);
        c.acao(ds);
        EXPECT_EQ(ds.State(), c.estado);
        EXPECT_EQ(ds.FieldByName(QStringLiteral("Nome")).AsString(), QString::fromUtf8(c.nome));
        // Stores whatever the helper left pending so that RecordCount includes it; the "grava
        // navegando" row shows it leaves a browsing dataset as it is.
        GravaSeNecessario(ds);
        EXPECT_EQ(ds.RecordCount(), c.registros);
    }
}

}  // namespace
}  // namespace lumo
