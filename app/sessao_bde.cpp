/*
 * SessaoBde forwards each interface call unchanged to the db::Sessao it refers to. The factory
 * configures the process-wide default session and wraps that session.
 */
#include "data/db/sessao.h"

#include "app/sessao_banco.h"

namespace lumo {

void SessaoBde::DropConnections() {
    sessao_.DropConnections();
}
void SessaoBde::Close() {
    sessao_.Close();
}
void SessaoBde::SetConfigModeSessionOnly() {
    sessao_.SetConfigModeSessionOnly();
}
void SessaoBde::SetNetFileDir(const QString& pasta) {
    sessao_.SetNetFileDir(pasta);
}
void SessaoBde::AddStandardAlias(const QString& nome, const QString& caminho,
                                 const QString& driver) {
    sessao_.AddStandardAlias(nome, caminho, driver);
}
void SessaoBde::Open() {
    sessao_.Open();
}
void SessaoBde::AddPassword(const QString& senha) {
    sessao_.AddPassword(senha);
}
QStringList SessaoBde::Aliases() const {
    return sessao_.Aliases();
}
QString SessaoBde::AliasPath(const QString& nome) const {
    return sessao_.AliasPath(nome);
}

FabricaSessao FabricaSessaoPadrao() {
    return [](const db::ConfiguracaoBanco& configuracao) -> std::unique_ptr<ISessaoBanco> {
        // Configuration runs before the wrapper is built. Every call reconfigures the same shared
        // session, and every returned object refers to it without owning it.
        db::Sessao::ConfiguraPadrao(configuracao);
        return std::make_unique<SessaoBde>(db::Sessao::Padrao());
    };
}

}  // namespace lumo
