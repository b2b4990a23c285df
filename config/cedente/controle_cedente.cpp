/*
 * Checks, saves and deletes payee records given as a property map. Valida stops at the first
 * failure and names the control to mark along with the message. Salva validates first, then either
 * inserts with a new id or updates under a record lock and a transaction. Exclui takes the lock
 * and refuses while any boleto configuration still uses the id.
 */
#include "config/cedente/controle_cedente.h"

#include "config/comum/bancos_config.h"
#include "data/db/erros.h"
#include "data/db/sessao.h"
#include "data/schema/descricao.h"
#include "engine/core/validador.h"

namespace lumo {

namespace {

struct Obrigatorio {
    const char* propriedade;
    const char* controle;
    const char* mensagem;
};

// "Salvar" checks these in this order and marks the first empty one.
constexpr Obrigatorio kObrigatorios[] = {
    {"Nome", "edtNome", "Informe o nome do cedente"},
    {"Banco", "cbBanco", "Informe o Banco"},
    {"CNPJCPF", "mskCNPJCPF", "Informe o CPF/CNPJ"},
    {"Agencia", "edtAgencia", "Informe o código da agência"},
    {"AgenciaDigito", "edtAgenciaDigito", "Informe o dígito da agência"},
    {"Conta", "edtConta", "Informe o número da conta"},
    {"ContaDigito", "edtContaDigito", "Informe o dígito da conta"},
    {"Logradouro", "edtLogradouro", "Informe o Logradouro"},
    {"Numero", "edtNumero", "Informe o número"},
    {"Bairro", "edtBairro", "Informe o Bairro"},
    {"Cidade", "edtCidade", "Informe a Cidade"},
    {"Cep", "edtCep", "Informe o Cep"},
};

// Banco is numeric, so "empty" means 0 for it. Every other property is empty when its text is.
bool Vazio(const TRegistroConfig& r, const char* propriedade) {
    const QString p = QLatin1String(propriedade);
    if (p == QLatin1String("Banco")) return InteiroDe(r, p) == 0;
    return TextoDe(r, p).isEmpty();
}

// The engine's CPF (type "F") or CNPJ (any other type) check; empty when valid.
QString ConfereDocumento(const QString& tipoPessoa, const QString& documento) {
    TLbValidador v;
    // The type is compared case-sensitively, which is why callers upper-case it. An empty type
    // validates as a CNPJ.
    v.TipoDocto = tipoPessoa == QLatin1String("F") ? docCPF : docCNPJ;
    v.Documento = documento.toStdString();
    if (v.Validar()) return {};
    return QString::fromStdString(v.MsgErro());
}

// An empty text counts as not digits.
bool SoDigitos(const QString& t) {
    for (QChar c : t)
        if (!c.isDigit()) return false;
    return !t.isEmpty();
}

}  // namespace

TControleCedente::TControleCedente(db::Sessao& sessao)
    : sessao_(sessao), tabela_(sessao, QStringLiteral("CEDENTE")) {}

TFalhaValidacao TControleCedente::Valida(const TRegistroConfig& r) const {
    for (const Obrigatorio& o : kObrigatorios)
        if (Vazio(r, o.propriedade))
            return {QLatin1String(o.controle), QString::fromUtf8(o.mensagem)};

    const int banco = InteiroDe(r, QStringLiteral("Banco"));
    const TBancoOferecido b = BancoOferecido(banco);
    if (!b.oferecido)
        return {QStringLiteral("cbBanco"),
                QStringLiteral("O banco %1 não é oferecido por esta versão").arg(banco)};
    // An empty type passes this check, and "f" passes once upper-cased.
    for (const auto& [tipo, controle] :
         {std::pair{QStringLiteral("Tipo_Pessoa"), QStringLiteral("cbTipo_Pessoa")},
          std::pair{QStringLiteral("Tipo_Pessoa_Avalista"),
                    QStringLiteral("cDBCTPPessoaAvalista")}}) {
        const QString t = TextoDe(r, tipo).toUpper();
        if (!t.isEmpty() && t != QLatin1String("F") && t != QLatin1String("J"))
            return {controle, QStringLiteral("Tipo de pessoa deve ser F ou J")};
    }
    if (const QString erro = ConfereDocumento(TextoDe(r, QStringLiteral("Tipo_Pessoa")).toUpper(),
                                              TextoDe(r, QStringLiteral("CNPJCPF")));
        !erro.isEmpty())
        return {QStringLiteral("mskCNPJCPF"), erro};
    const QString agencia = TextoDe(r, QStringLiteral("Agencia"));
    // The bank's size is an upper bound: with tamanhoAgencia 4, "123" passes, while "12345" and
    // "12a" fail.
    if (!SoDigitos(agencia) || agencia.size() > b.tamanhoAgencia)
        return {QStringLiteral("edtAgencia"),
                QStringLiteral("A agência do banco %1 tem até %2 dígitos (só números)")
                    .arg(b.nome)
                    .arg(b.tamanhoAgencia)};
    const QString conta = TextoDe(r, QStringLiteral("Conta"));
    if (!SoDigitos(conta) || conta.size() > b.tamanhoConta)
        return {QStringLiteral("edtConta"),
                QStringLiteral("A conta do banco %1 tem até %2 dígitos (só números)")
                    .arg(b.nome)
                    .arg(b.tamanhoConta)};
    // The guarantor's document is checked only when one is given.
    if (const QString avalista = TextoDe(r, QStringLiteral("CNPJCPF_Avalista"));
        !avalista.isEmpty()) {
        if (const QString erro = ConfereDocumento(
                TextoDe(r, QStringLiteral("Tipo_Pessoa_Avalista")).toUpper(), avalista);
            !erro.isEmpty())
            return {QStringLiteral("mskCNPJCPFAvalista"), QStringLiteral("Avalista: ") + erro};
    }
    // The table's own column checks run last, after every rule above passes.
    return tabela_.ConfereValores(r);
}

TFalhaValidacao TControleCedente::Salva(TRegistroConfig& r, bool novo) {
    // A TFalhaValidacao that tests true is a failure. An empty one, as returned below, means
    // success.
    if (TFalhaValidacao f = Valida(r)) return f;
    if (novo) {
        tabela_.InsereComNovoId(r);
        return {};
    }
    const int id = InteiroDe(r, QStringLiteral("Id_Cedente"));
    // A failed lock returns an empty control name, so no field is marked.
    TTravaConfig trava(tabela_, id);
    if (!trava.Travado())
        return {QString(), QStringLiteral("O cedente %1 está sendo alterado por outro usuário. "
                                          "Tabela: Cedente")
                               .arg(id)};
    db::Transacao t(sessao_);
    QStringList colunas;
    // Only properties present in r are written, which leaves other columns untouched.
    for (const DescricaoColuna& c : tabela_.Descricao().colunas)
        if (r.contains(c.propriedade)) colunas.append(c.propriedade);
    // Unless exactly one row changed, the function returns without Commit.
    if (tabela_.Atualiza(r, colunas) != 1)
        return {QString(), QStringLiteral("O registro não foi salvo")};
    t.Commit();
    return {};
}

QString TControleCedente::Exclui(int id) {
    TTravaConfig trava(tabela_, id);
    if (!trava.Travado())
        return QStringLiteral("O cedente %1 está sendo alterado por outro usuário. Tabela: Cedente")
            .arg(id);
    db::Transacao t(sessao_);
    // Usage is counted inside the same transaction, before the delete.
    const int usos =
        tabela_.Conta(QStringLiteral("ConfBol"), QStringLiteral("\"Id_Cedente\" = :p0"), {id});
    if (usos > 0)
        return QStringLiteral(
                   "O cedente %1 é usado por %2 configuração(ões) de boleto e não pode "
                   "ser excluído")
            .arg(id)
            .arg(usos);
    // Zero rows deleted means the id was not found.
    if (tabela_.Exclui(id) != 1) return QStringLiteral("O cedente %1 não existe").arg(id);
    t.Commit();
    return {};
}

}  // namespace lumo
