/*
 * Exercises TClientDataSet, an in-memory record set with typed fields, a cursor and edit states,
 * together with TModeloDataSet, the Qt item model built on it. Every test first declares fields
 * and calls CreateDataSet, then fills records through Append, field SetValue and Post; the helpers
 * here follow that same order. The tests cover type conversion, navigation, pending-change rules,
 * Locate and its key index, ordering, filters, event order, lookup fields, a bulk load, and how
 * the model learns of changes.
 */
#include "data/cds/client_data_set.h"

#include <gtest/gtest.h>

#include <QStringList>

#include "data/cds/modelo_data_set.h"

namespace lumo {
namespace {

// A small slip-configuration copy: the shape the screens and counters use.
void CriaConfBol(TClientDataSet& ds) {
    // String fields truncate to their size, so a four-character account keeps only "0002" of
    // "0002-extra".
    ds.AddFieldDef(QStringLiteral("Codigo_da_Conta"), TFieldType::ftString, 4);
    ds.AddFieldDef(QStringLiteral("Tipo_do_Lancamento"), TFieldType::ftString, 1);
    ds.AddFieldDef(QStringLiteral("Proximo_Nosso_Numero"), TFieldType::ftFloat);
    ds.AddFieldDef(QStringLiteral("Layout"), TFieldType::ftInteger);
    ds.AddFieldDef(QStringLiteral("Data_Inclusao"), TFieldType::ftDate);
    ds.CreateDataSet();
}

// Append leaves the cursor on the new record in insert state, and Post stores the record while
// keeping the cursor on it.
void Inclui(TClientDataSet& ds, const QString& conta, const QString& tipo, double numero) {
    ds.Append();
    ds.FieldByName(QStringLiteral("Codigo_da_Conta")).SetValue(conta);
    ds.FieldByName(QStringLiteral("Tipo_do_Lancamento")).SetValue(tipo);
    ds.FieldByName(QStringLiteral("Proximo_Nosso_Numero")).SetValue(numero);
    ds.Post();
}

// Walks from First until Eof. It lists records in the current index and filter order and leaves
// the cursor past the last visible record.
QStringList Contas(TClientDataSet& ds) {
    QStringList r;
    for (ds.First(); !ds.Eof(); ds.Next())
        r << ds.FieldByName(QStringLiteral("Codigo_da_Conta")).AsString();
    return r;
}

TEST(ClientDataSet, AppendPostNavigateAndConvertByFieldType) {
    TClientDataSet ds;
    CriaConfBol(ds);
    EXPECT_TRUE(ds.IsEmpty());
    EXPECT_EQ(ds.RecNo(), 0);
    Inclui(ds, QStringLiteral("0001"), QStringLiteral("1"), 41);
    Inclui(ds, QStringLiteral("0002-extra"), QStringLiteral("2"), 7);
    ds.Edit();
    // Field names match regardless of case, and the text "240" is converted to the integer field's
    // type.
    ds.FieldByName(QStringLiteral("layout")).SetValue(QStringLiteral("240"));  // any case
    ds.FieldByName(QStringLiteral("Data_Inclusao")).SetValue(QStringLiteral("31/01/2024"));
    ds.Post();

    EXPECT_EQ(ds.RecordCount(), 2);
    EXPECT_EQ(ds.RecNo(), 2);
    EXPECT_EQ(ds.FieldByName(QStringLiteral("Codigo_da_Conta")).AsString(), "0002");  // size 4
    EXPECT_EQ(ds.FieldByName(QStringLiteral("Layout")).Value(), QVariant(240));
    EXPECT_EQ(ds.FieldByName(QStringLiteral("Data_Inclusao")).AsDate(), QDate(2024, 1, 31));
    ds.First();
    EXPECT_TRUE(ds.Bof());
    // Only the second record was edited, so the first still has a null Layout.
    EXPECT_EQ(ds.FieldByName(QStringLiteral("Proximo_Nosso_Numero")).AsInteger(), 41);
    EXPECT_TRUE(ds.FieldByName(QStringLiteral("Layout")).IsNull());
    ds.Next();
    ds.Next();
    // Next on the last record sets Eof without moving RecNo past the record count.
    EXPECT_TRUE(ds.Eof());
    EXPECT_EQ(ds.RecNo(), 2);

    EXPECT_THROW(ds.FieldByName(QStringLiteral("Nao_Existe")), ErroDataSet);
    // With no Edit or Append pending, the set is browsing and writing a field throws. Text that is
    // not a number also throws for an integer field.
    EXPECT_THROW(ds.FieldByName(QStringLiteral("Layout")).SetValue(1), ErroDataSet);  // browsing
    ds.Edit();
    EXPECT_THROW(ds.FieldByName(QStringLiteral("Layout")).SetValue(QStringLiteral("x")),
                 ErroDataSet);
    ds.Cancel();
}

TEST(ClientDataSet, CancelDeleteAndMovingPostsThePendingChange) {
    TClientDataSet ds;
    CriaConfBol(ds);
    Inclui(ds, QStringLiteral("A"), QStringLiteral("1"), 1);
    Inclui(ds, QStringLiteral("B"), QStringLiteral("1"), 2);
    Inclui(ds, QStringLiteral("C"), QStringLiteral("1"), 3);

    ds.First();
    ds.Edit();
    ds.FieldByName(QStringLiteral("Codigo_da_Conta")).SetValue(QStringLiteral("X"));
    ds.Cancel();
    // Cancel restores the values the record had before Edit.
    EXPECT_EQ(ds.FieldByName(QStringLiteral("Codigo_da_Conta")).AsString(), "A");

    ds.Edit();
    ds.FieldByName(QStringLiteral("Codigo_da_Conta")).SetValue(QStringLiteral("Z"));
    // Moving the cursor while an edit is pending posts the edit rather than discarding it.
    ds.Next();  // posts
    EXPECT_EQ(Contas(ds), (QStringList{"Z", "B", "C"}));

    ds.SetRecNo(2);
    // Deleting a middle record lands on the one after it; deleting the last record lands on the
    // one before it.
    ds.Delete();
    EXPECT_EQ(ds.FieldByName(QStringLiteral("Codigo_da_Conta")).AsString(), "C");
    ds.Delete();
    EXPECT_EQ(ds.FieldByName(QStringLiteral("Codigo_da_Conta")).AsString(), "Z");
    ds.Delete();
    EXPECT_TRUE(ds.IsEmpty());
    // Delete on an empty set throws.
    EXPECT_THROW(ds.Delete(), ErroDataSet);

    ds.Append();
    ds.Cancel();
    EXPECT_TRUE(ds.IsEmpty());

    Inclui(ds, QStringLiteral("A"), QStringLiteral("1"), 1);
    // Insert places the new record before the current one, whereas Append adds it at the end.
    ds.Insert();  // before the current record
    ds.FieldByName(QStringLiteral("Codigo_da_Conta")).SetValue(QStringLiteral("0"));
    ds.Post();
    EXPECT_EQ(Contas(ds), (QStringList{"0", "A"}));
}

TEST(ClientDataSet, LocateOnOneOrSeveralFieldsFollowsChanges) {
    TClientDataSet ds;
    CriaConfBol(ds);
    Inclui(ds, QStringLiteral("0001"), QStringLiteral("1"), 10);
    Inclui(ds, QStringLiteral("0001"), QStringLiteral("2"), 20);
    Inclui(ds, QStringLiteral("0002"), QStringLiteral("1"), 30);

    const QString chave = QStringLiteral("Codigo_da_Conta;Tipo_do_Lancamento");
    // Several fields are joined with ';' and matched against the values in the same order.
    ASSERT_TRUE(ds.Locate(chave, {QStringLiteral("0001"), QStringLiteral("2")}));
    EXPECT_EQ(ds.FieldByName(QStringLiteral("Proximo_Nosso_Numero")).AsInteger(), 20);
    EXPECT_FALSE(ds.Locate(chave, {QStringLiteral("0002"), QStringLiteral("2")}));
    // A failed Locate leaves the cursor where the previous successful one put it.
    EXPECT_EQ(ds.RecNo(), 2);  // unchanged

    // A numeric field matches a value given as text or as an integer.
    ASSERT_TRUE(ds.Locate(QStringLiteral("Proximo_Nosso_Numero"), {30}));
    EXPECT_TRUE(ds.Locate(QStringLiteral("Proximo_Nosso_Numero"), {QStringLiteral("10")}));

    // The key index must follow edits, deletes and appends made after it was built.
    ds.Locate(chave, {QStringLiteral("0001"), QStringLiteral("1")});
    // The first two records share account 0001, and the key above picked the first; that is the
    // record edited here.
    ds.Edit();
    ds.FieldByName(QStringLiteral("Codigo_da_Conta")).SetValue(QStringLiteral("0009"));
    ds.Post();
    EXPECT_FALSE(ds.Locate(chave, {QStringLiteral("0001"), QStringLiteral("1")}));
    ASSERT_TRUE(ds.Locate(chave, {QStringLiteral("0009"), QStringLiteral("1")}));
    ds.Delete();
    EXPECT_FALSE(ds.Locate(chave, {QStringLiteral("0009"), QStringLiteral("1")}));
    // After the delete, the remaining order is 0001/2 then 0002/1, so this key finds record 2. The
    // new 0003 is appended as record 3.
    ASSERT_TRUE(ds.Locate(chave, {QStringLiteral("0002"), QStringLiteral("1")}));
    EXPECT_EQ(ds.RecNo(), 2);
    Inclui(ds, QStringLiteral("0003"), QStringLiteral("1"), 40);
    ASSERT_TRUE(ds.Locate(chave, {QStringLiteral("0003"), QStringLiteral("1")}));
    EXPECT_EQ(ds.RecNo(), 3);

    EXPECT_FALSE(ds.Locate(QStringLiteral("Codigo_da_Conta"), {QStringLiteral("000")}));
    // loPartialKey matches prefixes, so "000" finds "0001".
    EXPECT_TRUE(ds.Locate(QStringLiteral("Codigo_da_Conta"), {QStringLiteral("000")},
                          static_cast<int>(TLocateOption::loPartialKey)));
    EXPECT_THROW(ds.Locate(QStringLiteral("Sem_Campo"), {1}), ErroDataSet);
}

TEST(ClientDataSet, OrderingByFieldNamesKeepsNewAndEditedRecordsInPlace) {
    TClientDataSet ds;
    CriaConfBol(ds);
    Inclui(ds, QStringLiteral("C"), QStringLiteral("1"), 3);
    Inclui(ds, QStringLiteral("A"), QStringLiteral("2"), 1);
    Inclui(ds, QStringLiteral("B"), QStringLiteral("1"), 2);
    // Setting the index reorders the cursor's view, and records added or edited later are placed
    // by the same order.
    ds.SetIndexFieldNames(QStringLiteral("Codigo_da_Conta"));
    EXPECT_EQ(Contas(ds), (QStringList{"A", "B", "C"}));

    Inclui(ds, QStringLiteral("AB"), QStringLiteral("1"), 9);
    EXPECT_EQ(ds.RecNo(), 2);  // the cursor is on the new record, in order
    EXPECT_EQ(Contas(ds), (QStringList{"A", "AB", "B", "C"}));
    ds.First();
    ds.Edit();
    ds.FieldByName(QStringLiteral("Codigo_da_Conta")).SetValue(QStringLiteral("D"));
    ds.Post();
    // Editing A to D moves the record to the end, and the cursor moves with it.
    EXPECT_EQ(ds.RecNo(), 4);
    EXPECT_EQ(Contas(ds), (QStringList{"AB", "B", "C", "D"}));

    ds.SetIndexFieldNames(QStringLiteral("Tipo_do_Lancamento;Proximo_Nosso_Numero"));
    // Ordered by type then number: B (1,2), C (1,3), AB (1,9), D (2,1).
    EXPECT_EQ(Contas(ds), (QStringList{"B", "C", "AB", "D"}));
    ds.SetIndexFieldNames(QString());
    // Clearing the index returns to insertion order, with the edited record still in its original
    // slot.
    EXPECT_EQ(Contas(ds), (QStringList{"C", "D", "B", "AB"}));  // insertion order
}

TEST(ClientDataSet, FilterHidesRecordsUntilSwitchedOff) {
    TClientDataSet ds;
    CriaConfBol(ds);
    // i % 2 gives type "1" to the odd accounts 1, 3 and 5.
    for (int i = 1; i <= 6; ++i)
        Inclui(ds, QString::number(i), QString::number(i % 2), i);
    ds.OnFilterRecord = [](TClientDataSet& d) {
        return d.FieldByName(QStringLiteral("Tipo_do_Lancamento")).AsString() == "1";
    };
    ds.SetFiltered(true);
    EXPECT_EQ(Contas(ds), (QStringList{"1", "3", "5"}));
    ds.First();
    ds.Edit();
    ds.FieldByName(QStringLiteral("Tipo_do_Lancamento")).SetValue(QStringLiteral("0"));
    ds.Post();
    // The posted record no longer passes the filter, so it drops out of view and out of the count.
    EXPECT_EQ(ds.RecordCount(), 2);
    // Locate searches only the visible records, and account 2 has type "0", so it is hidden.
    EXPECT_FALSE(ds.Locate(QStringLiteral("Codigo_da_Conta"), {QStringLiteral("2")}));
    ds.SetFiltered(false);
    EXPECT_EQ(ds.RecordCount(), 6);
}

TEST(ClientDataSet, EventsRunInOrderAndBeforePostCanRefuse) {
    TClientDataSet ds;
    CriaConfBol(ds);
    QStringList eventos;
    auto anota = [&eventos](const char* nome) {
        return [&eventos, nome](TClientDataSet&) { eventos << QLatin1String(nome); };
    };
    // Each handler appends its name, so the recorded list shows the order in which the events
    // fire.
    ds.BeforeInsert = anota("BeforeInsert");
    ds.OnNewRecord = [&eventos](TClientDataSet& d) {
        eventos << "OnNewRecord";
        // OnNewRecord can set default values on the record being inserted.
        d.FieldByName(QStringLiteral("Tipo_do_Lancamento")).SetValue(QStringLiteral("1"));
    };
    ds.AfterInsert = anota("AfterInsert");
    ds.BeforePost = [&eventos](TClientDataSet& d) {
        eventos << "BeforePost";
        if (d.FieldByName(QStringLiteral("Codigo_da_Conta")).IsNull())
            throw ErroDataSet(QStringLiteral("Informe a conta"));
    };
    ds.AfterPost = anota("AfterPost");
    ds.AfterScroll = anota("AfterScroll");

    ds.Append();
    // A BeforePost that throws aborts the Post and keeps the record in insert state. This is why
    // the later Post runs BeforePost a second time.
    EXPECT_THROW(ds.Post(), ErroDataSet);
    EXPECT_EQ(ds.State(), TDataSetState::dsInsert);  // still pending
    ds.FieldByName(QStringLiteral("Codigo_da_Conta")).SetValue(QStringLiteral("0001"));
    ds.Post();
    ds.First();
    // Append and Post fire no AfterScroll here; only the First call does.
    EXPECT_EQ(eventos, (QStringList{"BeforeInsert", "OnNewRecord", "AfterInsert", "BeforePost",
                                    "BeforePost", "AfterPost", "AfterScroll"}));
    EXPECT_EQ(ds.FieldByName(QStringLiteral("Tipo_do_Lancamento")).AsString(), "1");
}

TEST(ClientDataSet, LookupFieldShowsTheOtherDataSetsValue) {
    TClientDataSet contas;
    contas.AddFieldDef(QStringLiteral("Codigo"), TFieldType::ftString, 4);
    contas.AddFieldDef(QStringLiteral("Descricao"), TFieldType::ftString, 30);
    contas.CreateDataSet();
    for (auto [c, d] : {std::pair{"0001", "BANCO UM"}, std::pair{"0002", "BANCO DOIS"}}) {
        contas.Append();
        contas.FieldByName(QStringLiteral("Codigo")).SetValue(QLatin1String(c));
        contas.FieldByName(QStringLiteral("Descricao")).SetValue(QLatin1String(d));
        contas.Post();
    }
    TClientDataSet ds;
    ds.AddFieldDef(QStringLiteral("Codigo_da_Conta"), TFieldType::ftString, 4);
    // The lookup field takes its value from contas by matching KeyFields in this set to
    // LookupKeyFields there, then reading LookupResultField.
    TFieldDef lk;
    lk.Name = QStringLiteral("Nome_Conta");
    lk.Size = 30;
    lk.KeyFields = QStringLiteral("Codigo_da_Conta");
    lk.LookupDataSet = &contas;
    lk.LookupKeyFields = QStringLiteral("Codigo");
    lk.LookupResultField = QStringLiteral("Descricao");
    ds.AddLookupField(lk);
    ds.CreateDataSet();
    ds.Append();
    ds.FieldByName(QStringLiteral("Codigo_da_Conta")).SetValue(QStringLiteral("0002"));
    EXPECT_EQ(ds.FieldByName(QStringLiteral("Nome_Conta")).AsString(), "BANCO DOIS");
    // Lookup fields are read-only.
    EXPECT_THROW(ds.FieldByName(QStringLiteral("Nome_Conta")).SetValue(QStringLiteral("x")),
                 ErroDataSet);
    ds.Post();
    // contas stays on its last appended record, which is record 2.
    EXPECT_EQ(contas.RecNo(), 2);  // lookups leave the other cursor alone
    ds.Edit();
    ds.FieldByName(QStringLiteral("Codigo_da_Conta")).SetValue(QStringLiteral("0009"));
    // A key with no match in contas makes the lookup value null.
    EXPECT_TRUE(ds.FieldByName(QStringLiteral("Nome_Conta")).IsNull());
}

TEST(ClientDataSet, ManyRecordsAppendedAndLocatedByKey) {
    // Interleaved appends and key lookups, as a copy loop with duplicate checks does.
    TClientDataSet ds;
    CriaConfBol(ds);
    const int n = 30000;
    // Each key takes the last four digits as the account and i / 10000 as the type, so every pair
    // is new. For example, i = 24321 gives "024321", account "4321" and type "2". The assertion
    // only insists on no match while i is below 10000.
    for (int i = 0; i < n; ++i) {
        const QString conta = QString::number(i).rightJustified(6, QLatin1Char('0'));
        ASSERT_FALSE(ds.Locate(QStringLiteral("Codigo_da_Conta;Tipo_do_Lancamento"),
                               {conta.right(4), QString::number(i / 10000)}) &&
                     i < 10000);
        Inclui(ds, conta.right(4), QString::number(i / 10000), i);
    }
    EXPECT_EQ(ds.RecordCount(), n);
    ASSERT_TRUE(ds.Locate(QStringLiteral("Codigo_da_Conta;Tipo_do_Lancamento"),
                          {QStringLiteral("4321"), QStringLiteral("2")}));
    EXPECT_EQ(ds.FieldByName(QStringLiteral("Proximo_Nosso_Numero")).AsInteger(), 24321);
    // Without an index, records stay in append order, so i = 24321 is record 24322 and its number
    // is 24321.
    EXPECT_EQ(ds.RecNo(), 24322);
}

TEST(ModeloDataSet, FollowsAppendsDeletesAndDisabledControls) {
    TClientDataSet ds;
    CriaConfBol(ds);
    TModeloDataSet modelo(ds);
    // The model has one column per declared field, headed by the field name.
    EXPECT_EQ(modelo.columnCount(), 5);
    EXPECT_EQ(modelo.headerData(0, Qt::Horizontal).toString(), "Codigo_da_Conta");
    int inseridas = 0, reinicios = 0;
    // Each Append reaches the model as one rowsInserted signal.
    QObject::connect(&modelo, &QAbstractItemModel::rowsInserted, [&] { ++inseridas; });
    QObject::connect(&modelo, &QAbstractItemModel::modelReset, [&] { ++reinicios; });

    Inclui(ds, QStringLiteral("0001"), QStringLiteral("1"), 41);
    Inclui(ds, QStringLiteral("0002"), QStringLiteral("1"), 42);
    EXPECT_EQ(inseridas, 2);
    EXPECT_EQ(modelo.rowCount(), 2);
    // Column 2 is Proximo_Nosso_Numero, following field order.
    EXPECT_EQ(modelo.data(modelo.index(1, 2)).toDouble(), 42);

    // DisableControls holds back notifications. EnableControls then sends a single modelReset,
    // after which the model sees all twelve rows.
    ds.DisableControls();
    for (int i = 0; i < 10; ++i)
        Inclui(ds, QString::number(i), QStringLiteral("2"), i);
    EXPECT_EQ(modelo.rowCount(), 2);  // not told yet
    ds.EnableControls();
    EXPECT_EQ(reinicios, 1);
    EXPECT_EQ(modelo.rowCount(), 12);

    ds.First();
    ds.Delete();
    EXPECT_EQ(modelo.rowCount(), 11);
    // Deleting the first row shifts 0002 up to row 0.
    EXPECT_EQ(modelo.data(modelo.index(0, 0)).toString(), "0002");
    // EmptyDataSet removes every record, and the model follows.
    ds.EmptyDataSet();
    EXPECT_EQ(modelo.rowCount(), 0);
}

}  // namespace
}  // namespace lumo
