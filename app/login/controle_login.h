#pragma once

#include <QString>
#include <QStringList>

#include "app/login/checa_usuario.h"

namespace lumo {

class TDm_Boletos;

// What the login dialog shows: the fields, and the company combo's items, values and
// selected line (-1: none).
struct TTelaLogin {
    QString UsuCodigo;
    QString Usuario;
    QString EmpresaCodigo;
    QStringList EmpresasItens;
    QStringList EmpresasValues;
    int EmpresaIndice = -1;
};

// The rules of the login dialog, without the dialog: what it shows when it opens, when the badge
// is left and when a company is picked, and what OK does. TfrmLogin only copies TTelaLogin to
// its controls and back.
class TControleLogin {
public:
    explicit TControleLogin(TDm_Boletos& dm);

    enum class TResultado { Aceito, FocoSenha, Fica };

    // The last login remembered in Balcao.ini, with its user's companies when still valid.
    void Inicia(TTelaLogin& tela);
    // The badge was left: true when it names a user allowed here (name, four-digit badge and
    // companies filled in); false after the error dialog, with name and badge emptied.
    bool SaiDoUsuario(TTelaLogin& tela);
    // A company line was picked.
    void EmpresaEscolhida(TTelaLogin& tela, int indice);
    // OK: company, receivables parameters, password, daily control; on success the login is
    // remembered. Every attempt ends by writing the session's access-log row (once a login
    // has succeeded in this process: before that the row has no badge to be keyed by).
    TResultado Confirma(const TTelaLogin& tela, const QString& senha);

    TChecaUsuario& Checa() { return checa_; }
    // The folder of Balcao.ini; empty (the default) is the application folder.
    QString DiretorioIni;

    static constexpr const char* kSecao = "ULTIMO_LOGIN";

private:
    QString LeIni(const char* chave) const;
    bool GravaIni(const char* chave, const QString& valor) const;
    bool CarregaParametrosDaEmpresa(const QString& empresa);
    void CompletaSessao();
    void PreencheEmpresas(TTelaLogin& tela) const;

    TDm_Boletos& dm_;
    TChecaUsuario checa_;
};

}  // namespace lumo
