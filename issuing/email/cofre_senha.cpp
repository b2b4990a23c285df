/*
 * Keeps an SMTP password in one of two places: the desktop key store through QtKeychain, or a
 * libsodium secretbox whose random key sits in a per-user file. The encrypted form is used when
 * the key store is off or fails. Guarda tries the key store first and returns a marker value;
 * otherwise it encrypts with the key file, creating the file if needed, and returns the prefixed
 * base64 box. Le reverses whichever form the value has and reads the key file without ever
 * creating it. A key-store failure sets a process-wide flag, and after that every instance goes
 * straight to the encrypted form.
 */
#include "issuing/email/cofre_senha.h"

#include <qt6keychain/keychain.h>
#include <sodium.h>

#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTimer>

namespace lumo {

namespace {

const QString kServico = QStringLiteral("LumoBoletos");
// Read and write for the owner only. The key file is created with these rights and forced back to
// them when found wider.
constexpr QFileDevice::Permissions kSoDono = QFileDevice::ReadOwner | QFileDevice::WriteOwner;

bool IniciaSodium() {
    // The function-local static makes sodium_init run only on the first call, and its result is
    // reused afterwards.
    static const bool iniciado = sodium_init() >= 0;
    return iniciado;
}

QString Entrada(const QString& conta) {
    // Keyed by the settings file's absolute path. Settings files in different folders keep
    // separate entries, and relative or absolute paths to one file find the same entry.
    return QStringLiteral("ConfMail:") + QFileInfo(conta).absoluteFilePath();
}

// Set once a key-store job failed: this process then goes straight to the encrypted value
// instead of waiting for an absent store at every call.
bool semChaveiro = false;

// Runs a key-store job to its end (the jobs report through the event loop). A store that does
// not answer in 10 s counts as absent.
bool Executa(QKeychain::Job& job) {
    QEventLoop laco;
    bool terminou = false;
    // The flag is set if finished fires while start() runs; in that case the event loop below is
    // skipped.
    QObject::connect(&job, &QKeychain::Job::finished, &laco, [&] {
        terminou = true;
        laco.quit();
    });
    // After 10 s the timer quits the loop with terminou still false, so the store counts as
    // absent.
    QTimer::singleShot(10000, &laco, &QEventLoop::quit);
    // Auto-delete is off because the job lives on the caller's stack.
    job.setAutoDelete(false);
    job.start();
    if (!terminou) laco.exec();
    // EntryNotFound is a normal answer: it returns false without setting the flag. Any other error
    // or a timeout marks the store absent for the rest of the process.
    if (terminou && (job.error() == QKeychain::NoError || job.error() == QKeychain::EntryNotFound))
        return job.error() == QKeychain::NoError;
    semChaveiro = true;
    return false;
}

}  // namespace

TCofreSenha::TCofreSenha(Modo modo, QString arquivoChave)
    : modo_(modo),
      arquivoChave_(arquivoChave.isEmpty() ? ArquivoChavePadrao() : std::move(arquivoChave)) {}

QString TCofreSenha::ArquivoChavePadrao() {
    // One place for the program and the CLI alike, whatever each one's application name.
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QStringLiteral("/LumoBoletos/confmail.chave");
}

bool TCofreSenha::ChaveiroDisponivel() const {
    // Also off without a QCoreApplication, since the jobs report through the event loop.
    return modo_ == Modo::Automatico && !semChaveiro && QCoreApplication::instance() != nullptr;
}

std::optional<QByteArray> TCofreSenha::Chave(bool criar, QString& erro) const {
    QFile f(arquivoChave_);
    if (f.exists()) {
        // A key others can read is no secret: keep it to the owner.
        if (f.permissions() & ~(kSoDono | QFileDevice::ReadUser | QFileDevice::WriteUser))
            f.setPermissions(kSoDono);
        if (f.open(QIODevice::ReadOnly)) {
            const QByteArray chave = f.readAll();
            // Only a file of exactly the secretbox key size is accepted. A file of another size,
            // or one that cannot be opened, is reported as invalid and never replaced.
            if (chave.size() == crypto_secretbox_KEYBYTES) return chave;
        }
        erro =
            QStringLiteral("Arquivo de chave da senha de e-mail inválido: %1").arg(arquivoChave_);
        return std::nullopt;
    }
    // Le passes false here: a new key could not open a value encrypted with the old one.
    if (!criar) {
        erro = QStringLiteral("arquivo de chave não encontrado: %1").arg(arquivoChave_);
        return std::nullopt;
    }
    QDir().mkpath(QFileInfo(arquivoChave_).absolutePath());
    QByteArray chave(crypto_secretbox_KEYBYTES, '\0');
    randombytes_buf(chave.data(), static_cast<size_t>(chave.size()));
    // Created with the owner's rights only, so the key is never readable by others.
    if (!f.open(QIODevice::WriteOnly | QIODevice::NewOnly, kSoDono) ||
        f.write(chave) != chave.size() || !f.flush()) {
        // A failed or partial write leaves no key file behind, so a later call does not find a
        // file of the wrong size.
        f.remove();
        erro = QStringLiteral("Não foi possível gravar o arquivo de chave da senha de e-mail: %1")
                   .arg(arquivoChave_);
        return std::nullopt;
    }
    return chave;
}

std::optional<QString> TCofreSenha::Guarda(const QString& conta, const QString& senha,
                                           QString& erro) {
    if (ChaveiroDisponivel()) {
        QKeychain::WritePasswordJob job(kServico);
        job.setKey(Entrada(conta));
        job.setTextData(senha);
        // Stored in the key store, so the settings file gets only the marker value.
        if (Executa(job)) return QString::fromLatin1(kValorChaveiro);
    }
    if (!IniciaSodium()) {
        erro = QStringLiteral("libsodium não pôde ser iniciada");
        return std::nullopt;
    }
    const std::optional<QByteArray> chave = Chave(true, erro);
    if (!chave) return std::nullopt;
    const QByteArray claro = senha.toUtf8();
    // Box layout is nonce, then MAC, then ciphertext. A 10-byte password gives 24 + 16 + 10 = 50
    // bytes before base64.
    QByteArray caixa(crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES + claro.size(), '\0');
    auto* nonce = reinterpret_cast<unsigned char*>(caixa.data());
    // A fresh random nonce per call, so storing the same password twice gives different values.
    randombytes_buf(nonce, crypto_secretbox_NONCEBYTES);
    crypto_secretbox_easy(nonce + crypto_secretbox_NONCEBYTES,
                          reinterpret_cast<const unsigned char*>(claro.constData()),
                          static_cast<unsigned long long>(claro.size()), nonce,
                          reinterpret_cast<const unsigned char*>(chave->constData()));
    // A password that was kept in the key store before is not left behind there.
    Esquece(conta);
    // Le strips this prefix and decodes the same layout.
    return QString::fromLatin1(kPrefixoCifrado) + QString::fromLatin1(caixa.toBase64());
}

std::optional<QString> TCofreSenha::Le(const QString& conta, const QString& valor, QString& erro) {
    auto falha = [&erro](const QString& motivo) {
        erro = QStringLiteral(
                   "A senha do e-mail não pôde ser lida (%1); informe-a novamente em "
                   "Configurar e-mail.")
                   .arg(motivo);
        return std::nullopt;
    };
    // The marker value can be read back only through the key store; when the store is unavailable
    // here, the user must enter the password again.
    if (valor == QLatin1String(kValorChaveiro)) {
        if (ChaveiroDisponivel()) {
            QKeychain::ReadPasswordJob job(kServico);
            job.setKey(Entrada(conta));
            if (Executa(job)) return job.textData();
        }
        return falha(QStringLiteral("não está no chaveiro deste usuário"));
    }
    if (!valor.startsWith(QLatin1String(kPrefixoCifrado)) || !IniciaSodium())
        return falha(QStringLiteral("formato desconhecido"));
    const QByteArray caixa =
        QByteArray::fromBase64(valor.mid(int(sizeof kPrefixoCifrado) - 1).toLatin1());
    QString motivo;
    const std::optional<QByteArray> chave = Chave(false, motivo);
    if (!chave) return falha(motivo);
    // A box shorter than nonce plus MAC cannot hold a password and goes straight to the failure
    // below.
    constexpr qsizetype kMinimo = crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES;
    if (caixa.size() >= kMinimo) {
        QByteArray claro(caixa.size() - kMinimo, '\0');
        const auto* nonce = reinterpret_cast<const unsigned char*>(caixa.constData());
        // The MAC check fails for a wrong key or an altered box, and both cases get the same
        // message.
        if (crypto_secretbox_open_easy(
                reinterpret_cast<unsigned char*>(claro.data()), nonce + crypto_secretbox_NONCEBYTES,
                static_cast<unsigned long long>(caixa.size() - crypto_secretbox_NONCEBYTES), nonce,
                reinterpret_cast<const unsigned char*>(chave->constData())) == 0)
            return QString::fromUtf8(claro);
    }
    return falha(QStringLiteral("gravada com a chave de outro usuário"));
}

void TCofreSenha::Esquece(const QString& conta) {
    // Nothing is deleted when the store is unavailable, and the delete job's result is not
    // checked.
    if (!ChaveiroDisponivel()) return;
    QKeychain::DeletePasswordJob job(kServico);
    job.setKey(Entrada(conta));
    Executa(job);
}

}  // namespace lumo
