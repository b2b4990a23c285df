#pragma once

#include <QString>
#include <stdexcept>

#include "data/db/configuracao.h"

class QSqlError;

namespace lumo::db {

// Error codes the callers classify on; the numbers are those of the suite's former engine so
// that the data modules keep testing the same values.
namespace codigo {
inline constexpr int RegistroBloqueado = 10241;
inline constexpr int TabelaBloqueada = 10247;
inline constexpr int ChaveDuplicada = 9729;
inline constexpr int MestreAusente = 9736;
inline constexpr int Outro = 0;
}  // namespace codigo

// Every failure of the database layer. Carries the engine's message (or ours, in Portuguese)
// and one of the codes above.
class ErroBanco : public std::runtime_error {
public:
    ErroBanco(const QString& mensagem, int codigo = codigo::Outro);

    const QString& Mensagem() const noexcept { return mensagem_; }
    int Codigo() const noexcept { return codigo_; }

private:
    QString mensagem_;
    int codigo_;
};

// The record or table is locked by another session (10241 / 10247).
class ErroBloqueio : public ErroBanco {
public:
    explicit ErroBloqueio(const QString& mensagem, int codigo = codigo::RegistroBloqueado)
        : ErroBanco(mensagem, codigo) {}
};

// Key violation (9729).
class ErroChaveDuplicada : public ErroBanco {
public:
    explicit ErroChaveDuplicada(const QString& mensagem)
        : ErroBanco(mensagem, codigo::ChaveDuplicada) {}
};

// Master or lookup record missing (9736).
class ErroMestreAusente : public ErroBanco {
public:
    explicit ErroMestreAusente(const QString& mensagem)
        : ErroBanco(mensagem, codigo::MestreAusente) {}
};

// Raises the error class that matches a native error of the given engine.
[[noreturn]] void LancaErroNativo(Motor motor, const QSqlError& erro);

}  // namespace lumo::db
