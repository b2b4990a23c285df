/*
 * Implements the base data module's locking helpers and its access-log row. Every locked operation
 * goes through Executa, which holds the hourglass and hands the work to the subclass's Protocolo;
 * LockRecord wraps an edit, save or delete of a table or client data set this way. Grava_Log
 * writes one LOGNET row per login under a free connection number and remembers it in a
 * process-wide record. Atualiza_Log and Exclui_Log then find that row again by badge and number.
 */
#include "app/modulos/modulo_dados.h"

#include <QDate>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QThread>
#include <QTime>
#include <exception>

#include "app/mensagens_lumo.h"
#include "app/plataforma.h"
#include "data/cds/client_data_set.h"
#include "data/db/erros.h"
#include "data/db/sessao.h"
#include "data/utilitarios/estado_dataset.h"
#include "data/utilitarios/sys.h"

namespace lumo {

namespace {

// The access-log row written by this process. Both modules remove it at the end, and only it:
// after a failed Grava_Log, TSys may name a number that another session owns.
struct LinhaDoLog {
    QString chapa;
    int conexao = 0;
    // Set only once the row is saved and cleared once it is deleted; while it is false, nothing is
    // looked up.
    bool gravada = false;
};
// A function-local static, so every module instance in the process shares one row.
LinhaDoLog& LinhaGravada() {
    static LinhaDoLog linha;
    return linha;
}

// Field list for Locate, matched with a badge and a connection number in that order.
const QString kChave = QStringLiteral("Chapa;NConexao");

// The hourglass for the length of one protected operation, when there is a screen.
class Ampulheta {
public:
    // Only a QGuiApplication has a cursor to change, so a console run skips it. Each set is paired
    // with one restore in the destructor, which also runs on exceptions.
    Ampulheta() : ativa_(qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr) {
        if (ativa_) QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    }
    ~Ampulheta() {
        if (ativa_) QGuiApplication::restoreOverrideCursor();
    }
    Ampulheta(const Ampulheta&) = delete;
    Ampulheta& operator=(const Ampulheta&) = delete;

private:
    bool ativa_;
};

template <class DataSet>
void Opera(DataSet& ds, TTipoNaveg tipo) {
    switch (tipo) {
        case tnEditar:
            EditaSeNecessario(ds);
            break;
        case tnSalvar:
            GravaSeNecessario(ds);
            break;
        case tnDeletar:
            ds.Delete();
            break;
    }
}

QString Hora() {
    // Written as hh:mm:ss; the five-character column keeps hh:mm.
    return QTime::currentTime().toString(QStringLiteral("hh:mm:ss"));
}

}  // namespace

TClasseErroBanco ClasseDoErro(const db::ErroBanco& erro) {
    // Record and table locks both map to Bloqueio, and every unlisted code maps to Outro.
    switch (erro.Codigo()) {
        case db::codigo::RegistroBloqueado:
        case db::codigo::TabelaBloqueada:
            return TClasseErroBanco::Bloqueio;
        case db::codigo::ChaveDuplicada:
            return TClasseErroBanco::Duplicado;
        case db::codigo::MestreAusente:
            return TClasseErroBanco::MestreAusente;
        default:
            return TClasseErroBanco::Outro;
    }
}

TModuloDados::TModuloDados(db::Sessao& sessao)
    : tbLognet(sessao, QStringLiteral("N_CADASTRO"), QStringLiteral("LOGNET.DB")),
      sessao_(sessao) {}

TModuloDados::~TModuloDados() = default;

bool TModuloDados::Executa(const QString& nomeTabela, TTipoNaveg tipo,
                           const std::function<void()>& operacao, bool mostrarMsgErro) {
    // The hourglass lasts through the whole protocol, including any pauses and retry prompts.
    Ampulheta ampulheta;
    return Protocolo(nomeTabela, tipo, operacao, mostrarMsgErro);
}

bool TModuloDados::LockRecord(db::Tabela& Tabela, TTipoNaveg TipoNaveg, bool MostrarMsgErro) {
    return Executa(
        Tabela.TableName().toUpper(), TipoNaveg, [&] { Opera(Tabela, TipoNaveg); }, MostrarMsgErro);
}

bool TModuloDados::LockRecord(TClientDataSet& Tabela, TTipoNaveg TipoNaveg, bool MostrarMsgErro) {
    // A client data set's own misuse errors are not database failures: they propagate as
    // they are, after the protocol has restored the cursor.
    std::exception_ptr erroDoDataSet;
    const bool ok = Executa(
        QString(), TipoNaveg,
        [&] {
            // Catching ErroDataSet here makes the attempt count as a success, so the protocol
            // neither pauses nor asks. The error is rethrown once Executa returns, and ok is then
            // not returned.
            try {
                Opera(Tabela, TipoNaveg);
            } catch (const ErroDataSet&) {
                erroDoDataSet = std::current_exception();
            }
        },
        MostrarMsgErro);
    if (erroDoDataSet) std::rethrow_exception(erroDoDataSet);
    return ok;
}

bool TModuloDados::IsRecordLocked(db::Tabela& Table) {
    return Table.IsRecordLocked();
}

bool TModuloDados::EditaQuandoLivre(db::Tabela& tabela, const QString& campos,
                                    const QVariantList& valores, int limiteMs) {
    QElapsedTimer relogio;
    relogio.start();
    // Locates again on every round and runs at least once, even when limiteMs is zero or less.
    // Each failed lock already pauses inside the protocol, and no message is shown.
    do {
        // A row that can no longer be found ends the wait at once with false.
        if (!tabela.Locate(campos, valores)) return false;
        if (LockRecord(tabela, tnEditar, false)) return true;
    } while (relogio.elapsed() < limiteMs);
    return false;
}

void TModuloDados::MostraErroDeGravacao(TClasseErroBanco classe, const QString& nomeTabela,
                                        const QString& mensagem) {
    // Only duplicate-key and missing-master errors produce a message; lock and other errors, and
    // any error without a table name, stay silent.
    if (nomeTabela.isEmpty()) return;
    if (classe == TClasseErroBanco::Duplicado)
        TMensagens::MSG_Erro(QStringLiteral("Registro duplicado\r") + nomeTabela +
                             QStringLiteral("\r\n") + mensagem);
    else if (classe == TClasseErroBanco::MestreAusente)
        TMensagens::MSG_Erro(QStringLiteral("Erro de Lookup na tabela\r") + nomeTabela +
                             QStringLiteral("\r\n") + mensagem);
}

void TModuloDados::Espera(int ms) {
    // Blocks the calling thread, and no events are processed in the meantime.
    QThread::msleep(static_cast<unsigned long>(ms));
}

bool TModuloDados::Grava_Log(const QString& op) {
    Q_UNUSED(op);
    const QString chapa = TSys.Codigo_do_Usuario;
    QString falha;
    try {
        if (!tbLognet.Active()) tbLognet.Open();
        // A number outside 1..kMaxConexoes, such as 0, restarts at 1.
        if (TSys.NConexao < 1 || TSys.NConexao > kMaxConexoes) TSys.NConexao = 1;
        for (int tentativa = 1; tentativa <= kTentativasGravaLog; ++tentativa) {
            // Past every number the badge already uses (sessions still open, or left behind by
            // a program that ended abnormally).
            int emUso = 0;
            // Counts occupied numbers; once kMaxConexoes of them are found, every number has been
            // tried and the login is refused.
            while (tbLognet.Locate(kChave, {chapa, TSys.NConexao})) {
                if (++emUso >= kMaxConexoes) {
                    tbLognet.Close();
                    TMensagens::MSG_Erro(
                        QStringLiteral("Não foi possível registrar o acesso do usuário %1: as %2 "
                                       "conexões permitidas estão em uso.\r\nEncerre sessões "
                                       "abertas ou peça ao supervisor para limpar o registro de "
                                       "acessos.")
                            .arg(chapa)
                            .arg(kMaxConexoes));
                    return false;
                }
                // Steps cyclically: 2 becomes 3, and kMaxConexoes wraps to kMaxConexoes %
                // kMaxConexoes + 1 = 1.
                TSys.NConexao = TSys.NConexao % kMaxConexoes + 1;
            }
            const QDate hoje = QDate::currentDate();
            tbLognet.Append();
            tbLognet.FieldByName(QStringLiteral("Chapa")).SetAsString(chapa);
            tbLognet.FieldByName(QStringLiteral("NConexao")).SetValue(TSys.NConexao);
            tbLognet.FieldByName(QStringLiteral("Nome")).SetAsString(TSys.Nome_Usuario);
            tbLognet.FieldByName(QStringLiteral("Estacao")).SetAsString(TSys.Estacao);
            tbLognet.FieldByName(QStringLiteral("Login")).SetAsString(TSys.Login);
            tbLognet.FieldByName(QStringLiteral("Data")).SetValue(hoje);
            tbLognet.FieldByName(QStringLiteral("Hora")).SetAsString(Hora());
            tbLognet.FieldByName(QStringLiteral("Data_Rotina")).SetValue(hoje);
            tbLognet.FieldByName(QStringLiteral("Hora_Rotina")).SetAsString(Hora());
            tbLognet.FieldByName(QStringLiteral("Rotina")).SetAsString(QLatin1String(kRotina));
            // If the post fails, the append is cancelled and the number search runs again from the
            // current number.
            if (LockRecord(tbLognet, tnSalvar, false)) {
                // Remembered before the close so Atualiza_Log and Exclui_Log find this exact row.
                LinhaGravada() = {chapa, TSys.NConexao, true};
                tbLognet.Close();
                return true;
            }
            tbLognet.Cancel();
        }
        falha = QStringLiteral("o banco de dados recusou a gravação %1 vezes.")
                    .arg(kTentativasGravaLog);
    } catch (const db::ErroBanco& e) {
        falha = e.Mensagem();
    }
    try {
        // Closed in its own try so that a failing close cannot hide the message below.
        tbLognet.Close();
    } catch (const db::ErroBanco&) {
    }
    TMensagens::MSG_Erro(QStringLiteral("Não foi possível registrar o acesso do usuário %1:\r\n%2")
                             .arg(chapa, falha));
    return false;
}

bool TModuloDados::LocalizaLinhaDoLog() {
    const LinhaDoLog& linha = LinhaGravada();
    if (!linha.gravada) return false;
    // Opens the table if needed and leaves it open; callers close it.
    if (!tbLognet.Active()) tbLognet.Open();
    return tbLognet.Locate(kChave, {linha.chapa, linha.conexao});
}

void TModuloDados::Atualiza_Log() {
    try {
        if (!LocalizaLinhaDoLog()) return;
        if (LockRecord(tbLognet, tnEditar, false)) {
            tbLognet.FieldByName(QStringLiteral("Data_Rotina")).SetValue(QDate::currentDate());
            tbLognet.FieldByName(QStringLiteral("Hora_Rotina")).SetAsString(Hora());
            // A failed save is cancelled so the table leaves edit mode before it is closed.
            if (!LockRecord(tbLognet, tnSalvar, false)) tbLognet.Cancel();
        }
        tbLognet.Close();
    } catch (const db::ErroBanco&) {
        // The refresh is informative; a failed one is tried again at the next routine.
    }
}

void TModuloDados::Exclui_Log() {
    try {
        // The flag is cleared only after the delete succeeds, so a later call can try again.
        if (LocalizaLinhaDoLog() && LockRecord(tbLognet, tnDeletar, false))
            LinhaGravada().gravada = false;
        tbLognet.Close();
    } catch (const std::exception&) {
        // Runs while the program ends: a row left behind only moves the next login of the
        // badge to another connection number.
    }
}

namespace {

QString NomeDoSistema(bool (*consulta)(QString&, int&), const char* oQue) {
    QString nome;
    int erro = 0;
    // On failure, the error code is shown and an empty name returned; a found name is cut to 20
    // characters.
    if (!consulta(nome, erro)) {
        TMensagens::MSG_Erro(QStringLiteral("Ocorreu o erro %1 ao procurar o nome do %2.")
                                 .arg(erro)
                                 .arg(QString::fromUtf8(oQue)));
        return {};
    }
    return nome.left(20);
}

}  // namespace

QString TModuloDados::RetNomeComp() {
    return NomeDoSistema(&plataforma::ConsultaNomeDoComputador, "computador");
}

QString TModuloDados::RetNomeUsuario() {
    return NomeDoSistema(&plataforma::ConsultaNomeDoUsuario, "usuario computador");
}

}  // namespace lumo
