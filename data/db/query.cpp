#include "data/db/query.h"

#include <QHash>
#include <QSet>
#include <QSqlError>
#include <QSqlField>
#include <QSqlQuery>
#include <QSqlRecord>

#include "data/db/catalogo.h"
#include "data/db/erros.h"
#include "data/db/lexico.h"
#include "data/db/sessao.h"

namespace lumo::db {

namespace {

TipoCampo TipoPorValor(QMetaType tipo) {
    switch (tipo.id()) {
        case QMetaType::QString:
            return TipoCampo::Texto;
        case QMetaType::Short:
            return TipoCampo::Inteiro16;
        case QMetaType::Int:
        case QMetaType::UInt:
            return TipoCampo::Inteiro32;
        case QMetaType::LongLong:
        case QMetaType::ULongLong:
            return TipoCampo::Inteiro64;
        case QMetaType::Double:
        case QMetaType::Float:
            return TipoCampo::Flutuante;
        case QMetaType::QDate:
            return TipoCampo::Data;
        case QMetaType::QTime:
            return TipoCampo::Hora;
        case QMetaType::QDateTime:
            return TipoCampo::DataHora;
        case QMetaType::Bool:
            return TipoCampo::Logico;
        case QMetaType::QByteArray:
            return TipoCampo::Binario;
        default:
            return TipoCampo::Desconhecido;
    }
}

}  // namespace

Consulta::Consulta(Sessao& sessao, QString databaseName)
    : sessao_(sessao), alias_(std::move(databaseName)) {}

void Consulta::Clear() {
    Close();
    sql_.clear();
    parametros_.clear();
    linhasDosParametros_.clear();
}

namespace {

// The distinct parameter names of a statement, in order of first appearance. Routines build the
// same statements again and again (a draw per title): the names are kept per text.
const QStringList& NomesDosParametros(const QString& texto) {
    static thread_local QHash<QString, QStringList> nomes;
    auto it = nomes.constFind(texto);
    if (it != nomes.constEnd()) return *it;
    QStringList lista;
    QSet<QString> vistos;
    for (const Token& t : Tokeniza(texto)) {
        if (t.tipo != TipoToken::Parametro) continue;
        const QString chave = t.valor.toUpper();
        if (vistos.contains(chave)) continue;
        vistos.insert(chave);
        lista.append(t.valor);
    }
    if (nomes.size() > 500) nomes.clear();
    return *nomes.insert(texto, lista);
}

}  // namespace

void Consulta::SincronizaParametros() {
    // Every ParamByName asks: comparing the lines costs less than joining them each time.
    if (sql_ == linhasDosParametros_ && !parametros_.isEmpty()) return;
    QVector<Parametro> novos;
    for (const QString& nome : NomesDosParametros(Texto())) {
        auto antigo = std::find_if(parametros_.begin(), parametros_.end(), [&](const Parametro& p) {
            return p.Name().compare(nome, Qt::CaseInsensitive) == 0;
        });
        novos.append(antigo != parametros_.end() ? *antigo : Parametro(nome));
    }
    parametros_ = novos;
    linhasDosParametros_ = sql_;
}

QVector<Parametro>& Consulta::Params() {
    SincronizaParametros();
    return parametros_;
}

Parametro& Consulta::ParamByName(const QString& nome) {
    SincronizaParametros();
    for (Parametro& p : parametros_)
        if (p.Name().compare(nome, Qt::CaseInsensitive) == 0) return p;
    throw ErroBanco(QStringLiteral("Parâmetro '%1' não encontrado na instrução").arg(nome));
}

QSqlQuery& Consulta::Prepara(Traducao& t, QSqlQuery& avulsa) {
    Close();
    SincronizaParametros();
    const QString texto = Texto();
    if (texto.trimmed().isEmpty()) throw ErroBanco(QStringLiteral("Instrução SQL vazia"));
    t = sessao_.Traduz(texto, alias_);
    // PostgreSQL cannot prepare DDL; a statement without parameters runs as it is.
    if (t.parametros.isEmpty()) {
        avulsa.setForwardOnly(true);
        if (!avulsa.exec(t.sql)) LancaErroNativo(sessao_.Backend(), avulsa.lastError());
        if (t.ddl) sessao_.DepoisDeDDL();
        return avulsa;
    }
    // Statements repeat (a draw per title, a row per item): the session keeps them prepared.
    QSqlQuery& q = sessao_.Preparada(t.sql);
    // A statement of hundreds of parameters (many rows in one round trip) finds them through
    // a hash; a short one by looking along the list.
    QHash<QString, const Parametro*> porNome;
    if (parametros_.size() > 32)
        for (const Parametro& p : parametros_)
            porNome.insert(p.Name().toUpper(), &p);
    for (qsizetype i = 0; i < t.parametros.size(); ++i) {
        const Parametro* achado = porNome.isEmpty()
                                      ? &ParamByName(t.parametros[i])
                                      : porNome.value(t.parametros[i].toUpper(), nullptr);
        if (!achado)
            throw ErroBanco(
                QStringLiteral("Parâmetro '%1' não encontrado na instrução").arg(t.parametros[i]));
        const Parametro& p = *achado;
        if (!p.Bound())
            throw ErroBanco(QStringLiteral("O parâmetro '%1' não tem valor").arg(p.Name()));
        q.bindValue(static_cast<int>(i),
                    sessao_.dialeto().ValorParaBanco(p.Value(), p.DataType(), t.tipoColunas[i]));
    }
    if (!q.exec()) {
        const QSqlError erro = q.lastError();
        q.finish();
        LancaErroNativo(sessao_.Backend(), erro);
    }
    return q;
}

void Consulta::Open() {
    Traducao t;
    QSqlQuery avulsa(sessao_.Conexao());
    QSqlQuery& q = Prepara(t, avulsa);
    const QSqlRecord registro = q.record();
    // Every row is fetched before the catalogue is consulted: a catalogue lookup runs its own
    // statement on the connection, and PostgreSQL's driver drops the rows not yet fetched.
    const int colunas = registro.count();
    while (q.next()) {
        QVector<QVariant> linha;
        linha.reserve(colunas);
        for (int i = 0; i < colunas; ++i)
            linha.append(q.value(i));
        linhas_.append(std::move(linha));
    }
    q.finish();
    // Qt's SQLite driver reports no sizes and hands dates back as text: the structure comes
    // from the declared columns of the tables the statement reads.
    for (int i = 0; i < colunas; ++i) {
        const QString nome = registro.fieldName(i);
        const Coluna* coluna = nullptr;
        for (const ReferenciaTabela& ref : t.tabelas)
            if ((coluna = sessao_.catalogo().ColunaPorNome(ref.alias, ref.tabela, nome))) break;
        if (coluna)
            campos_.append(Campo(coluna->nome, coluna->tipo, coluna->tamanho));
        else
            campos_.append(Campo(nome, TipoPorValor(registro.field(i).metaType()), 0));
    }
    for (QVector<QVariant>& linha : linhas_) {
        for (int i = 0; i < colunas; ++i) {
            const QVariant& bruto = linha[i];
            // A field whose type nothing declared (MAX of an expression, a constant) takes the
            // type of its first value.
            if (campos_[i].DataType() == TipoCampo::Desconhecido && !bruto.isNull())
                campos_[i] = Campo(campos_[i].FieldName(), TipoPorValor(bruto.metaType()), 0);
            linha[i] = ConverteLido(bruto, campos_[i].DataType());
        }
    }
    ativa_ = true;
    atual_ = 0;
    linhasAfetadas_ = 0;
    CarregaLinha();
}

void Consulta::ExecSQL() {
    Traducao t;
    QSqlQuery avulsa(sessao_.Conexao());
    QSqlQuery& q = Prepara(t, avulsa);
    linhasAfetadas_ = q.numRowsAffected();
    q.finish();
}

void Consulta::Close() {
    ativa_ = false;
    campos_.clear();
    linhas_.clear();
    atual_ = 0;
}

Campo* Consulta::FindField(const QString& nome) {
    for (Campo& c : campos_)
        if (c.FieldName().compare(nome, Qt::CaseInsensitive) == 0) return &c;
    return nullptr;
}

Campo& Consulta::FieldByName(const QString& nome) {
    if (Campo* c = FindField(nome)) return *c;
    throw ErroBanco(QStringLiteral("Campo '%1' não encontrado").arg(nome));
}

void Consulta::First() {
    atual_ = 0;
    CarregaLinha();
}

void Consulta::Next() {
    if (atual_ < linhas_.size()) ++atual_;
    CarregaLinha();
}

void Consulta::CarregaLinha() {
    // Past the last row the fields keep showing the last one, as a cursor at its end does.
    if (atual_ >= linhas_.size()) return;
    for (int i = 0; i < campos_.size(); ++i)
        campos_[i].CarregaValor(linhas_[atual_][i]);
}

}  // namespace lumo::db
