#pragma once

#include <QString>
#include <QStringList>

#include "app/login/conferencia_senha.h"
#include "app/modulos/modulo_dados.h"

namespace lumo {

class TDm_Boletos;

// The user check of the login and of supervisor-only routines: loads a badge from Usuarios with
// the companies it may work for, checks its password and, for the login, fills the session
// record TSys and the user's daily control. Every failure is shown with the error dialog and
// answered with false.
class TChecaUsuario {
public:
    explicit TChecaUsuario(TDm_Boletos& dm);
    TChecaUsuario(const TChecaUsuario&) = delete;
    TChecaUsuario& operator=(const TChecaUsuario&) = delete;

    // Loads the user of the badge (its four-digit form) and, unless ChecaSupervisor, the
    // companies it is offered.
    bool ChecaUsuario(const QString& Codigo);
    // Checks the password of the user loaded by the last ChecaUsuario. Fills the supervisor
    // fields of TSys, and with GravaSysUsuario the user's fields and the daily control.
    bool ChecaSenha(const QString& Senha, const QString& Empresa);
    // The user's ContrDia row of today (the existing one, or a new one numbered after the
    // greatest), its number in TSys and in the user's Usuarios row.
    bool ControleDiario();

    // The badge as typed, read zero-filled to four characters ("12" reads "0012").
    QString UserCodigo() const;
    void SetUserCodigo(const QString& v) { FUserCodigo = v; }
    const QString& UserNome() const { return FUserNome; }
    const QString& NivelAcesso() const { return FNivelAcesso; }
    const QString& EmpCodigo() const { return FEmpCodigo; }
    const QString& RepCodigo() const { return FRepCodigo; }
    bool GravaSysUsuario() const { return FGravaSysUsuario; }
    void SetGravaSysUsuario(bool v) { FGravaSysUsuario = v; }
    bool ChecaSupervisor() const { return FChecaSupervisor; }
    void SetChecaSupervisor(bool v) { FChecaSupervisor = v; }
    // Companies offered: "code - name", and the codes in the same order.
    const QStringList& ListaEmp_Itens() const { return FListaEmp_Itens; }
    void SetListaEmp_Itens(const QStringList& v) { FListaEmp_Itens = v; }
    const QStringList& ListaEmp_Values() const { return FListaEmp_Values; }
    void SetListaEmp_Values(const QStringList& v) { FListaEmp_Values = v; }

    // Whether a level is a supervisor's ("S" or "E").
    static bool NivelSupervisor(const QString& nivel);

    // How long ControleDiario waits for the user's row while another station holds it.
    int EsperaUsuarioMs = TModuloDados::kEsperaMaximaBloqueioMs;
    TConferenciaSenha& Conferencia() { return conferencia_; }

private:
    void Limpa();
    void CarregaEmpresas();

    TDm_Boletos& dm_;
    TConferenciaSenha conferencia_;
    bool carregado_ = false;
    QString FUserCodigo;
    QString FUserNome;
    QString FUsuarioBalcao;
    QString FEmpCodigo;
    QString FRepCodigo;
    QString FUserSenha;
    QString FTipoControleDia;
    QString FNivelAcesso;
    bool FGravaSysUsuario = false;
    bool FChecaSupervisor = false;
    QStringList FListaEmp_Itens;
    QStringList FListaEmp_Values;
};

}  // namespace lumo
