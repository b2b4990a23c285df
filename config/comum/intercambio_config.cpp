/*
 * Writes the beneficiary and slip-configuration tables to an indented JSON document and reads such
 * a document back. Importing goes through stages, and each stage returns early with every error it
 * found: first the document's shape, then each row through the controllers' Valida, then a record
 * lock on every row that is already stored, and only then the writes in one transaction.
 * Configurations may name beneficiaries that arrive in the same file. Row indices in the messages
 * follow the file's order, and rows that were not objects still count.
 */
#include "config/comum/intercambio_config.h"

#include <QDate>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <memory>
#include <vector>

#include "config/cedente/controle_cedente.h"
#include "config/confbol/controle_conf_bol.h"
#include "data/db/sessao.h"
#include "data/schema/descricao.h"

namespace lumo {

namespace {

const QString kCedentes = QStringLiteral("Cedentes");
const QString kConfiguracoes = QStringLiteral("Configuracoes");

// Null values are left out of the object. Dates become ISO text, such as "2024-03-05", so that
// Normaliza's ISO parsing reads them back on import.
QJsonArray Exportados(const QVector<TRegistroConfig>& linhas) {
    QJsonArray a;
    for (const TRegistroConfig& r : linhas) {
        QJsonObject o;
        for (auto it = r.cbegin(); it != r.cend(); ++it) {
            if (it.value().isNull()) continue;
            if (it.value().typeId() == QMetaType::QDate)
                o.insert(it.key(), it.value().toDate().toString(Qt::ISODate));
            else
                o.insert(it.key(), QJsonValue::fromVariant(it.value()));
        }
        a.append(o);
    }
    return a;
}

// For example, group "Cedentes", index 2 and Id_Cedente 7 give "Cedentes[2] (Id_Cedente 7)". A row
// without the key shows "novo".
QString Descreve(const QString& grupo, qsizetype indice, const TRegistroConfig& r,
                 const QString& chave) {
    return QStringLiteral("%1[%2] (%3 %4)")
        .arg(grupo)
        .arg(indice)
        .arg(chave, r.contains(chave) ? TextoDe(r, chave) : QStringLiteral("novo"));
}

}  // namespace

QByteArray TIntercambioConfig::Exporta() {
    QJsonObject raiz;
    raiz.insert(kCedentes, Exportados(TControleCedente(sessao_).Lista()));
    raiz.insert(kConfiguracoes, Exportados(TControleConfBol(sessao_).Lista()));
    return QJsonDocument(raiz).toJson(QJsonDocument::Indented);
}

TIntercambioConfig::Resultado TIntercambioConfig::Importa(const QByteArray& conteudo) {
    Resultado res;
    QJsonParseError erro{};
    const QJsonDocument doc = QJsonDocument::fromJson(conteudo, &erro);
    // When the JSON is valid but is not an object, doc is not null, so the message says an object
    // was expected instead of giving the parser's text.
    if (erro.error != QJsonParseError::NoError || !doc.isObject()) {
        res.erros.append(
            QStringLiteral("Arquivo de configuração inválido: %1 (posição %2)")
                .arg(doc.isNull() ? erro.errorString() : QStringLiteral("esperado um objeto"))
                .arg(erro.offset));
        return res;
    }
    const QJsonObject raiz = doc.object();
    // Unknown groups are reported, but the known groups are still read, so that one pass collects
    // every structural error.
    for (auto it = raiz.begin(); it != raiz.end(); ++it)
        if (it.key() != kCedentes && it.key() != kConfiguracoes)
            res.erros.append(QStringLiteral("Grupo desconhecido: %1").arg(it.key()));
    // A missing group yields no rows. A non-object row adds an empty record, so that r.size()
    // keeps matching the file's index for the rows that follow.
    auto linhas = [&res, &raiz](const QString& grupo) {
        QVector<TRegistroConfig> r;
        const QJsonValue v = raiz.value(grupo);
        if (v.isUndefined()) return r;
        if (!v.isArray()) {
            res.erros.append(QStringLiteral("%1 deve ser uma lista").arg(grupo));
            return r;
        }
        for (const QJsonValue& linha : v.toArray()) {
            if (!linha.isObject()) {
                res.erros.append(
                    QStringLiteral("%1[%2]: esperado um objeto").arg(grupo).arg(r.size()));
                r.append(TRegistroConfig{});
                continue;
            }
            r.append(linha.toObject().toVariantMap());
        }
        return r;
    };
    QVector<TRegistroConfig> cedentes = linhas(kCedentes);
    QVector<TRegistroConfig> configuracoes = linhas(kConfiguracoes);
    // Validation stops here when the structure is wrong, because the row lists may not match the
    // file.
    if (!res.erros.isEmpty()) return res;

    TControleCedente ctrlCedente(sessao_);
    TControleConfBol ctrlConf(sessao_);
    QSet<int> idsCedentes;
    for (qsizetype i = 0; i < cedentes.size(); ++i) {
        if (const TFalhaValidacao f = ctrlCedente.Valida(cedentes[i]))
            res.erros.append(Descreve(kCedentes, i, cedentes[i], QStringLiteral("Id_Cedente")) +
                             QStringLiteral(": ") + f.mensagem);
        // These ids are passed to the configuration check as beneficiaries that count as existing
        // even though they are not stored yet.
        if (const int id = InteiroDe(cedentes[i], QStringLiteral("Id_Cedente")))
            idsCedentes.insert(id);
    }
    for (qsizetype i = 0; i < configuracoes.size(); ++i)
        if (const TFalhaValidacao f = ctrlConf.Valida(configuracoes[i], idsCedentes))
            res.erros.append(
                Descreve(kConfiguracoes, i, configuracoes[i], QStringLiteral("Id_Confbol")) +
                QStringLiteral(": ") + f.mensagem);
    if (!res.erros.isEmpty()) return res;

    // The rows updated are locked first, all of them, as an editor would lock each.
    std::vector<std::unique_ptr<TTravaConfig>> travas;
    // A row with id 0, or with an id that is not stored, is inserted and takes no lock. A stored
    // row is locked, and the lock stays in travas until Importa returns. Because travas is
    // declared before t, the transaction object is destroyed before the locks are released.
    auto existe = [&](TTabelaConfig& tabela, const TRegistroConfig& r, const QString& grupo,
                      qsizetype i) {
        const int id = InteiroDe(r, tabela.Chave());
        if (id == 0 || !tabela.Busca(id)) return false;
        travas.push_back(std::make_unique<TTravaConfig>(tabela, id));
        if (!travas.back()->Travado())
            res.erros.append(Descreve(grupo, i, r, tabela.Chave()) +
                             QStringLiteral(": registro em uso por outro usuário"));
        return true;
    };
    // These vectors run in step with cedentes and configuracoes by index, and grava relies on
    // that.
    std::vector<bool> cedenteExiste, confExiste;
    for (qsizetype i = 0; i < cedentes.size(); ++i)
        cedenteExiste.push_back(existe(ctrlCedente.Tabela(), cedentes[i], kCedentes, i));
    for (qsizetype i = 0; i < configuracoes.size(); ++i)
        confExiste.push_back(existe(ctrlConf.Tabela(), configuracoes[i], kConfiguracoes, i));
    if (!res.erros.isEmpty()) return res;

    // A new row without a key gets ProximoId inside the same transaction. A stored row writes only
    // the described columns the record carries, minus `fora`, so properties missing from the file
    // keep their stored values.
    auto grava = [](TTabelaConfig& tabela, TRegistroConfig& r, bool existente,
                    const QStringList& fora) {
        if (!existente) {
            if (InteiroDe(r, tabela.Chave()) == 0) r.insert(tabela.Chave(), tabela.ProximoId());
            tabela.Insere(r);
            return;
        }
        QStringList colunas;
        for (const DescricaoColuna& c : tabela.Descricao().colunas)
            if (r.contains(c.propriedade) && !fora.contains(c.propriedade))
                colunas.append(c.propriedade);
        tabela.Atualiza(r, colunas);
    };
    // Commit is reached only after every row has been written, so an exception from any write
    // leaves the transaction uncommitted.
    db::Transacao t(sessao_);
    for (qsizetype i = 0; i < cedentes.size(); ++i) {
        grava(ctrlCedente.Tabela(), cedentes[i], cedenteExiste[i], {});
        ++(cedenteExiste[i] ? res.cedentesAlterados : res.cedentesIncluidos);
    }
    for (qsizetype i = 0; i < configuracoes.size(); ++i) {
        TRegistroConfig& r = configuracoes[i];
        if (!confExiste[i]) {
            // For a new configuration, any remittance number from the file is replaced by 1, and a
            // missing or zero Layout becomes 400, as Salva does for the editor.
            r.insert(QStringLiteral("Proximo_Numero_Remessa"), 1);
            if (InteiroDe(r, QStringLiteral("Layout")) == 0)
                r.insert(QStringLiteral("Layout"), 400);
        }
        // Contadores is passed as `fora`, so an updated configuration never overwrites its stored
        // nosso-número or remittance counters.
        grava(ctrlConf.Tabela(), r, confExiste[i], TControleConfBol::Contadores());
        ++(confExiste[i] ? res.configuracoesAlteradas : res.configuracoesIncluidas);
    }
    t.Commit();
    return res;
}

}  // namespace lumo
