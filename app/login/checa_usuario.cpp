/*
 * Loads a badge's user row, checks that it may use the routine asked for, checks its password
 * through TConferenciaSenha and, for a login, fills TSys and today's ContrDia row. ChecaUsuario
 * must run before ChecaSenha, because it sets the user's fields and carregado_, and ChecaSenha
 * reads them to choose which stored digest to pass on. ChecaSenha then fills the TSys fields that
 * ControleDiario reads. Each public step turns a refusal or a database error into the error dialog
 * and a false answer, so no exception leaves them.
 */
#include "app/login/checa_usuario.h"

#include <QDate>
#include <QDateTime>
#include <QTime>

#include <exception>
#include <stdexcept>

#include "app/mensagens_lumo.h"
#include "app/modulos/dm_boletos.h"
#include "app/shell.h"
#include "app/utilitarios/dados.h"
#include "app/utilitarios/formularios.h"
#include "data/db/erros.h"
#include "data/db/query.h"
#include "data/utilitarios/formata_campo.h"
#include "data/utilitarios/sys.h"

namespace lumo {

namespace {

// A refusal with its message for the user.
class Recusa : public std::runtime_error {
public:
    // The message is carried as UTF-8 in what(). MostraErro hands it to MensagemDoErro, as it does
    // with every other error.
    explicit Recusa(const QString& mensagem) : std::runtime_error(mensagem.toStdString()) {}
};

const QString kCadastro = QStringLiteral("N_CADASTRO");

void MostraErro(const std::exception& e) {
    const QString mensagem = MensagemDoErro(e);
    // When MensagemDoErro gives back an empty message, no dialog is shown, but the caller still
    // answers false.
    if (!mensagem.isEmpty()) TMensagens::MSG_Erro(mensagem);
}

}  // namespace

TChecaUsuario::TChecaUsuario(TDm_Boletos& dm) : dm_(dm), conferencia_(dm.Sessao()) {}

bool TChecaUsuario::NivelSupervisor(const QString& nivel) {
    return nivel == QLatin1String("S") || nivel == QLatin1String("E");
}

QString TChecaUsuario::UserCodigo() const {
    return FormataCampo(FUserCodigo, 4, QStringLiteral("N"));
}

void TChecaUsuario::Limpa() {
    carregado_ = false;
    FUserNome.clear();
    FUsuarioBalcao.clear();
    FEmpCodigo.clear();
    FRepCodigo.clear();
    FUserSenha.clear();
    FTipoControleDia.clear();
    FNivelAcesso.clear();
}

bool TChecaUsuario::ChecaUsuario(const QString& Codigo) {
    // The code is kept as typed. UserCodigo zero-fills it on each read, so the query and TSys both
    // see the four-character form.
    FUserCodigo = Codigo;
    // A refused badge must not leave its user behind for the next password check.
    Limpa();
    try {
        db::Consulta q(dm_.Sessao(), kCadastro);
        q.Add(QStringLiteral(
            "Select Usuarios.\"Chapa\", Usuarios.\"Nome\", Usuarios.\"Nivel de Acesso\", "
            "Usuarios.\"Cod_Empresa\", Usuarios.\"Codigo_Representante\", "
            "Usuarios.\"Usuario_Balcao\", Usuarios.\"Tipo_Controle_Dia\", Usuarios.\"Senha\" "
            "From \":N_Cadastro:Usuarios\" Usuarios Where (Usuarios.\"Chapa\"=:chapa)"));
        q.ParamByName(QStringLiteral("chapa")).SetValue(UserCodigo());
        q.Open();
        // A badge with no row and a refused level both go to the catch below, which clears
        // whatever was read so far.
        if (q.IsEmpty()) throw Recusa(QStringLiteral("Usuário não cadastrado no sistema !"));
        // Every column is trimmed, so trailing blanks cannot reach comparisons such as the "S"
        // test below or the digest comparison in Confere.
        auto texto = [&q](const char* coluna) {
            return q.FieldByName(QString::fromUtf8(coluna)).AsString().trimmed();
        };
        FUserNome = texto("Nome");
        FNivelAcesso = texto("Nivel de Acesso");
        FEmpCodigo = texto("Cod_Empresa");
        FRepCodigo = texto("Codigo_Representante");
        FUsuarioBalcao = texto("Usuario_Balcao");
        FTipoControleDia = texto("Tipo_Controle_Dia");
        FUserSenha = texto("Senha");
        const bool supervisor = NivelSupervisor(FNivelAcesso);
        // A supervisor-only check needs level S or E and loads no companies. The login also
        // accepts a counter user (Usuario_Balcao "S") and loads the companies that user may pick.
        if (FChecaSupervisor) {
            if (!supervisor)
                throw Recusa(QStringLiteral("Usuário não autorizado para essa rotina !"));
        } else {
            if (FUsuarioBalcao != QLatin1String("S") && !supervisor)
                throw Recusa(QStringLiteral("Usuário não autorizado no \"Venda Balcão\" !"));
            CarregaEmpresas();
        }
        // This is set only after every check has passed. ChecaSenha passes the stored digest only
        // while it holds.
        carregado_ = true;
        return true;
    } catch (const std::exception& e) {
        // The fields are cleared again because a throw can come after some were filled, e.g. a
        // rights refusal after the name was read.
        Limpa();
        MostraErro(e);
    }
    return false;
}

void TChecaUsuario::CarregaEmpresas() {
    db::Consulta q(dm_.Sessao(), kCadastro);
    q.Add(QStringLiteral(
        "select Empresas.\"Codigo da Empresa\", Empresas.\"Razao Social Empresa\" from "
        "\":N_CADASTRO:Empresas\" Empresas "));
    // Supervisors and users with no company of their own see every company, and everyone else sees
    // only their own. E.g. level "U" with company "03" gets only the row of 03.
    const bool filtra = !FEmpCodigo.isEmpty() && !NivelSupervisor(FNivelAcesso);
    if (filtra) {
        q.Add(QStringLiteral("where (Empresas.\"Codigo da Empresa\"=:empresa)"));
        q.ParamByName(QStringLiteral("empresa")).SetValue(FEmpCodigo);
    }
    q.Open();
    // The lists are cleared only after the query has opened, so a query that fails leaves the
    // previous lists in place.
    FListaEmp_Itens.clear();
    FListaEmp_Values.clear();
    for (; !q.Eof(); q.Next()) {
        // Columns are read by position, code first and name second, in the order the select lists
        // them.
        const QString codigo = q.Fields().at(0).AsString().trimmed();
        FListaEmp_Itens.append(codigo + QStringLiteral(" - ") +
                               q.Fields().at(1).AsString().trimmed());
        FListaEmp_Values.append(codigo);
    }
}

bool TChecaUsuario::ChecaSenha(const QString& Senha, const QString& Empresa) {
    try {
        // With no user loaded, nullopt makes Confere treat the badge as unknown. A successful
        // ChecaUsuario is therefore needed first.
        const std::optional<QString> digesto =
            carregado_ ? std::optional<QString>(FUserSenha) : std::nullopt;
        if (!conferencia_.Confere(UserCodigo(), Senha, digesto))
            throw Recusa(QStringLiteral("Senha Inválida"));
        // The supervisor fields are set on every success, including supervisor-only checks that
        // leave the user's session fields alone.
        TSys.Chapa_Supervisor = UserCodigo();
        TSys.Nome_Supervisor = FUserNome;
        TSys.Nivel_Supervisor = FNivelAcesso;
        if (!FGravaSysUsuario) return true;
        TSys.Codigo_da_Empresa = Empresa;
        TSys.Codigo_do_Usuario = UserCodigo();
        TSys.Nivel_Usuario = FNivelAcesso;
        TSys.Nome_Usuario = FUserNome;
        TSys.Tipo_ContrDia = FTipoControleDia.toUpper();
        TSys.Estacao = NomeComputador();
        // Only the first character of the level is tested here.
        TSys.IsSupervisor = !FNivelAcesso.isEmpty() && (FNivelAcesso.front() == QLatin1Char('E') ||
                                                        FNivelAcesso.front() == QLatin1Char('S'));
        TSys.Codigo_do_Vendedor = FRepCodigo;
        // This runs last because it reads Codigo_do_Usuario and Nome_Usuario, which are set just
        // above. If it returns false, TSys stays filled.
        return ControleDiario();
    } catch (const std::exception& e) {
        MostraErro(e);
    }
    return false;
}

bool TChecaUsuario::ControleDiario() {
    try {
        db::Sessao& sessao = dm_.Sessao();
        const QDate hoje = QDate::currentDate();
        // The user's row first: a row another station holds leaves nothing written.
        db::Tabela& usuarios = dm_.Usuarios;
        if (!usuarios.Active()) usuarios.Open();
        // Closes Usuarios on every way out, whether by return or by throw. A failing Close is
        // swallowed so the destructor never throws while another exception is unwinding.
        struct Fecha {
            db::Tabela& t;
            ~Fecha() {
                try {
                    t.Close();
                } catch (const std::exception&) {
                }
            }
        } fecha{usuarios};
        // Puts the user's row in edit, waiting up to EsperaUsuarioMs while another station holds
        // it. If this fails, nothing has been written yet.
        if (!dm_.EditaQuandoLivre(usuarios, QStringLiteral("Chapa"), {TSys.Codigo_do_Usuario},
                                  EsperaUsuarioMs))
            throw Recusa(QStringLiteral("O cadastro do usuário %1 está em uso em outra estação e "
                                        "não pôde ser atualizado.\r\nTente entrar novamente em "
                                        "instantes.")
                             .arg(TSys.Codigo_do_Usuario));
        db::Consulta q(sessao, kCadastro);
        q.Add(QStringLiteral(
            "select ContrDia.\"Chapa\", ContrDia.\"Numero_Controle_Dia\" from "
            "\":N_Cadastro:ContrDia\" ContrDia where (ContrDia.\"Chapa\"=:chapa) and "
            "(ContrDia.\"Data\"=:data)"));
        q.ParamByName(QStringLiteral("chapa")).SetValue(TSys.Codigo_do_Usuario);
        q.ParamByName(QStringLiteral("data")).SetValue(hoje);
        q.Open();
        // A row whose Chapa is empty counts as no row, and a new number is made.
        if (!q.IsEmpty() && !q.Fields().at(0).AsString().trimmed().isEmpty()) {
            TSys.Numero_Controle_Dia =
                q.FieldByName(QStringLiteral("Numero_Controle_Dia")).AsString().trimmed();
        } else {
            const QString maximo = TDados::GetMax(tdCADASTRO, QStringLiteral("ContrDia"),
                                                  QStringLiteral("Numero_Controle_Dia"), sessao);
            if (maximo.isEmpty()) return false;  // GetMax has shown why
            // The number is zero-filled to six characters, e.g. "42" becomes "000042".
            const QString numero = FormataCampo(maximo, 6, QStringLiteral("N"));
            const QTime agora = QTime::currentTime();
            // Records who created the row and when, including seconds, while the Hora column keeps
            // only hours and minutes.
            const QString observacao =
                QStringLiteral("Criar: ") + TSys.Codigo_do_Usuario + QLatin1Char(' ') +
                hoje.toString(QStringLiteral("dd.MM.yyyy")) + QLatin1Char(' ') +
                agora.toString(QStringLiteral("hh:mm:ss")) + QStringLiteral("  ;");
            const bool gravou = TDados::SetComando(
                tdCADASTRO,
                QStringLiteral(
                    "Insert into ContrDia(\"Numero_Controle_Dia\", \"Chapa\", \"Nome\", "
                    "\"Data\", \"Hora\", \"Situacao_Controle_Dia\", \"Observacao\") "
                    "Values(:numero, :chapa, :nome, :data, :hora, :situacao, :observacao)"),
                {{QStringLiteral("numero"), numero},
                 {QStringLiteral("chapa"), TSys.Codigo_do_Usuario},
                 {QStringLiteral("nome"), TSys.Nome_Usuario.left(30)},
                 {QStringLiteral("data"), hoje},
                 {QStringLiteral("hora"), agora.toString(QStringLiteral("hh:mm"))},
                 {QStringLiteral("situacao"), QStringLiteral("L")},
                 {QStringLiteral("observacao"), observacao}},
                sessao);
            if (!gravou) return false;  // SetComando has shown why
            TSys.Numero_Controle_Dia = numero;
        }

        // The user's row gets the number, whether reused or just made, and today as its last run.
        usuarios.FieldByName(QStringLiteral("Numero_Controle_Dia"))
            .SetAsString(TSys.Numero_Controle_Dia);
        usuarios.FieldByName(QStringLiteral("Data_Ultima_Execucao")).SetValue(hoje);
        // If LockRecord fails, Cancel drops the edited values, so Fecha closes the table with
        // nothing pending.
        if (!dm_.LockRecord(usuarios, tnSalvar, false)) {
            usuarios.Cancel();
            throw Recusa(QStringLiteral("Não foi possível gravar o controle diário no cadastro do "
                                        "usuário %1.")
                             .arg(TSys.Codigo_do_Usuario));
        }
        return true;
    } catch (const std::exception& e) {
        MostraErro(e);
    }
    return false;
}

}  // namespace lumo
