#pragma once

#include <QString>
#include <string>

#include "cli/comandos.h"

namespace lumo::db {
class Sessao;
}

namespace lumo::cli {

struct SessaoAberta {
    db::Sessao& sessao;  // the process's default session, open with the suite's aliases
    QString diretorio;   // the suite root, ending in the separator
};

// Opens the database session as the program's start-up does: --suite or the drive letter,
// --base or the [BANCO] section of Balcao.ini. The start-up's messages go to standard error;
// a failure throws ErroJaMostrado with the start-up's exit code.
SessaoAberta AbreSessaoDaLinhaDeComando(const OpcoesGlobais& globais,
                                        const std::string& unidade = {});

}  // namespace lumo::cli
