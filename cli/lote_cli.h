#pragma once

#include <QElapsedTimer>
#include <QString>
#include <QStringList>

#include "app/utilitarios/log.h"
#include "issuing/comum/lote_emissao.h"
#include "issuing/comum/progresso.h"

namespace lumo::db {
class Sessao;
}

namespace lumo::cli {

// Exit codes of the batch commands.
constexpr int kSaidaRecusa = 1;       // refused or failed
constexpr int kSaidaEntrada = 2;      // a fault of the options or of what they name
constexpr int kSaidaNadaAEnviar = 3;  // nothing selected

// A progress line on a terminal, shown once the run has taken a second; nothing otherwise.
class TProgressoTerminal : public IProgresso {
public:
    TProgressoTerminal();
    ~TProgressoTerminal() override { Limpa(); }
    void Inicia(int maximo) override { maximo_ = maximo; }
    void Posicao(int valor) override;
    void Termina() override { maximo_ = 0; }
    void Limpa();

private:
    bool terminal_;
    QElapsedTimer relogio_, ultimo_;
    int maximo_ = 0;
    bool escrito_ = false;
};

// The log of a run: kept, and echoed on standard error with --log; without it a failed run
// shows it afterwards, so the reason is never lost.
class TPainelLogCli : public IPainelLog {
public:
    explicit TPainelLogCli(bool eco) : eco_(eco) {}
    void Escreve(const std::vector<TrechoLog>&, const QString& simples) override;
    void MantemUltimas(int) override {}
    void Limpa() override {}
    void DefineCorPadrao(const QColor&) override {}
    void DefineTamanhoFonte(int) override {}
    void Mostra() const;

private:
    bool eco_;
    QStringList linhas_;
};

// Field marks become lines of the error report.
class TMarcasCli : public IMarcasCampos {
public:
    void Limpa() override {}
    void Marca(const QString& campo, const QString& mensagem) override;
};

// Writes the message on standard error and ends the command with `codigo`.
[[noreturn]] void Recusa(int codigo, const QString& mensagem);

// The installation code of SysTable ("Codigo do Cliente"), empty without a row.
QString CodigoDoCliente(db::Sessao& sessao);

// The user a run records (batch header, log lines); nothing when no badge is given. An unknown
// badge ends the command.
void DefineUsuario(db::Sessao& sessao, const QString& usuario);

}  // namespace lumo::cli
