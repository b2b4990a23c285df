/*
 * Implements a generic data-access object that builds insert, update, delete and select statements
 * for one catalogued table from the table's learned column list. The constructor opens an empty
 * result to learn the columns. Each visible column is recorded three ways: as a field definition
 * of the client data set under its normalised name, as a "column=code" structure line, and as a
 * normalised-name-to-column map entry. Every statement builder clears the shared Query, appends
 * its text line by line, binds the values afterwards and ends in ExecutaQuery or Open. GetMax and
 * NextNum use a separate query so that Query keeps its state.
 */
#include "data/dao/dao_bde.h"

#include <QSet>
#include <QThread>

#include "data/dao/log_dados.h"
#include "data/db/erros.h"
#include "data/utilitarios/normaliza_nome.h"

namespace lumo {

namespace {

// Converts UTF-8 text into a QString for building error messages, and is used where a message is
// completed with arg().
QString Texto(const char* s) {
    return QString::fromUtf8(s);
}

// The set is built once, on the first call, by the lambda that initialises the function-local
// static. C++ makes that initialisation happen only once even when several threads make the first
// call. The entries are upper-case, so callers compare upper-cased names.
const QSet<QString>& ListaZero() {
    static const QSet<QString> lista = [] {
        QSet<QString> s;
        for (const char* nome : {"AALIQUOTA_DE_ICMS",
                                 "AALIQUOTA_DE_IPI",
                                 "AALIQUOTA_DE_ISSQN",
                                 "AALIQUOTA_REDUZIDA_BCICMS",
                                 "AALIQUOTA_REDUZIDA_BCIPI",
                                 "ABC_SUBSTITUICAO_DESTINAT",
                                 "ACODIGO_SERVICO",
                                 "ACOFINS_ALIQUOTA",
                                 "ACOFINS_BC",
                                 "ACOFINS_VALOR",
                                 "ACOMISSAO_DO_ITEM",
                                 "ACOMISSAO_DO_REPRESENTANTE",
                                 "ACUSTO_MEDIO_UNITARIO",
                                 "AFATOR_DE_CONVERSAO",
                                 "AICMS_BC",
                                 "AICMS_ST_ALIQUOTA",
                                 "AICMS_ST_BC",
                                 "AICMS_ST_VALOR",
                                 "AICMS_UF_DESTINO",
                                 "AICMS_UF_ORIGEM",
                                 "AINDICE_PRECO_DE_VENDA",
                                 "AIPI_BC",
                                 "AISSQN_BC",
                                 "AISSQN_MUNICIPIO",
                                 "AITEM_DA_OC",
                                 "AMVA",
                                 "APIS_ALIQUOTA",
                                 "APIS_BC",
                                 "APIS_VALOR",
                                 "APRECO_TOTAL",
                                 "APRECO_UNITARIO",
                                 "APRECO_UNITARIO_TABELA",
                                 "APRECO_VENDA",
                                 "AQUANTIDADE",
                                 "AQUANTIDADE_CONVERTIDA",
                                 "ASALDO_DA_COMISSAO",
                                 "ASALDO_DO_DOCUMENTO",
                                 "ASEQUENCIA_DO_LANCAMENTO",
                                 "ASOMA_ITENS_SUBSTITUICAO",
                                 "ATAXA_DESCONTO_UNITARIO",
                                 "AVALOR_ACRESCIMOS_DESCTOS",
                                 "AVALOR_ACRESCIMO_TOTAL",
                                 "AVALOR_BCICMS",
                                 "AVALOR_BCISSQN",
                                 "AVALOR_BCSUBSTITUICAO_ICMS",
                                 "AVALOR_DESCONTO",
                                 "AVALOR_DESCONTO_TOTAL",
                                 "AVALOR_DESCONTO_UNITARIO",
                                 "AVALOR_DESPESAS_ACESSORIAS",
                                 "AVALOR_DO_FRETE",
                                 "AVALOR_DO_ICMS",
                                 "AVALOR_DO_IPI",
                                 "AVALOR_DO_ISSQN",
                                 "AVALOR_DO_SEGURO",
                                 "AVALOR_FRETE_TOTAL",
                                 "AVALOR_ICMS",
                                 "AVALOR_ICMS_FRETE",
                                 "AVALOR_IPI",
                                 "AVALOR_ISSQN",
                                 "AVALOR_MERCADORIA",
                                 "AVALOR_MERCADORIA_LIQUIDO",
                                 "AVALOR_NOTA_FISCAL",
                                 "AVALOR_OUTDESP_TOTAL",
                                 "AVALOR_SEGURO_TOTAL",
                                 "AVALOR_SERVICO",
                                 "AVALOR_SUBSTITUICAO_ICMS",
                                 "AVR_SUBSTITUICAO_DESTINAT"})
            s.insert(QLatin1String(nome));
        return s;
    }();
    return lista;
}

// A date given as QDate, QDateTime, day count or text.
QDateTime ComoDataHora(const QVariant& v) {
    // The stored type chooses the conversion. Numbers are treated as the day count read by
    // TDateTimeParaDataHora. Every other type goes through its text form.
    switch (v.metaType().id()) {
        case QMetaType::QDate:
            return v.toDate().startOfDay();
        case QMetaType::QDateTime:
            return v.toDateTime();
        case QMetaType::Double:
        case QMetaType::Int:
        case QMetaType::LongLong:
            return TDateTimeParaDataHora(v.toDouble());
        // The text is trimmed, then each date format is tried in order and the first valid parse
        // wins. For example, "05/03/2024" matches the first format and gives midnight of that day.
        default: {
            const QString s = v.toString().trimmed();
            for (const char* f : {"dd/MM/yyyy", "dd.MM.yyyy", "yyyy-MM-dd"}) {
                const QDate d = QDate::fromString(s, QLatin1String(f));
                if (d.isValid()) return d.startOfDay();
            }
            // When no date format matches, the whole text is read as an ISO date-time. Text that
            // fails this too gives an invalid QDateTime, whose date() is also invalid.
            return QDateTime::fromString(s, Qt::ISODate);
        }
    }
}

// Turns the last ", " of a statement line into `fim`.
void FechaLista(QStringList& sql, const QString& fim) {
    // An empty list is left alone, and so is a last line that does not end in ", ".
    if (sql.isEmpty()) return;
    QString& ultima = sql.last();
    // The two separator characters are cut and `fim` is appended. For example, `T."B", ` with fim
    // ") " becomes `T."B") `, which closes the column or value list.
    if (ultima.endsWith(QLatin1String(", "))) ultima = ultima.left(ultima.size() - 2) + fim;
}

}  // namespace

// Upper-casing the parameter name lets a mixed-case name match its upper-case entry in the set.
bool NaListaZero(const QString& nomeParametro) {
    return ListaZero().contains(nomeParametro.toUpper());
}

TDaoBDE::TDaoBDE(db::Sessao& sessao, TDiretorios dataBase, TTabelas tabela)
    : sessao_(sessao), FDataBase(dataBase), FTabela(tabela) {
    // Because this is called from the constructor, C++ runs TDaoBDE's own Inicializar even when a
    // subclass overrides it. If loading the structure throws, construction fails.
    Inicializar();
}

TDaoBDE::~TDaoBDE() {
    // As in the constructor, the call made from the destructor runs TDaoBDE's own Finalizar.
    Finalizar();
}

// Falls back to the default log while SetLog has not been given an object.
ILogDados& TDaoBDE::Log() const {
    return log_ ? *log_ : LogDadosPadrao();
}

QString TDaoBDE::NomeAlias() const {
    return GetNomeAlias(FDataBase);
}

QString TDaoBDE::NomeTabela() const {
    return GetNomeTabela(FTabela);
}

// The structure list and name map are cleared before loading, so running this again rebuilds them
// from scratch and leaves no stale entries.
void TDaoBDE::Inicializar() {
    Query = std::make_unique<db::Consulta>(sessao_, NomeAlias());
    FLtEstruturaTabela.clear();
    colunaPorNome_.clear();
    CarregaEstrutura();
}

// Each owned object is closed before it is released. The client table is emptied first, but only
// while it is active.
void TDaoBDE::Finalizar() {
    if (Query) {
        Query->Close();
        Query.reset();
    }
    if (cdsTabela) {
        if (cdsTabela->Active()) cdsTabela->EmptyDataSet();
        cdsTabela->Close();
        cdsTabela.reset();
    }
    FLtEstruturaTabela.clear();
    colunaPorNome_.clear();
}

void TDaoBDE::CarregaEstrutura() {
    Query->Close();
    Query->SQL().clear();
    // The statement reads `select <table>.* from ":<alias>:<table>"` with a condition that no row
    // meets. Only the field list of the result is used.
    Query->Add(
        QStringLiteral("select %1.* from \":%2:%1\" where (1=2)").arg(NomeTabela(), NomeAlias()));
    try {
        Query->Open();
        // A new client data set receives one field definition per supported column. AdicionaCampo
        // leaves the other columns out.
        cdsTabela = std::make_unique<TClientDataSet>();
        for (const db::Campo& campo : Query->Fields())
            AdicionaCampo(campo, true);
    } catch (...) {
        Query->Close();
        throw;
    }
    Query->Close();
}

// Maps the database field type to a client field type and a one-letter code. Text and memo fields
// carry their size, for example "S(20)" for size 20. Integers of both widths become I, floating
// and money fields become F, and dates become D.
bool TDaoBDE::AdicionaCampo(const db::Campo& campo, bool comDefinicao) {
    using db::TipoCampo;
    QString linha;
    TFieldType tipo = TFieldType::ftString;
    int tamanho = 0;
    switch (campo.DataType()) {
        case TipoCampo::Texto:
        case TipoCampo::Memo:
            tamanho = campo.Size();
            linha = QStringLiteral("S(%1)").arg(tamanho);
            break;
        case TipoCampo::Inteiro16:
        case TipoCampo::Inteiro32:
            linha = QStringLiteral("I");
            tipo = TFieldType::ftInteger;
            break;
        case TipoCampo::Flutuante:
        case TipoCampo::Moeda:
            linha = QStringLiteral("F");
            tipo = TFieldType::ftFloat;
            break;
        case TipoCampo::Data:
            linha = QStringLiteral("D");
            tipo = TFieldType::ftDate;
            break;
        default:
            return false;  // invisible to the object
    }
    // The client field takes the normalised name, while the structure line keeps the real column
    // name. TipoDaColuna therefore searches by real names, and NomeColuna maps normalised names
    // back to real ones.
    if (comDefinicao) cdsTabela->AddFieldDef(NormalizaNome(campo.FieldName()), tipo, tamanho);
    FLtEstruturaTabela.append(campo.FieldName() + QLatin1Char('=') + linha);
    // The first column of a normalised name wins, as the walk over the lines found it.
    const QString nome = NormalizaNome(campo.FieldName());
    if (!colunaPorNome_.contains(nome)) colunaPorNome_.insert(nome, campo.FieldName());
    return true;
}

// Returns an empty string for a name that was never registered, and every builder uses that empty
// string to skip the property or field.
QString TDaoBDE::NomeColuna(const QString& nome) const {
    return colunaPorNome_.value(nome);
}

// A linear scan for the first line that starts with "<column>=". For example, "X=S(20)" yields
// "S(20)". A column missing from the structure yields an empty string.
QString TDaoBDE::TipoDaColuna(const QString& coluna) const {
    const QString prefixo = coluna + QLatin1Char('=');
    for (const QString& linha : FLtEstruturaTabela)
        if (linha.startsWith(prefixo)) return linha.mid(prefixo.size());
    return {};
}

// Every statement builder starts here, so text and parameters from the previous statement do not
// carry over.
void TDaoBDE::NovaInstrucao() {
    Query->Close();
    Query->Clear();
}

void TDaoBDE::MontaWhere(const QStringList& campos, const QVariantList& valores) {
    // With no key, or with an empty first name, no where clause is added, so the statement applies
    // to the whole table.
    if (campos.isEmpty() || campos.first().isEmpty()) return;
    // Fewer values than key fields throws before any text is added. Values beyond the number of
    // fields are ignored.
    if (valores.size() < campos.size())
        throw db::ErroBanco(Texto("Chave incompleta: %1 campos e %2 valores")
                                .arg(campos.size())
                                .arg(valores.size()));
    const QString t = NomeTabela();
    Query->Add(QStringLiteral("where "));
    // Each condition reads `(<table>."<column>" =:p<normalised>)`. Every condition except the last
    // gets " and ", so two keys produce two lines joined by and.
    for (qsizetype i = 0; i < campos.size(); ++i) {
        const QString linha =
            QStringLiteral("(%1.\"%2\" =:p%3)").arg(t, campos[i], NormalizaNome(campos[i]));
        Query->Add(i + 1 < campos.size() ? linha + QStringLiteral(" and ") : linha);
    }
    // Binding happens only after all the condition text has been added. Each value is bound
    // according to the first character of the column's type code.
    for (qsizetype i = 0; i < campos.size(); ++i) {
        const QString tipo = TipoDaColuna(campos[i]);
        // A key column with no structure line keeps its parameter unbound.
        if (tipo.isEmpty()) continue;
        db::Parametro& p = Query->ParamByName(QLatin1Char('p') + NormalizaNome(campos[i]));
        const QVariant& v = valores[i];
        // Any code other than I, F or D, which includes "S(...)", binds the value as text in its
        // original case.
        switch (tipo[0].unicode()) {
            case 'I':
                p.SetAsInteger(v.toInt());
                break;
            case 'F':
                p.SetAsFloat(v.toDouble());
                break;
            case 'D':
                p.SetAsDate(ComoDataHora(v).date());
                break;
            default:
                p.SetAsString(v.toString());
        }
    }
}

// Reads the property through its accessor and binds it to the named parameter. Empty or zero
// values mostly become null.
void TDaoBDE::BindPropriedade(const TClasseBase& obj, const InfoPropriedade& prop,
                              const QString& parametro) {
    db::Parametro& p = Query->ParamByName(parametro);
    const ValorPropriedade v = prop.ler(obj);
    switch (prop.tipo) {
        case TipoPropriedade::String: {
            const QString s = std::get<QString>(v);
            // An empty string becomes a typed null. Any other text is stored upper-cased.
            if (s.isEmpty())
                p.SetNull(db::TipoCampo::Texto);
            else
                p.SetAsString(s.toUpper());
            break;
        }
        case TipoPropriedade::DateTime: {
            const TDateTime d = std::get<TDateTime>(v);
            // A day count of zero or less counts as no date and becomes null.
            if (d > 0)
                p.SetAsDateTime(TDateTimeParaDataHora(d));
            else
                p.SetNull(db::TipoCampo::DataHora);
            break;
        }
        // A non-zero amount is bound as a float. A zero amount becomes null only when the
        // upper-cased parameter name is in ListaZero, and otherwise it is stored as 0.
        case TipoPropriedade::Currency: {
            const Decimal4 d = std::get<Decimal4>(v);
            if (!d.EhZero())
                p.SetAsFloat(d.ToDouble());
            else if (NaListaZero(parametro))
                p.SetNull(db::TipoCampo::Flutuante);
            else
                p.SetAsFloat(0);
            break;
        }
        case TipoPropriedade::Integer: {
            const qint32 n = std::get<qint32>(v);
            // Zero is stored as null, and every other value is bound as a small integer.
            if (n != 0)
                p.SetAsSmallInt(n);
            else
                p.SetNull(db::TipoCampo::Inteiro16);
            break;
        }
    }
}

// Binds the current value of a client field. These rules mirror BindPropriedade, except for the
// float case.
void TDaoBDE::BindCampo(TField& campo, const QString& parametro) {
    db::Parametro& p = Query->ParamByName(parametro);
    const QVariant v = campo.Value();
    switch (campo.DataType()) {
        case TFieldType::ftString:
            if (v.isNull() || v.toString().isEmpty())
                p.SetNull(db::TipoCampo::Texto);
            else
                p.SetAsString(v.toString().toUpper());
            break;
        case TFieldType::ftInteger:
            if (v.isNull() || v.toInt() == 0)
                p.SetNull(db::TipoCampo::Inteiro16);
            else
                p.SetAsSmallInt(v.toInt());
            break;
        // A null float defers to ListaZero, choosing null or 0. A float that is exactly zero
        // always becomes null, whatever its name.
        case TFieldType::ftFloat:
            if (v.isNull())
                NaListaZero(parametro) ? p.SetNull(db::TipoCampo::Flutuante) : p.SetAsFloat(0);
            else if (v.toDouble() == 0)
                p.SetNull(db::TipoCampo::Flutuante);
            else
                p.SetAsFloat(v.toDouble());
            break;
        case TFieldType::ftDate:
        case TFieldType::ftDateTime: {
            // A null value, an invalid date, or one whose day count is zero or less becomes a
            // typed null.
            const QDateTime d = v.isNull() ? QDateTime() : campo.AsDateTime();
            if (!d.isValid() || DataHoraParaTDateTime(d) <= 0)
                p.SetNull(db::TipoCampo::DataHora);
            else
                p.SetAsDateTime(d);
            break;
        }
        default:
            break;  // left without value
    }
}

// Builds `insert into ":<alias>:<table>" (<columns>) values(<params>)` from the data fields of
// cdsTabela that map to a real column. The fields are then bound from the current record.
bool TDaoBDE::Inserir() {
    NovaInstrucao();
    const QString t = NomeTabela();
    QStringList colunas, valores;
    QVector<std::pair<TField*, QString>> ligacoes;
    for (int i = 0; i < cdsTabela->FieldCount(); ++i) {
        TField& f = cdsTabela->Fields(i);
        // Lookup and other non-data fields have no column to write to, so they are skipped.
        if (f.FieldKind() != TFieldKind::fkData) continue;
        const QString coluna = NomeColuna(f.FieldName());
        if (coluna.isEmpty()) continue;
        colunas << QStringLiteral("%1.\"%2\", ").arg(t, coluna);
        valores << QStringLiteral(":a%1, ").arg(f.FieldName());
        ligacoes.append({&f, QLatin1Char('a') + f.FieldName()});
    }
    // FechaLista closes both lists with ") ", so the last column and the last parameter end their
    // parentheses.
    FechaLista(colunas, QStringLiteral(") "));
    FechaLista(valores, QStringLiteral(") "));
    Query->Add(QStringLiteral("insert into \":%1:%2\" (").arg(NomeAlias(), t));
    for (const QString& l : colunas)
        Query->Add(l);
    Query->Add(QStringLiteral("values("));
    for (const QString& l : valores)
        Query->Add(l);
    // Values are bound only after the whole statement text has been added, in the order the fields
    // were collected.
    for (auto& [campo, parametro] : ligacoes)
        BindCampo(*campo, parametro);
    return ExecutaQuery();
}

// Same shape as Inserir() above, but the columns come from the object's properties whose names map
// to a real column, and each value is bound through BindPropriedade.
bool TDaoBDE::Inserir(const TClasseBase& obj) {
    NovaInstrucao();
    const QString t = NomeTabela();
    QStringList colunas, valores;
    QVector<const InfoPropriedade*> props;
    for (const InfoPropriedade& prop : obj.PropList()) {
        const QString coluna = NomeColuna(prop.nome);
        if (coluna.isEmpty()) continue;
        colunas << QStringLiteral("%1.\"%2\", ").arg(t, coluna);
        valores << QStringLiteral(":a%1, ").arg(prop.nome);
        props.append(&prop);
    }
    FechaLista(colunas, QStringLiteral(") "));
    FechaLista(valores, QStringLiteral(") "));
    Query->Add(QStringLiteral("insert into \":%1:%2\" (").arg(NomeAlias(), t));
    for (const QString& l : colunas)
        Query->Add(l);
    Query->Add(QStringLiteral("values("));
    for (const QString& l : valores)
        Query->Add(l);
    for (const InfoPropriedade* prop : props)
        BindPropriedade(obj, *prop, QLatin1Char('a') + prop->nome);
    return ExecutaQuery();
}

bool TDaoBDE::Atualizar(const TClasseBase& obj, const QStringList& campos,
                        const QVariantList& valores) {
    // Every mapped property is written as `<table>."<column>" =:a<property>`. The row is chosen by
    // MontaWhere, and an empty key updates every row.
    NovaInstrucao();
    const QString t = NomeTabela();
    QStringList sets;
    QVector<const InfoPropriedade*> props;
    for (const InfoPropriedade& prop : obj.PropList()) {
        const QString c = NomeColuna(prop.nome);
        if (c.isEmpty()) continue;
        sets << QStringLiteral("%1.\"%2\" =:a%3, ").arg(t, c, prop.nome);
        props.append(&prop);
    }
    // The last ", " becomes two spaces, so the final assignment is separated from the "where "
    // line that MontaWhere adds.
    FechaLista(sets, QStringLiteral("  "));
    Query->Add(QStringLiteral("update \":%1:%2\" Set ").arg(NomeAlias(), t));
    for (const QString& l : sets)
        Query->Add(l);
    MontaWhere(campos, valores);
    for (const InfoPropriedade* prop : props)
        BindPropriedade(obj, *prop, QLatin1Char('a') + prop->nome);
    return ExecutaQuery();
}

int TDaoBDE::AtualizarSeIgual(const QStringList& campos, const QVariantList& valores,
                              const QString& coluna, double lido, double novo) {
    // The method refuses to run without a key, unlike MontaWhere, which would update the column of
    // every row.
    if (campos.isEmpty() || campos.first().isEmpty())
        throw db::ErroBanco(QString::fromUtf8("Atualização condicional sem chave"));
    NovaInstrucao();
    const QString t = NomeTabela();
    const QString nome = NormalizaNome(coluna);
    Query->Add(QStringLiteral("update \":%1:%2\" Set ").arg(NomeAlias(), t));
    Query->Add(QStringLiteral("%1.\"%2\" =:a%3  ").arg(t, coluna, nome));
    MontaWhere(campos, valores);
    // This condition is appended after the last key condition. coalesce makes a null column
    // compare as 0, so lido = 0 also matches a row where the column is null.
    Query->Add(QStringLiteral(" and (coalesce(%1.\"%2\", 0) =:pLido_%3)").arg(t, coluna, nome));
    Query->ParamByName(QLatin1Char('a') + nome).SetAsFloat(novo);
    Query->ParamByName(QStringLiteral("pLido_") + nome).SetAsFloat(lido);
    // Returns RowsAffected. For example, with lido 7 and novo 8, a row still holding 7 gives 1,
    // while a row already changed to 8 gives 0 and is left untouched.
    return ExecutaQuery() ? Query->RowsAffected() : -1;
}

// Builds the update from the data fields of cdsTabela, in the same way as Inserir(), and binds
// them through BindCampo. The table is qualified with Query->DatabaseName() here.
bool TDaoBDE::Atualizar(const QStringList& campos, const QVariantList& valores) {
    NovaInstrucao();
    const QString t = NomeTabela();
    QStringList sets;
    QVector<std::pair<TField*, QString>> ligacoes;
    for (int i = 0; i < cdsTabela->FieldCount(); ++i) {
        TField& f = cdsTabela->Fields(i);
        if (f.FieldKind() != TFieldKind::fkData) continue;
        const QString coluna = NomeColuna(f.FieldName());
        if (coluna.isEmpty()) continue;
        sets << QStringLiteral("%1.\"%2\" =:a%3, ").arg(t, coluna, f.FieldName());
        ligacoes.append({&f, QLatin1Char('a') + f.FieldName()});
    }
    FechaLista(sets, QStringLiteral("  "));
    Query->Add(QStringLiteral("update \":%1:%2\" Set ").arg(Query->DatabaseName(), t));
    for (const QString& l : sets)
        Query->Add(l);
    MontaWhere(campos, valores);
    for (auto& [campo, parametro] : ligacoes)
        BindCampo(*campo, parametro);
    return ExecutaQuery();
}

// The statement reads `delete from ":<alias>:<table>"` followed by the key clause, so an empty key
// reaches every row.
bool TDaoBDE::Excluir(const QStringList& campos, const QVariantList& valores) {
    NovaInstrucao();
    Query->Add(QStringLiteral("delete from \":%1:%2\" ").arg(NomeAlias(), NomeTabela()));
    MontaWhere(campos, valores);
    return ExecutaQuery();
}

// Only the first row of the result is read, because the cursor is never advanced.
std::unique_ptr<TClasseBase> TDaoBDE::BuscaValor(const QStringList& campos,
                                                 const QVariantList& valores) {
    NovaInstrucao();
    Query->Add(QStringLiteral("select %1.* from \":%2:%1\" ").arg(NomeTabela(), NomeAlias()));
    MontaWhere(campos, valores);
    try {
        // The class name is made of "T", the database prefix and the table name. Creating the
        // object before Open means a missing class fails before the query runs.
        auto obj = RegistroClasses::CriaObjeto(QLatin1Char('T') + GetPrefixo(FDataBase) +
                                               GetNomeTabela(FTabela));
        Query->Open();
        // Only non-null columns that map from a property are copied. An empty result returns the
        // object as it was created.
        if (!Query->IsEmpty()) {
            for (const InfoPropriedade& prop : obj->PropList()) {
                const QString coluna = NomeColuna(prop.nome);
                if (coluna.isEmpty()) continue;
                const db::Campo* campo = Query->FindField(coluna);
                if (!campo || campo->IsNull()) continue;
                obj->SetPropValue(prop.nome, campo->Value());
            }
        }
        Query->Close();
        return obj;
    } catch (...) {
        Query->Close();
        throw;
    }
}

// The query is closed on failure to open. After a successful open, SetClientDataSetValues reads
// and then closes it.
void TDaoBDE::BuscaValores(const QStringList& campos, const QVariantList& valores, bool criarCampos,
                           QVariant& dados) {
    NovaInstrucao();
    Query->Add(QStringLiteral("select %1.* from \":%2:%1\" ").arg(NomeTabela(), NomeAlias()));
    MontaWhere(campos, valores);
    try {
        Query->Open();
    } catch (...) {
        Query->Close();
        throw;
    }
    // When criarCampos is set, field definitions for new result columns are added before copying,
    // so columns missing from cdsTabela can receive values.
    if (criarCampos) SetClientDataSetFields();
    SetClientDataSetValues();
    dados = cdsTabela->Data();
}

// Recreates the in-memory table from the current definitions. If CreateDataSet fails, the table is
// emptied if active and then opened.
void TDaoBDE::RecriaTabela() {
    try {
        cdsTabela->Close();
        cdsTabela->CreateDataSet();
    } catch (const ErroDataSet&) {
        if (cdsTabela->Active()) cdsTabela->EmptyDataSet();
        try {
            cdsTabela->Open();
        } catch (const ErroDataSet&) {
            // no field at all yet: the table stays closed until one is added
        }
    }
}

void TDaoBDE::SetClientDataSetFields() {
    if (!cdsTabela) cdsTabela = std::make_unique<TClientDataSet>();
    for (const db::Campo& campo : Query->Fields()) {
        // Any column whose upper-cased name contains LOOKUP is never added.
        if (campo.FieldName().toUpper().contains(QLatin1String("LOOKUP"))) continue;
        // A column is skipped when a field already exists under its normalised name, or when a
        // definition matches it case-insensitively.
        if (cdsTabela->FindField(NormalizaNome(campo.FieldName()))) continue;
        const bool existe = std::any_of(
            cdsTabela->FieldDefs().begin(), cdsTabela->FieldDefs().end(), [&](const TFieldDef& d) {
                return d.Name.compare(NormalizaNome(campo.FieldName()), Qt::CaseInsensitive) == 0;
            });
        if (existe) continue;
        // Adding may repeat a structure line that CarregaEstrutura already wrote, so duplicates
        // are removed to keep one line per column.
        if (AdicionaCampo(campo, true)) FLtEstruturaTabela.removeDuplicates();
    }
    // The table is rebuilt once after all new definitions are added, so the new fields exist.
    RecriaTabela();
}

// Replaces the rows of cdsTabela with every row of the open Query. Controls are disabled for the
// copy and re-enabled, and Query is closed, on both the normal and the failing path.
void TDaoBDE::SetClientDataSetValues() {
    cdsTabela->DisableControls();
    try {
        if (!cdsTabela->Active()) RecriaTabela();
        if (!cdsTabela->IsEmpty()) cdsTabela->EmptyDataSet();
        QVector<std::pair<int, TField*>> copia;
        // The pairing of query column index and data field is resolved once, before the rows are
        // walked. Columns with no matching data field are not copied.
        for (int i = 0; i < Query->FieldCount(); ++i)
            if (TField* f = cdsTabela->FindField(NormalizaNome(Query->Fields()[i].FieldName()));
                f && f->FieldKind() == TFieldKind::fkData)
                copia.append({i, f});
        // Each query row becomes one appended and posted record.
        for (Query->First(); !Query->Eof(); Query->Next()) {
            cdsTabela->Append();
            for (auto& [i, f] : copia)
                f->SetValue(Query->Fields()[i].Value());
            cdsTabela->Post();
        }
    } catch (...) {
        Query->Close();
        cdsTabela->EnableControls();
        throw;
    }
    Query->Close();
    cdsTabela->EnableControls();
}

// Each AddField method adds a definition and rebuilds the table at once, so the field can be used
// immediately.
void TDaoBDE::AddFieldString(const QString& nome, int tamanho) {
    cdsTabela->AddFieldDef(nome, TFieldType::ftString, tamanho);
    RecriaTabela();
}

void TDaoBDE::AddFieldDate(const QString& nome) {
    cdsTabela->AddFieldDef(nome, TFieldType::ftDate);
    RecriaTabela();
}

void TDaoBDE::AddFieldInteger(const QString& nome) {
    cdsTabela->AddFieldDef(nome, TFieldType::ftInteger);
    RecriaTabela();
}

void TDaoBDE::AddFieldFloat(const QString& nome) {
    cdsTabela->AddFieldDef(nome, TFieldType::ftFloat);
    RecriaTabela();
}

void TDaoBDE::AddFieldBoolean(const QString& nome) {
    cdsTabela->AddFieldDef(nome, TFieldType::ftBoolean);
    RecriaTabela();
}

// The lookup field shows `campoResultado` from lookupDataSet for the record whose `chavesLookup`
// equals this table's `chave` fields.
void TDaoBDE::AddFieldLookup(const QString& nome, int tamanho, const QString& chave,
                             TClientDataSet* lookupDataSet, const QString& chavesLookup,
                             const QString& campoResultado) {
    TFieldDef d;
    d.Name = nome;
    d.DisplayLabel = nome;
    d.DataType = TFieldType::ftString;
    d.Size = tamanho;
    d.KeyFields = chave;
    d.LookupDataSet = lookupDataSet;
    d.LookupKeyFields = chavesLookup;
    d.LookupResultField = campoResultado;
    cdsTabela->AddLookupField(d);
    RecriaTabela();
}

// Appends one record and sets each property's field by its exact name. The record is posted only
// when every property has been set.
void TDaoBDE::Add(const TClasseBase& obj) {
    cdsTabela->Append();
    try {
        for (const InfoPropriedade& prop : obj.PropList()) {
            TField* f = cdsTabela->FindField(prop.nome);
            if (!f) throw ErroDataSet(Texto("Campo \"%1\" não encontrado").arg(prop.nome));
            const QVariant v = ParaVariant(prop.ler(obj));
            // A date-time property with a day count of zero or less is stored as null rather than
            // as a date.
            f->SetValue(prop.tipo == TipoPropriedade::DateTime &&
                                std::get<TDateTime>(prop.ler(obj)) <= 0
                            ? QVariant()
                            : v);
        }
        cdsTabela->Post();
    } catch (...) {
        // Cancel discards the half-filled appended record before the error is passed on.
        cdsTabela->Cancel();
        throw;
    }
}

// Both tables are indexed on all keys, but Locate matches only the first key. A record with no
// match is skipped.
void TDaoBDE::MontaLookup(TClientDataSet& dataSet, const QStringList& chaves,
                          const QStringList& campos,
                          const std::function<void(int, int)>& progresso) {
    if (chaves.isEmpty()) return;
    // Keys are joined with ';' to form the index field list. For example, "A" and "B" become
    // "A;B".
    const QString ordem = chaves.join(QLatin1Char(';'));
    cdsTabela->DisableControls();
    dataSet.DisableControls();
    // The cleanup posts any pending edit, drops both indexes and re-enables controls in reverse
    // order. It runs on both the normal and the failing path.
    auto termina = [&] {
        cdsTabela->Post();
        cdsTabela->SetIndexFieldNames(QString());
        dataSet.SetIndexFieldNames(QString());
        dataSet.EnableControls();
        cdsTabela->EnableControls();
    };
    try {
        cdsTabela->SetIndexFieldNames(ordem);
        dataSet.SetIndexFieldNames(ordem);
        const int total = cdsTabela->RecordCount();
        for (cdsTabela->First(); !cdsTabela->Eof(); cdsTabela->Next()) {
            if (progresso) progresso(cdsTabela->RecNo(), total);
            // Progress is reported before the match is attempted, with RecNo and the record count
            // taken before the loop.
            if (!dataSet.Locate(chaves.first(), {cdsTabela->FieldByName(chaves.first()).Value()}))
                continue;
            for (const QString& nome : campos) {
                const QVariant novo = dataSet.FieldByName(nome).Value();
                TField& destino = cdsTabela->FieldByName(nome);
                // A field is edited only when its value differs, so unchanged records are not put
                // into edit mode.
                if (destino.Value() == novo) continue;
                cdsTabela->Edit();
                destino.SetValue(novo);
            }
            cdsTabela->Post();
        }
    } catch (...) {
        termina();
        throw;
    }
    termina();
}

// Any previous statement is cleared, and the opened result stays in Query for the caller to read.
void TDaoBDE::FreeQuery(const QString& aSQL) {
    NovaInstrucao();
    Query->Add(aSQL);
    Query->Open();
}

bool TDaoBDE::ExecutaQuery() {
    // The loop allows five attempts, numbered 0 to 4 in the log. Only db::ErroBanco is retried,
    // and other exceptions propagate at once.
    for (int tentativa = 0; tentativa < 5; ++tentativa) {
        try {
            Query->ExecSQL();
            return true;
        } catch (const db::ErroBanco& e) {
            Log().Erro(QStringLiteral("Executar comando: Tentativa %1 %2")
                           .arg(tentativa)
                           .arg(e.Mensagem()));
            // The pause also follows the fifth failure, before false is returned. A function set
            // through SetEspera replaces the real one-second sleep.
            if (espera_)
                espera_(1000);
            else
                QThread::msleep(1000);
        }
    }
    return false;
}

// Reads MAX of the column and returns it plus one.
int TDaoBDE::NextNum(const QString& fieldName) {
    try {
        // A separate query runs this, so the statement and result held in Query stay untouched.
        db::Consulta q(sessao_, NomeAlias());
        q.Add(QStringLiteral("SELECT MAX(%1.\"%2\") FROM \":%3:%1\"")
                  .arg(NomeTabela(), fieldName, NomeAlias()));
        q.Open();
        const QString texto =
            q.FieldCount() > 0 && !q.Eof() ? q.Fields()[0].AsString().trimmed() : QString();
        q.Close();
        // No rows, or a null maximum, yields empty text and so 1.
        if (texto.isEmpty()) return 1;
        bool ok = false;
        int n = texto.toInt(&ok);
        // Text that is not an integer is accepted when it is a whole-valued number. For example,
        // "41.0" gives 41 and a result of 42.
        if (!ok) {
            const double d = texto.toDouble(&ok);
            if (ok && d == static_cast<int>(d))
                n = static_cast<int>(d);
            else
                ok = false;
        }
        if (!ok) throw db::ErroBanco(Texto("'%1' is not a valid integer value").arg(texto));
        return n + 1;
    } catch (const db::ErroBanco& e) {
        throw db::ErroBanco(Texto("Falha gerar próximo ID\r\nMensagem original: ") + e.Mensagem());
    } catch (const std::exception& e) {
        throw db::ErroBanco(Texto("Falha gerar próximo ID\r\nMensagem original: ") +
                            QString::fromUtf8(e.what()));
    }
}

QVariant TDaoBDE::GetMax(const QString& fieldName, const QStringList& campos,
                         const QVariantList& valores) {
    // A query of its own; MontaWhere builds on Query, so the two trade places meanwhile.
    auto propria = std::make_unique<db::Consulta>(sessao_, NomeAlias());
    std::swap(Query, propria);
    struct Devolve {
        std::unique_ptr<db::Consulta>& a;
        std::unique_ptr<db::Consulta>& b;
        // The destructor runs on every exit, including a throw. It closes the temporary query and
        // swaps the original back into Query.
        ~Devolve() {
            a->Close();
            std::swap(a, b);
        }
    } devolve{Query, propria};
    try {
        Query->Add(QStringLiteral("SELECT MAX(%1.\"%2\") FROM \":%3:%1\" ")
                       .arg(NomeTabela(), fieldName, NomeAlias()));
        MontaWhere(campos, valores);
        Query->Open();
        // The returned QVariant is built before Devolve's destructor closes the query, so the
        // value survives the close.
        return Query->FieldCount() > 0 && !Query->Eof() ? Query->Fields()[0].Value() : QVariant();
    } catch (const db::ErroBanco& e) {
        throw db::ErroBanco(Texto("Falha na função GetMax \r\nMensagem original: ") + e.Mensagem());
    } catch (const std::exception& e) {
        throw db::ErroBanco(Texto("Falha na função GetMax \r\nMensagem original: ") +
                            QString::fromUtf8(e.what()));
    }
}

}  // namespace lumo
