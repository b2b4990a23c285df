#pragma once

#include <QString>

#include <optional>

namespace lumo {

// Where the SMTP password of a settings file is kept instead of the file itself.
//
// First choice is the desktop's key store (QtKeychain: the Windows credential manager, the
// macOS keychain, the Secret Service or KWallet); where none answers (a server, CI) the
// password is encrypted (libsodium secretbox) with a random key kept in a file only the user
// can read, and the encrypted value goes into the settings file. Either way the settings file
// holds one value that is useless on its own ("PassCofre": "chaveiro" or "cifrada:<base64>").
class TCofreSenha {
public:
    enum class Modo {
        Automatico,  // key store, else the encrypted value
        SoArquivo,   // the encrypted value only
    };

    // `arquivoChave` empty: the user's configuration folder + "LumoBoletos/confmail.chave".
    explicit TCofreSenha(Modo modo = Modo::Automatico, QString arquivoChave = {});

    // Stores the password of the settings file `conta` (its full path) and returns the value for
    // "PassCofre", or nullopt with `erro` set when it could not be stored anywhere.
    std::optional<QString> Guarda(const QString& conta, const QString& senha, QString& erro);
    // The password for a "PassCofre" value, or nullopt with `erro` set when it cannot be read
    // here (another user's key, a key store that is gone).
    std::optional<QString> Le(const QString& conta, const QString& valor, QString& erro);
    // Forgets the key store's entry (the encrypted value goes with the settings file's key).
    void Esquece(const QString& conta);

    const QString& ArquivoChave() const { return arquivoChave_; }
    static QString ArquivoChavePadrao();

    static constexpr char kValorChaveiro[] = "chaveiro";
    static constexpr char kPrefixoCifrado[] = "cifrada:";

private:
    bool ChaveiroDisponivel() const;
    std::optional<QByteArray> Chave(bool criar, QString& erro) const;

    Modo modo_;
    QString arquivoChave_;
};

}  // namespace lumo
