#pragma once

#include <gtest/gtest.h>

#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <memory>

#include "data/db/sessao.h"

namespace lumo::db::teste {

// Where a test's data lives: a temporary folder for SQLite, a database of its own on the test
// server for PostgreSQL, so that test processes running side by side never meet.
class AmbienteBanco {
public:
    explicit AmbienteBanco(Motor motor);
    ~AmbienteBanco();

    // Empty when ready; otherwise why PostgreSQL was not reached.
    const QString& Falha() const { return falha_; }
    bool Pulado() const { return pulado_; }

    ConfiguracaoBanco Configuracao() const;
    QString PastaAlias(const QString& alias) const;
    // Registers N_CTAREC and N_CADASTRO (and the control folder) and opens.
    std::unique_ptr<Sessao> AbreSessao() const;

    // The arguments a child process needs to reach the same data.
    QStringList ArgumentosFilho() const;
    static std::unique_ptr<AmbienteBanco> DeArgumentos(const QStringList& args);

private:
    AmbienteBanco() = default;
    Motor motor_ = Motor::SQLite;
    std::unique_ptr<QTemporaryDir> pasta_;
    QString pastaRaiz_;
    QString banco_;  // PostgreSQL database of this test
    bool dono_ = false;
    bool pulado_ = false;
    QString falha_;
};

const char* NomeMotor(Motor motor);

// Runs statements one after another in the suite's dialect.
void Executa(Sessao& sessao, const QStringList& instrucoes);

// The receivables table of the tests and its slip-type master, with four rows.
void CriaTabelas(Sessao& sessao);

// Fixture of the tests that run on both engines.
class BancoTeste : public ::testing::TestWithParam<Motor> {
protected:
    void SetUp() override;
    void TearDown() override;

    std::unique_ptr<AmbienteBanco> ambiente_;
    std::unique_ptr<Sessao> sessao_;
};

std::string NomeParametro(const ::testing::TestParamInfo<Motor>& info);

}  // namespace lumo::db::teste
