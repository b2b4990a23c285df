#pragma once

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

#include "data/db/configuracao.h"

namespace lumo {

namespace db {
class Sessao;
}

// The session operations the start-up uses. Every operation throws on failure. The real one
// is SessaoBde over lumo::db::Sessao; tests put a recorder in its place.
class ISessaoBanco {
public:
    virtual ~ISessaoBanco() = default;
    virtual void DropConnections() = 0;
    virtual void Close() = 0;
    virtual void SetConfigModeSessionOnly() = 0;
    virtual void SetNetFileDir(const QString& pasta) = 0;
    virtual void AddStandardAlias(const QString& nome, const QString& caminho,
                                  const QString& driver) = 0;
    virtual void Open() = 0;
    virtual void AddPassword(const QString& senha) = 0;
    virtual QStringList Aliases() const = 0;
    virtual QString AliasPath(const QString& nome) const = 0;
};

using FabricaSessao =
    std::function<std::unique_ptr<ISessaoBanco>(const db::ConfiguracaoBanco& configuracao)>;

class SessaoBde : public ISessaoBanco {
public:
    explicit SessaoBde(db::Sessao& sessao) : sessao_(sessao) {}
    void DropConnections() override;
    void Close() override;
    void SetConfigModeSessionOnly() override;
    void SetNetFileDir(const QString& pasta) override;
    void AddStandardAlias(const QString& nome, const QString& caminho,
                          const QString& driver) override;
    void Open() override;
    void AddPassword(const QString& senha) override;
    QStringList Aliases() const override;
    QString AliasPath(const QString& nome) const override;

    db::Sessao& Sessao() { return sessao_; }

private:
    db::Sessao& sessao_;
};

// Configures the process-wide session (lumo::db::Sessao::Padrao) and hands it out, so every
// later code of the program finds the aliases registered.
FabricaSessao FabricaSessaoPadrao();

}  // namespace lumo
