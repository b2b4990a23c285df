#pragma once

// A demo suite on the parameter's engine for the tests of the login and the main window, with
// messages answered by a script and screenshots saved under the build folder.

#include <QDir>
#include <QTemporaryDir>
#include <QWidget>

#include "app/apresentadores.h"
#include "app/modulos/dm_boletos.h"
#include "data/db/query.h"
#include "data/schema/ddl.h"
#include "data/schema/demo.h"
#include "data/utilitarios/sys.h"
#include "tests/app/aplicacao_qt.h"
#include "tests/data/comum/ambiente_banco.h"

#include <ostream>

// Readable QStrings in the failures of gtest.
inline void PrintTo(const QString& s, std::ostream* os) {
    *os << '"' << s.toStdString() << '"';
}

namespace lumo::teste {

class SuiteDemo : public TesteBanco {
protected:
    void SetUp() override {
        TesteBanco::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        CriaSchema(*sessao_);
        schema::OpcoesDemo opcoes;
        opcoes.titulos = Titulos();
        schema::PreencheDemo(*sessao_, opcoes);
        TSys.Limpa();
        ParametrosDuplic.Limpa();
        troca_ = std::make_unique<TrocaApresentador>(roteiro_);
        dm_ = std::make_unique<TDm_Boletos>(*sessao_);
    }
    virtual int Titulos() const { return 6; }
    void TearDown() override {
        dm_.reset();
        troca_.reset();
        TesteBanco::TearDown();
    }

    // Runs a statement with named parameters on an alias.
    void Executa(const QString& alias, const QString& sql,
                 const QVector<std::pair<QString, QVariant>>& parametros = {}) {
        db::Consulta q(*sessao_, alias);
        q.Add(sql);
        for (const auto& [nome, valor] : parametros)
            q.ParamByName(nome).SetValue(valor);
        q.ExecSQL();
    }
    // The first column of the first row (null when none).
    QVariant Valor(const QString& alias, const QString& sql,
                   const QVector<std::pair<QString, QVariant>>& parametros = {}) {
        db::Consulta q(*sessao_, alias);
        q.Add(sql);
        for (const auto& [nome, valor] : parametros)
            q.ParamByName(nome).SetValue(valor);
        q.Open();
        return q.IsEmpty() ? QVariant() : q.Fields().at(0).Value();
    }
    // The first column of every row, trimmed.
    QStringList Lista(const QString& sql, const QString& alias = QStringLiteral("N_CTAREC")) {
        db::Consulta q(*sessao_, alias);
        q.Add(sql);
        QStringList r;
        for (q.Open(); !q.Eof(); q.Next())
            r.append(q.Fields()[0].AsString().trimmed());
        return r;
    }
    // The texts of the messages shown so far.
    QStringList Mensagens() const {
        QStringList t;
        for (const PedidoMensagem& p : roteiro_.Chamadas())
            t.append(p.texto);
        return t;
    }

    ApresentadorRoteiro roteiro_;
    std::unique_ptr<TrocaApresentador> troca_;
    std::unique_ptr<TDm_Boletos> dm_;
};

// Saves what a window shows as <build>/capturas/<nome>.png, for a person to look at.
inline void Captura(QWidget& janela, const QString& nome) {
    const QString pasta = QStringLiteral(LUMO_BINARY_DIR "/capturas");
    QDir().mkpath(pasta);
    janela.grab().save(pasta + QLatin1Char('/') + nome + QStringLiteral(".png"));
}

}  // namespace lumo::teste
