#pragma once

#include <QString>

#include <functional>
#include <optional>

#include "data/db/sessao.h"

namespace lumo {

// Checks a badge's password. The suite stores only a weak digest (DigestoSenha) that its other
// programs still read and write, so this program keeps its own salted slow hash per badge in
// SENHA_LUMO, together with the digest it was made from:
//   - a badge whose hash was made from the digest the suite holds now is checked against the
//     hash only (a password that merely shares the digest is refused);
//   - otherwise (no hash yet, or the password was changed by another program) the digest
//     decides, and a success stores a new hash.
// Each wrong password in a row for one badge makes the answer wait longer and leaves a line in
// the log and in the badge's row. An unknown badge is answered the same way, after the same
// work, so the answer and its timing do not tell whether the badge exists.
class TConferenciaSenha {
public:
    explicit TConferenciaSenha(db::Sessao& sessao = db::Sessao::Padrao());

    // `digestoArmazenado`: Usuarios."Senha" of the badge; nullopt when no user has it.
    bool Confere(const QString& chapa, const QString& senha,
                 const std::optional<QString>& digestoArmazenado);

    // The wait after the n-th wrong password in a row: 1 s, doubled each time, at most 30 s.
    static int EsperaMs(int falhas);

    // How a wait is taken (default: the window repaints, the user's input waits) and where the
    // lines about wrong passwords go (default: the data layer's log).
    std::function<void(int ms)> Espera;
    std::function<void(const QString&)> Registra;

    static constexpr const char* kTabela = "SENHA_LUMO";

private:
    struct Registro {
        QString hash;
        QString digesto;
        int falhas = 0;
        bool existe = false;
    };
    bool PreparaTabela();
    Registro Le(const QString& chapa);
    void GravaHash(const QString& chapa, const QString& hash, const QString& digesto);
    int ContaFalha(const QString& chapa, int falhasAnteriores);
    void ZeraFalhas(const QString& chapa);
    void Upsert(const QString& chapa, const QString& atualiza, const QString& insere,
                const QVariantMap& valores);

    db::Sessao& sessao_;
    bool tabelaPronta_ = false;
};

}  // namespace lumo
