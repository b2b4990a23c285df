#pragma once

#include <QString>
#include <QStringList>
#include <QVector>
#include <utility>

#include "data/utilitarios/senhas.h"

namespace lumo::db {
class Sessao;
}

namespace lumo::schema {

using lumo::DigestoSenha;

// Why a password cannot be stored in the suite's Senha column (6 characters holding the digest),
// in Portuguese; empty when it can. At most 6 characters, as the login's password field takes,
// and a digest of at most 6 digits.
QString ProblemaSenha(const QString& senha);

// Check digits of Brazilian tax numbers, for the demo's customers and companies.
QString DigitosCPF(const QString& noveDigitos);   // the two check digits
QString DigitosCNPJ(const QString& dozeDigitos);  // the two check digits
QString FormataCNPJ(const QString& dozeDigitos);  // "12.345.678/0001-95"
QString FormataCPF(const QString& noveDigitos);   // "123.456.789-09"

struct OpcoesDemo {
    // The demo users' passwords; only the suite's digest and this program's slow hash of each
    // are stored.
    QString senhaSupervisor = QStringLiteral("super");
    QString senhaUsuario = QStringLiteral("lumo");
    int titulos = 300;  // open receivables
};

// Fills a working demo suite -- installation row, companies, users, receivables parameters,
// accounts, slip types, chart accounts, cost centres, beneficiaries and slip configurations of
// banks 341, 237 and 001, customers with addresses and e-mail, open receivables -- in one
// transaction, when the suite holds no company yet. Returns the rows written per table
// ("N_CTAREC:DUPLIC", count), empty when the suite already had data. The tables must exist
// (CriaSchema). Throws db::ErroBanco, also for a password ProblemaSenha refuses (nothing is
// written then).
QVector<std::pair<QString, int>> PreencheDemo(db::Sessao& sessao, const OpcoesDemo& opcoes = {});

}  // namespace lumo::schema
