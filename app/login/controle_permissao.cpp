/*
 * Checks a supervisor's badge and password for the permission dialog. Empty fields are rejected
 * first. The badge's row is then read through the users controller, and its stored password digest
 * goes to the password check. Only a level that TChecaUsuario::NivelSupervisor accepts grants
 * access. Every failure after the empty-field checks shows an error dialog here and returns the
 * field to mark with its text. An exception during the lookup ends in the same invalid-credentials
 * result.
 */
#include "app/login/controle_permissao.h"

#include <exception>
#include <optional>

#include "app/login/checa_usuario.h"
#include "app/mensagens_lumo.h"
#include "app/utilitarios/formularios.h"
#include "data/controllers/controller.h"

namespace lumo {

TControlePermissao::TControlePermissao(db::Sessao& sessao)
    : sessao_(sessao), conferencia_(sessao) {}

TControlePermissao::TResultado TControlePermissao::Confere(const QString& usuario,
                                                           const QString& senha) {
    // Empty fields are checked badge first, without touching the database; they show no error
    // dialog, only the mark.
    if (usuario.isEmpty())
        return {false, TCampo::Usuario, QStringLiteral("Informe o código do usuário")};
    if (senha.isEmpty()) return {false, TCampo::Senha, QStringLiteral("Informe a senha")};
    const QString invalido = QStringLiteral("Usuário ou senha inválido(s)");
    try {
        // The badge is searched exactly as typed; the password is checked afterwards, so an
        // unknown badge and a wrong password look the same.
        TCAD_USUARIOSController usuarios(sessao_);
        QVariant dados;
        usuarios.daoUSUARIOS->BuscaValores({QStringLiteral("Chapa")}, {usuario}, false, dados);
        TClientDataSet& cds = *usuarios.daoUSUARIOS->cdsTabela;
        // The dataset counts as found only when it is open and non-empty; the cursor then moves to
        // its first row, so the field reads below come from that row.
        const bool existe = cds.Active() && !cds.IsEmpty();
        if (existe) cds.First();
        const std::optional<QString> digesto =
            existe ? std::optional<QString>(cds.FieldByName(QStringLiteral("Senha")).AsString())
                   : std::nullopt;
        if (!conferencia_.Confere(usuario, senha, digesto)) {
            TMensagens::MSG_Erro(invalido);
            return {false, TCampo::Usuario, invalido};
        }
        // Reached only when the check passed, which needs a found row, so these reads use the row
        // positioned above; the level is trimmed before the supervisor test.
        const QString nivel =
            cds.FieldByName(QStringLiteral("Nivel_de_Acesso")).AsString().trimmed();
        if (TChecaUsuario::NivelSupervisor(nivel)) return {true, TCampo::Nenhum, {}};
        TMensagens::MSG_Erro(QStringLiteral("O Usuário ") +
                             cds.FieldByName(QStringLiteral("Chapa")).AsString().trimmed() +
                             QStringLiteral(" - ") +
                             cds.FieldByName(QStringLiteral("Nome")).AsString().trimmed() +
                             QStringLiteral("\r\nNão tem permissão para essa rotina"));
        return {false, TCampo::Usuario, QStringLiteral("Usuário sem permissão")};
    } catch (const std::exception& e) {
        // An empty message from MensagemDoErro skips the dialog, but the result is still the
        // generic invalid answer on the badge field.
        const QString mensagem = MensagemDoErro(e);
        if (!mensagem.isEmpty()) TMensagens::MSG_Erro(mensagem);
        return {false, TCampo::Usuario, invalido};
    }
}

}  // namespace lumo
