#pragma once

#include <QByteArray>
#include <QStringList>

namespace lumo {

namespace db {
class Sessao;
}

// The exchange file of beneficiaries and slip configurations, which sets up a station's accounts
// from one file: {"Cedentes": [...], "Configuracoes": [...]}, one object per row with the
// properties of CEDENTE and CONFBOL.
class TIntercambioConfig {
public:
    explicit TIntercambioConfig(db::Sessao& sessao) : sessao_(sessao) {}

    QByteArray Exporta();

    struct Resultado {
        QStringList erros;  // one line per refused row; nothing was stored when not empty
        int cedentesIncluidos = 0, cedentesAlterados = 0;
        int configuracoesIncluidas = 0, configuracoesAlteradas = 0;
    };
    // Every row is checked by the screens' rules first; then all are stored in one transaction
    // or none. A row whose id is stored is updated (a configuration keeps its stored counters);
    // any other is inserted with its id (the next one when it has none), and a new configuration
    // starts its remittance numbering at 1.
    Resultado Importa(const QByteArray& conteudo);

private:
    db::Sessao& sessao_;
};

}  // namespace lumo
