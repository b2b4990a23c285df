#pragma once

#include <QString>

namespace lumo {

// The suite's password digest: the decimal text of the sum of position (from 1) times UTF-16
// code unit ("abc" gives "590", "" gives "0"). Thousands of passwords share each digest; it is
// kept only because the suite's other programs store and compare it.
QString DigestoSenha(const QString& senha);

// A salted, slow hash of the password (Argon2id, in the self-describing text form that carries
// its salt and cost). Throws std::runtime_error when the hashing library cannot run (out of
// memory).
QString HashSenha(const QString& senha);
// Whether `senha` matches `hash`; false for anything that is not such a hash.
bool ConfereHashSenha(const QString& hash, const QString& senha);
// Whether `hash` was made with weaker costs than the current ones and should be made again.
bool HashSenhaDesatualizado(const QString& hash);

}  // namespace lumo
