#pragma once

#include <QString>

namespace lumo {

// The session record: who is logged in, for which company, on which workstation. One per
// process, empty at start; the start-up fills the suite folder, the login the user, company,
// supervisor, workstation and daily-control fields, the main window the installation code.
struct TRegistroSys {
    QString Codigo_da_Empresa;
    QString Codigo_do_Usuario;  // the user's four-digit badge
    QString Codigo_do_Vendedor;
    QString Nivel_Usuario;
    QString Nome_Usuario;
    QString Tipo_ContrDia;
    QString Numero_Controle_Dia;
    bool IsSupervisor = false;
    QString Diretorio;
    QString Estacao;
    QString Chapa_Supervisor;
    QString Nome_Supervisor;
    QString Nivel_Supervisor;
    QString Codigo_do_Cliente;  // installation code, from SysTable
    QString Login;              // the operating-system user name
    int NConexao = 0;           // connection number of the access log, 1 to 99

    // Back to the empty record (tests, and a new login in the same process).
    void Limpa() { *this = TRegistroSys{}; }
};

// Windows and data modules read and write it as `TSys.Campo`, as the rest of the suite does.
extern TRegistroSys TSys;

// The company's receivables parameters, copied as text from its row of P_Duplic at login and
// read by the posting routines for the rest of the session.
struct TParametrosDuplic {
    QString Codigo_Empresa;
    QString Utiliza_Juros_Devido;
    QString Utiliza_Comissao;
    QString Utiliza_Num_Carregamento;
    QString Utiliza_Formas_Receber;
    QString Historico_Default;
    QString Plano_Conta_AVista;
    QString Plano_Conta_APrazo;
    QString Impressao_Recibo;
    QString Comissao_Juros_Descto;
    QString Cta_Baixa_Igual_Lancto;
    QString Codigo_Conta_Caixa;
    QString Plano_Conta_DCC;
    QString Bloqueia_Anotacao;
    QString Bloqueia_Altera_Baixa;
    QString Saldo_Gera_Novo_Lancament;
    QString Plano_Conta_Debito;
    QString Plano_Conta_Credito;
    QString Plano_Conta_GCredito;

    void Limpa() { *this = TParametrosDuplic{}; }
};

extern TParametrosDuplic ParametrosDuplic;

}  // namespace lumo
