/*
 * Checks a password against a per-badge slow hash kept in SENHA_LUMO, falling back to the suite's
 * digest when there is no usable hash, and counts wrong passwords in a row. Confere drives the
 * whole process. PreparaTabela creates the table once, Le reads the badge's row, and after a
 * success GravaHash and ZeraFalhas update it. ContaFalha records a failure, and it and GravaHash
 * write through Upsert. When the table cannot be prepared or written, the check still works from
 * the digest, and failures are counted in a per-process map instead. The wait and the log line
 * after a failure go through the replaceable Espera and Registra.
 */
#include "app/login/conferencia_senha.h"

#include <QCoreApplication>
#include <QDate>
#include <QDateTime>
#include <QElapsedTimer>
#include <QHash>
#include <QThread>

#include <algorithm>
#include <exception>

#include "data/dao/log_dados.h"
#include "data/db/catalogo.h"
#include "data/db/erros.h"
#include "data/db/query.h"
#include "data/schema/ddl.h"
#include "data/utilitarios/senhas.h"
#include "data/utilitarios/sys.h"

namespace lumo {

namespace {

const QString kAlias = QStringLiteral("N_CADASTRO");
const QString kTabelaSql = QStringLiteral("\":N_CADASTRO:SENHA_LUMO\"");

// Wrong passwords counted in this process when the table cannot keep them.
QHash<QString, int>& FalhasEmMemoria() {
    // The map lives for the whole process. A badge's entry is removed on its next correct
    // password.
    static QHash<QString, int> falhas;
    return falhas;
}

// A hash to check unknown badges against, so that they cost what a known badge costs.
const QString& HashFicticio() {
    // The hash is computed once, on first use, and kept for the process.
    static const QString hash = HashSenha(QStringLiteral("\x01senha inexistente"));
    return hash;
}

void EsperaPadrao(int ms) {
    QElapsedTimer relogio;
    relogio.start();
    // Returns at once for 0 ms. Otherwise it processes events and sleeps 20 ms per pass, so the
    // wait can run past ms by up to one pass.
    while (relogio.elapsed() < ms) {
        // The window repaints; what the user types waits for the answer.
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents, 50);
        QThread::msleep(20);
    }
}

}  // namespace

TConferenciaSenha::TConferenciaSenha(db::Sessao& sessao)
    : Espera(EsperaPadrao),
      Registra([](const QString& texto) { LogDadosPadrao().Erro(texto); }),
      sessao_(sessao) {}

int TConferenciaSenha::EsperaMs(int falhas) {
    if (falhas <= 0) return 0;
    // Traced: 1 failure gives 1000 << 0 = 1000 ms, 3 give 1000 << 2 = 4000 ms, and 6 give 1000 <<
    // 5 = 32000, cut to 30000. The exponent stops at 5, so more failures stay at 30000 and the
    // shift never overflows.
    const int expoente = std::min(falhas - 1, 5);
    return std::min(1000 << expoente, 30000);
}

// The table is ours: an older suite that lacks it gets it here, on first use.
bool TConferenciaSenha::PreparaTabela() {
    // Only success is remembered, so after a failure every Confere tries again.
    if (tabelaPronta_) return true;
    try {
        if (!sessao_.catalogo().TabelaReal(kAlias, QLatin1String(kTabela))) {
            const DescricaoTabela* d = DescricaoDe(kAlias, QLatin1String(kTabela));
            // If no description is known, the table is not created and Confere works without it.
            if (!d) return false;
            db::Consulta q(sessao_, kAlias);
            q.Add(InstrucaoCreateTable(*d));
            q.ExecSQL();
        }
        tabelaPronta_ = true;
    } catch (const std::exception&) {
        return false;
    }
    return true;
}

TConferenciaSenha::Registro TConferenciaSenha::Le(const QString& chapa) {
    Registro r;
    db::Consulta q(sessao_, kAlias);
    q.Add(QStringLiteral("select S.\"Hash\", S.\"Digesto\", S.\"Falhas\" from %1 S "
                         "where S.\"Chapa\" = :chapa")
              .arg(kTabelaSql));
    q.ParamByName(QStringLiteral("chapa")).SetValue(chapa);
    q.Open();
    // No row means an empty hash and digest, zero failures and existe false, which sends Confere
    // to the digest.
    if (q.IsEmpty()) return r;
    r.existe = true;
    r.hash = q.FieldByName(QStringLiteral("Hash")).AsString().trimmed();
    r.digesto = q.FieldByName(QStringLiteral("Digesto")).AsString().trimmed();
    r.falhas = q.FieldByName(QStringLiteral("Falhas")).AsInteger();
    return r;
}

void TConferenciaSenha::Upsert(const QString& chapa, const QString& atualiza, const QString& insere,
                               const QVariantMap& valores) {
    auto executa = [&](const QString& sql) {
        db::Consulta q(sessao_, kAlias);
        q.Add(sql);
        q.ParamByName(QStringLiteral("chapa")).SetValue(chapa);
        for (auto it = valores.cbegin(); it != valores.cend(); ++it)
            if (sql.contains(QLatin1Char(':') + it.key())) q.ParamByName(it.key()).SetValue(*it);
        q.ExecSQL();
        return q.RowsAffected();
    };
    // The update runs first. Zero rows affected means the badge has no row yet.
    if (executa(
            QStringLiteral("update %1 set %2 where \"Chapa\" = :chapa").arg(kTabelaSql, atualiza)) >
        0)
        return;
    try {
        executa(QStringLiteral("insert into %1 %2").arg(kTabelaSql, insere));
    } catch (const db::ErroChaveDuplicada&) {
        // Another station wrote the badge's row meanwhile.
        executa(
            QStringLiteral("update %1 set %2 where \"Chapa\" = :chapa").arg(kTabelaSql, atualiza));
    }
}

void TConferenciaSenha::GravaHash(const QString& chapa, const QString& hash,
                                  const QString& digesto) {
    Upsert(chapa,
           QStringLiteral("\"Hash\" = :hash, \"Digesto\" = :digesto, \"Data da senha\" = :data, "
                          "\"Falhas\" = 0"),
           QStringLiteral("(\"Chapa\", \"Hash\", \"Digesto\", \"Data da senha\", \"Falhas\") "
                          "values (:chapa, :hash, :digesto, :data, 0)"),
           {{QStringLiteral("hash"), hash},
            {QStringLiteral("digesto"), digesto},
            {QStringLiteral("data"), QDate::currentDate()}});
}

int TConferenciaSenha::ContaFalha(const QString& chapa, int falhasAnteriores) {
    // Stores the count read by Le plus one, e.g. 2 earlier failures store 3. A failed or skipped
    // read passes 0.
    const int falhas = falhasAnteriores + 1;
    Upsert(chapa,
           QStringLiteral("\"Falhas\" = :falhas, \"Ultima_Falha\" = :quando, "
                          "\"Estacao_Falha\" = :estacao"),
           QStringLiteral("(\"Chapa\", \"Falhas\", \"Ultima_Falha\", \"Estacao_Falha\") "
                          "values (:chapa, :falhas, :quando, :estacao)"),
           {{QStringLiteral("falhas"), falhas},
            {QStringLiteral("quando"),
             QDateTime::currentDateTime().toString(QStringLiteral("dd.MM.yyyy hh:mm:ss"))},
            {QStringLiteral("estacao"), TSys.Estacao.left(40)}});
    return falhas;
}

void TConferenciaSenha::ZeraFalhas(const QString& chapa) {
    db::Consulta q(sessao_, kAlias);
    q.Add(QStringLiteral("update %1 set \"Falhas\" = 0 where \"Chapa\" = :chapa").arg(kTabelaSql));
    q.ParamByName(QStringLiteral("chapa")).SetValue(chapa);
    q.ExecSQL();
}

bool TConferenciaSenha::Confere(const QString& chapa, const QString& senha,
                                const std::optional<QString>& digestoArmazenado) {
    const bool guarda = PreparaTabela();
    Registro registro;
    if (guarda) {
        try {
            // A failed read leaves the empty Registro, so the digest decides, as for a badge with
            // no row.
            registro = Le(chapa);
        } catch (const std::exception&) {
        }
    }
    bool certa = false;
    if (!digestoArmazenado) {
        // The result is discarded. An unknown badge costs one hash check and is then counted and
        // delayed like a wrong password.
        ConfereHashSenha(HashFicticio(), senha);
    } else if (!registro.hash.isEmpty() && registro.digesto == digestoArmazenado->trimmed()) {
        certa = ConfereHashSenha(registro.hash, senha);
        // A hash with outdated parameters is replaced while the plain password is at hand, and it
        // keeps the same digest.
        if (certa && guarda && HashSenhaDesatualizado(registro.hash)) {
            try {
                GravaHash(chapa, HashSenha(senha), registro.digesto);
            } catch (const std::exception&) {
                // the old hash still works
            }
        }
    } else {
        certa = DigestoSenha(senha) == digestoArmazenado->trimmed();
        if (certa && guarda) {
            try {
                GravaHash(chapa, HashSenha(senha), digestoArmazenado->trimmed());
                // GravaHash has already written Falhas as 0, so the ZeraFalhas below is skipped.
                registro.falhas = 0;
            } catch (const std::exception&) {
                // stays on the digest until a later login can store the hash
            }
        }
    }

    if (certa) {
        FalhasEmMemoria().remove(chapa);
        if (guarda && registro.falhas > 0) {
            try {
                ZeraFalhas(chapa);
            } catch (const std::exception&) {
            }
        }
        return true;
    }

    int falhas = 0;
    bool contada = false;
    if (guarda) {
        try {
            falhas = ContaFalha(chapa, registro.falhas);
            contada = true;
        } catch (const std::exception&) {
        }
    }
    // The in-memory count is used only when the table write failed or the table is not available,
    // so one failure is counted in one place.
    if (!contada) falhas = ++FalhasEmMemoria()[chapa];
    if (Registra)
        Registra(QStringLiteral("Senha inválida para a chapa %1 (%2ª seguida) na estação %3")
                     .arg(chapa)
                     .arg(falhas)
                     .arg(TSys.Estacao));
    // The wait comes after the count and the log line, before false is returned, so every wrong
    // attempt holds up the caller.
    if (Espera) Espera(EsperaMs(falhas));
    return false;
}

}  // namespace lumo
