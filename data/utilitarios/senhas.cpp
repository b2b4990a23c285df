/*
 * Wraps libsodium's Argon2id password hashing and keeps the suite's positional-sum digest beside
 * it. Every libsodium call goes through IniciaSodium first, which initializes the library once per
 * process. The costs used to hash are the same ones the rehash check compares against, so raising
 * them marks older hashes as outdated.
 */
#include "data/utilitarios/senhas.h"

#include <sodium.h>

#include <stdexcept>

namespace lumo {

namespace {

void IniciaSodium() {
    // The static is set once and thread-safely; a failed init is remembered, and every later call
    // throws again.
    static const bool iniciado = sodium_init() >= 0;
    if (!iniciado) throw std::runtime_error("libsodium não pôde ser iniciada");
}

// Interactive costs: about a tenth of a second and 64 MiB per check on a desktop, enough to
// make guessing through a stolen table slow without making the login feel slow.
constexpr unsigned long long kOperacoes = crypto_pwhash_OPSLIMIT_INTERACTIVE;
constexpr size_t kMemoria = crypto_pwhash_MEMLIMIT_INTERACTIVE;

}  // namespace

QString DigestoSenha(const QString& senha) {
    qint64 soma = 0;
    for (qsizetype i = 0; i < senha.size(); ++i)
        soma += (i + 1) * senha[i].unicode();
    return QString::number(soma);
}

QString HashSenha(const QString& senha) {
    IniciaSodium();
    const QByteArray texto = senha.toUtf8();
    char saida[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str_alg(saida, texto.constData(),
                              static_cast<unsigned long long>(texto.size()), kOperacoes, kMemoria,
                              crypto_pwhash_ALG_ARGON2ID13) != 0)
        throw std::runtime_error(
            "Não foi possível calcular o hash da senha (memória insuficiente)");
    // The output is NUL-terminated ASCII, so reading it as Latin-1 keeps it as it is.
    return QString::fromLatin1(saida);
}

bool ConfereHashSenha(const QString& hash, const QString& senha) {
    IniciaSodium();
    const QByteArray h = hash.toLatin1();
    // An empty hash, or one that would not fit libsodium's fixed-size hash string, is rejected
    // here before verify sees it.
    if (h.isEmpty() || h.size() >= crypto_pwhash_STRBYTES) return false;
    const QByteArray texto = senha.toUtf8();
    return crypto_pwhash_str_verify(h.constData(), texto.constData(),
                                    static_cast<unsigned long long>(texto.size())) == 0;
}

bool HashSenhaDesatualizado(const QString& hash) {
    IniciaSodium();
    const QByteArray h = hash.toLatin1();
    return crypto_pwhash_str_needs_rehash(h.constData(), kOperacoes, kMemoria) != 0;
}

}  // namespace lumo
