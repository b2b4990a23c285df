#pragma once

#include <QString>

#include "app/login/conferencia_senha.h"

namespace lumo {

// The rules of the supervisor permission dialog: a badge (exactly as typed) and its password
// must name a supervisor ("S" or "E"). The session is not changed.
class TControlePermissao {
public:
    explicit TControlePermissao(db::Sessao& sessao = db::Sessao::Padrao());

    enum class TCampo { Nenhum, Usuario, Senha };
    struct TResultado {
        bool Concedida = false;
        TCampo Campo = TCampo::Nenhum;  // the field to mark
        QString Marca;                  // its message
    };

    // Shows the error dialog where the dialog would, and tells what to mark.
    TResultado Confere(const QString& usuario, const QString& senha);

    TConferenciaSenha& Conferencia() { return conferencia_; }

private:
    db::Sessao& sessao_;
    TConferenciaSenha conferencia_;
};

}  // namespace lumo
