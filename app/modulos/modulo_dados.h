#pragma once

#include <QString>
#include <functional>

#include "data/db/tabela.h"

namespace lumo {

namespace db {
class Sessao;
class ErroBanco;
}  // namespace db

class TClientDataSet;

enum TTipoNaveg { tnEditar, tnSalvar, tnDeletar };

// How the database layer failed: the three classes the data modules tell the user about.
enum class TClasseErroBanco { Bloqueio, Duplicado, MestreAusente, Outro };
TClasseErroBanco ClasseDoErro(const db::ErroBanco& erro);

// What the two data modules share: the record-lock protocol (each module answers a failure
// its own way), the access log of open sessions in LOGNET and the names of this computer and
// its user. The access-log row belongs to the session record TSys (badge and connection number).
class TModuloDados {
public:
    explicit TModuloDados(db::Sessao& sessao);
    virtual ~TModuloDados();
    TModuloDados(const TModuloDados&) = delete;
    TModuloDados& operator=(const TModuloDados&) = delete;

    // Edits, stores or deletes the current record under the lock protocol. True when the
    // operation succeeded or was not needed; database failures give false (with the module's
    // dialogs when MostrarMsgErro); other errors propagate.
    bool LockRecord(db::Tabela& Tabela, TTipoNaveg TipoNaveg, bool MostrarMsgErro);
    bool LockRecord(TClientDataSet& Tabela, TTipoNaveg TipoNaveg, bool MostrarMsgErro);
    // Whether a session (this one or another) holds the lock of the current record.
    bool IsRecordLocked(db::Tabela& Table);
    // Locates the row and takes its edit lock without dialogs, locating and asking again
    // while another session holds it, for at most `limiteMs`. False when the row is not found
    // or the lock stayed taken; the caller says why.
    bool EditaQuandoLivre(db::Tabela& tabela, const QString& campos, const QVariantList& valores,
                          int limiteMs = kEsperaMaximaBloqueioMs);

    // Writes the session's access-log row, taking the next free connection number of the badge
    // when the current one is in use. False, after an error dialog, when no number is free or the
    // row could not be stored. `op` is not stored.
    bool Grava_Log(const QString& op);
    // Refreshes the routine date and time of the session's row.
    virtual void Atualiza_Log();
    // Deletes the row this process wrote, if any.
    void Exclui_Log();

    // The computer's name and the operating-system user's name (at most 20 characters); on
    // failure an error dialog with the system's error number, and "".
    QString RetNomeComp();
    QString RetNomeUsuario();

    db::Sessao& Sessao() const { return sessao_; }

    // Connection numbers run 1..99 per badge.
    static constexpr int kMaxConexoes = 99;
    // Stores of the access-log row that may fail (a number taken meanwhile by another
    // workstation, a busy database) before Grava_Log gives up.
    static constexpr int kTentativasGravaLog = 5;
    static constexpr const char* kRotina = "LUMO BOLETOS";
    // Another station holds a row only while it stores it; a lock older than this belongs to a
    // window left open on the row, and waiting longer would only freeze this one.
    static constexpr int kEsperaMaximaBloqueioMs = 30000;

    db::Tabela tbLognet;

protected:
    // Runs `operacao` and answers its database failures the module's way; false when it
    // failed. `nomeTabela` is empty for data sets that are not table objects.
    virtual bool Protocolo(const QString& nomeTabela, TTipoNaveg tipo,
                           const std::function<void()>& operacao, bool mostrarMsgErro) = 0;
    // The duplicate-key and missing-master dialogs both modules show for table objects.
    static void MostraErroDeGravacao(TClasseErroBanco classe, const QString& nomeTabela,
                                     const QString& mensagem);
    // Waits without leaving the calling thread (the lock holder is another process).
    static void Espera(int ms);
    // The access-log row this process wrote, if any.
    bool LocalizaLinhaDoLog();

private:
    bool Executa(const QString& nomeTabela, TTipoNaveg tipo, const std::function<void()>& operacao,
                 bool mostrarMsgErro);

    db::Sessao& sessao_;
};

}  // namespace lumo
