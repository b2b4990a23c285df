/*
 * Runs ad-hoc SQL on a named alias and turns database errors into error dialogs and return values.
 * A TDados object loads its statement at construction and opens it only when GetDados is called.
 * SetComando runs a statement, with or without named parameters, retrying up to kTentativas times
 * with a pause between attempts. GetMax checks the table and column names against the session's
 * catalogue before splicing them into a MAX query, then adds one to the result. Exceptions from
 * the database layer are caught inside each routine, so callers test the query state, the bool or
 * the string they get back.
 */
#include "app/utilitarios/dados.h"

#include <QRegularExpression>
#include <QThread>

#include <exception>
#include <limits>
#include <optional>

#include "app/mensagens_lumo.h"
#include "app/utilitarios/formularios.h"
#include "data/catalogo/systable.h"
#include "data/db/catalogo.h"

namespace lumo {

namespace {

const QString kFalhaCarga = QStringLiteral("Não foi possível carregar a Query\r\n");
const QString kFalhaExecucao = QStringLiteral("Não foi possível executar a Query\r\n");
const QString kFalhaPesquisa = QStringLiteral("Não foi possível realizar a pesquisa");

// GetMax splices the two names into its statement, so they must name what the catalogue holds
// and nothing more: a plain identifier for the table, an existing column for the field.
bool NomesConhecidos(db::Sessao& sessao, const QString& alias, const QString& tabela,
                     const QString& campo, QString* colunaReal) {
    // Only letters, digits and underscores, not starting with a digit, so no quote, dot or space
    // can reach the statement through the table name.
    static const QRegularExpression identificador(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    if (!identificador.match(tabela).hasMatch()) return false;
    // GetMax catches that exception and treats it as a refusal.
    sessao.Conexao();  // throws when the session is closed
    db::Catalogo& catalogo = sessao.catalogo();
    // Both the alias and the table must be known to the catalogue before any column lookup.
    if (!catalogo.AliasCanonico(alias) || !catalogo.TabelaReal(alias, tabela)) return false;
    const db::Coluna* coluna = catalogo.ColunaPorNome(alias, tabela, campo);
    // The catalogue's own spelling of the column is what gets quoted. A name holding a double
    // quote is refused because it would end the quoted identifier early.
    if (!coluna || coluna->nome.contains(QLatin1Char('"'))) return false;
    *colunaReal = coluna->nome;
    return true;
}

bool Executa(const QString& alias, const QString& sql, const ParametrosSql* parametros,
             db::Sessao& sessao, std::chrono::milliseconds espera) {
    // One query object serves every attempt, so the parameters are bound once before the retry
    // loop.
    db::Consulta qry(sessao, alias);
    qry.SQL().append(sql);
    QString ultimoErro;
    if (parametros) {
        // A wrong parameter name cannot get better by waiting: report it at once.
        try {
            for (const auto& [nome, valor] : *parametros)
                qry.ParamByName(nome).SetValue(valor);
        } catch (const std::exception& e) {
            TMensagens::MSG_Erro(kFalhaExecucao + MensagemDoErro(e));
            return false;
        }
    }
    // With the default five attempts and 1000 ms, a statement that always fails runs five times
    // with four pauses, blocking the calling thread for about four seconds.
    for (int tentativa = 1; tentativa <= TDados::kTentativas; ++tentativa) {
        try {
            qry.ExecSQL();
            return true;
        } catch (const std::exception& e) {
            ultimoErro = MensagemDoErro(e);
        }
        // There is no pause after the last attempt, and none at all when espera is zero or
        // negative.
        if (tentativa < TDados::kTentativas && espera.count() > 0)
            QThread::msleep(static_cast<unsigned long>(espera.count()));
    }
    // Only the last attempt's message is shown; earlier ones are overwritten.
    TMensagens::MSG_Erro(kFalhaExecucao + ultimoErro);
    return false;
}

}  // namespace

AliasDados::AliasDados(TDiretorios diretorio) : nome_(GetNomeAlias(diretorio)) {}
AliasDados::AliasDados(TPathDirBDE diretorio) : nome_(GetNomeAlias(diretorio)) {}

TDados::TDados(AliasDados dataBaseName, const QString& sql, db::Sessao& sessao)
    : Qry(sessao, dataBaseName.Nome()), dataBaseName_(dataBaseName.Nome()), sql_(sql) {
    // The statement is only loaded here; nothing reaches the database until GetDados.
    Qry.SQL().append(sql);
}

db::Consulta& TDados::GetDados() {
    try {
        // An already open Qry is returned as it is, so repeated calls do not run the statement
        // again.
        if (!Qry.Active()) Qry.Open();
    } catch (const std::exception& e) {
        // Closed so callers can test Active() to see the failure. An error with an empty message
        // closes the query without any dialog.
        Qry.Close();
        const QString mensagem = MensagemDoErro(e);
        if (!mensagem.isEmpty()) TMensagens::MSG_Erro(kFalhaCarga + mensagem);
    }
    return Qry;
}

bool TDados::SetComando(AliasDados dataBaseName, const QString& sql, db::Sessao& sessao,
                        std::chrono::milliseconds espera) {
    return Executa(dataBaseName.Nome(), sql, nullptr, sessao, espera);
}

bool TDados::SetComando(AliasDados dataBaseName, const QString& sql,
                        const ParametrosSql& parametros, db::Sessao& sessao,
                        std::chrono::milliseconds espera) {
    return Executa(dataBaseName.Nome(), sql, &parametros, sessao, espera);
}

QString TDados::GetMax(AliasDados dataBaseName, const QString& tableName, const QString& fieldName,
                       db::Sessao& sessao) {
    // Immediately invoked lambda: every refusal or failure returns nullopt, so the single dialog
    // below covers all of them.
    const auto proximo = [&]() -> std::optional<qint64> {
        QString coluna;
        try {
            if (!NomesConhecidos(sessao, dataBaseName.Nome(), tableName, fieldName, &coluna))
                return std::nullopt;
        } catch (const std::exception&) {
            return std::nullopt;
        }
        TDados dados(dataBaseName,
                     QStringLiteral("SELECT MAX(%1.\"%2\") FROM %1").arg(tableName, coluna),
                     sessao);
        db::Consulta& qry = dados.GetDados();
        if (!qry.Active() || qry.FieldCount() < 1) return std::nullopt;
        const db::Campo& maximo = qry.Fields().at(0);
        // An empty table or an all-null column gives a NULL maximum, so numbering starts at 1.
        if (maximo.IsNull()) return 1;
        bool ok = false;
        const qint64 valor = maximo.AsString().trimmed().toLongLong(&ok);
        // Text that is not an integer is refused, and so is the greatest qint64, because adding
        // one to it would overflow.
        if (!ok || valor == std::numeric_limits<qint64>::max()) return std::nullopt;
        // A maximum read as " 41 " is trimmed, parsed as 41 and returned as "42".
        return valor + 1;
    }();
    if (!proximo) {
        TMensagens::MSG_Erro(kFalhaPesquisa);
        return {};
    }
    return QString::number(*proximo);
}

}  // namespace lumo
