/*
 * Applies the rules of the slip-configuration (CONFBOL) screen and stores its rows through a
 * TTabelaConfig. Valida checks the bank, then the fields that bank requires, then the values, then
 * whether the engine offers the bank and the chosen layout, then the counters, and last the
 * beneficiary reference. Salva inserts under a fresh id, or updates under the row's record lock,
 * writing the counters only when they were changed on screen. Exclui deletes only a row that no
 * remittance batch or issued title refers to by its account and entry type.
 */
#include "config/confbol/controle_conf_bol.h"

#include <vector>

#include "config/comum/bancos_config.h"
#include "data/db/erros.h"
#include "data/db/sessao.h"
#include "data/schema/descricao.h"

namespace lumo {

namespace {

// A required property, the control the window marks when it is missing, and the message shown.
struct Obrigatorio {
    const char* propriedade;
    const char* controle;
    const char* mensagem;
};

const Obrigatorio kCedente{"Id_Cedente", "cbCedente", "Informe o Cedente"};
const Obrigatorio kConta{"Codigo_da_Conta", "cbConta", "Informe a Conta"};
const Obrigatorio kTipo{"Tipo_do_Lancamento", "cbTipo", "Informe o Tipo"};
const Obrigatorio kSigla{"Sigla_da_Especie", "edtEspecieSigla", "Informe a Sigla da Espécie"};
const Obrigatorio kCarteira{"Carteira", "edtCarteira", "Informe a Carteira"};
const Obrigatorio kEspecie{"Codigo_da_Especie", "edtCodigoSigla", "Informe o código da Espécie"};
const Obrigatorio kConvenio{"Convenio", "edtConvenio", "Informe o Convênio"};
const Obrigatorio kNossoNum{"Proximo_Nosso_Numero", "edtNossoNum", "Informe o próximo nosso nº"};
const Obrigatorio kModalidade{"Modalidade", "edtModalidade", "Informe a Modalidade"};
const Obrigatorio kCodCedente{"Codigo_do_Cedente", "edtCodCedente", "Informe o Código de Cedente"};
// This entry shares the property and control of kConvenio and differs only in its message.
const Obrigatorio kConvenioCliente{"Convenio", "edtConvenio",
                                   "Informe o Código de Cliente no Banco (Convênio)"};

// The fields each bank value requires, in the order they are checked; other banks require none.
std::vector<const Obrigatorio*> Obrigatorios(int banco) {
    switch (banco) {
        case 1:
            return {&kCedente, &kConta,    &kTipo,     &kSigla,     &kCarteira,
                    &kEspecie, &kConvenio, &kNossoNum, &kModalidade};
        case 2:
        case 3:
        case 4:
        case 5:
        case 6:
        case 18:
            return {&kCedente,  &kConta,    &kTipo,    &kSigla,
                    &kCarteira, &kNossoNum, &kEspecie, &kCodCedente};
        case 13:
            return {&kCedente,  &kConta,   &kTipo,       &kSigla,          &kCarteira,
                    &kNossoNum, &kEspecie, &kCodCedente, &kConvenioCliente};
        default:
            return {};
    }
}

// Id_Cedente counts as empty when it is 0 or not a number; any other property counts as empty when
// its trimmed text is empty.
bool Vazio(const TRegistroConfig& r, const char* propriedade) {
    const QString p = QLatin1String(propriedade);
    const QVariant v = r.value(p);
    if (v.isNull() || !v.isValid()) return true;
    if (p == QLatin1String("Id_Cedente")) return InteiroDe(r, p) == 0;
    return v.toString().trimmed().isEmpty();
}

TFalhaValidacao Falha(const Obrigatorio& o) {
    return {QLatin1String(o.controle), QString::fromUtf8(o.mensagem)};
}

}  // namespace

// The order matters: Valida maps the first entry to edtNossoNum and the second to edtNumRemessa.
const QStringList& TControleConfBol::Contadores() {
    static const QStringList kContadores{QStringLiteral("Proximo_Nosso_Numero"),
                                         QStringLiteral("Proximo_Numero_Remessa")};
    return kContadores;
}

// Local_Arq_Retorno is kept as typed rather than upper-cased, since its case may matter to
// whatever later reads it.
TControleConfBol::TControleConfBol(db::Sessao& sessao)
    : sessao_(sessao),
      tabela_(sessao, QStringLiteral("CONFBOL"), {QStringLiteral("Local_Arq_Retorno")}) {}

// `cedentesNovos` lists beneficiary ids that count as existing without a lookup, as the import
// does for the beneficiaries in its file.
TFalhaValidacao TControleConfBol::Valida(const TRegistroConfig& r,
                                         const QSet<int>& cedentesNovos) const {
    const int banco = InteiroDe(r, QStringLiteral("Banco"));
    if (banco == 0) return {QStringLiteral("cbBanco"), QStringLiteral("Informe o Banco")};
    for (const Obrigatorio* o : Obrigatorios(banco))
        if (Vazio(r, o->propriedade)) return Falha(*o);
    if (TFalhaValidacao f = tabela_.ConfereValores(r)) return f;

    const TBancoOferecido b = BancoOferecido(banco);
    if (!b.oferecido)
        return {QStringLiteral("cbBanco"),
                QStringLiteral("O banco %1 não é oferecido por esta versão").arg(banco)};
    // 0 or nothing is what older rows hold: CNAB 400, as slip issuing reads it.
    const int valorLayout = InteiroDe(r, QStringLiteral("Layout"));
    // A layout of 0, as in a row without one, is checked below as CNAB 400. For example, a layout
    // of 0 on a bank without cnab400 fails the second check with "CNAB400".
    if (valorLayout != 0 && valorLayout != 400 && valorLayout != 240)
        return {QStringLiteral("cxDBRadioGroup1"),
                QStringLiteral("Layout do arquivo deve ser 400 (CNAB400) ou 240 (CNAB240)")};
    if ((valorLayout == 240 && !b.cnab240) || (valorLayout != 240 && !b.cnab400))
        return {QStringLiteral("cxDBRadioGroup1"),
                QStringLiteral("O banco %1 não tem o leiaute CNAB%2 nesta versão")
                    .arg(b.nome)
                    .arg(valorLayout == 240 ? 240 : 400)};
    // A counter is checked only when it is present and not blank: "0" and "-3" fail, while a
    // missing value passes.
    for (const QString& contador : Contadores())
        if (!r.value(contador).isNull() && r.contains(contador) &&
            !TextoDe(r, contador).isEmpty() && InteiroDe(r, contador) < 1)
            return {contador == Contadores().first() ? QStringLiteral("edtNossoNum")
                                                     : QStringLiteral("edtNumRemessa"),
                    QStringLiteral("%1 deve ser maior que zero").arg(contador)};
    // The lookup reaches the database only when the id is nonzero and is not one of the new ones.
    if (const int cedente = InteiroDe(r, QStringLiteral("Id_Cedente"));
        cedente != 0 && !cedentesNovos.contains(cedente) &&
        tabela_.Conta(QStringLiteral("CEDENTE"), QStringLiteral("\"Id_Cedente\" = :p0"),
                      {cedente}) == 0)
        return {QStringLiteral("cbCedente"),
                QStringLiteral("Cedente %1 não cadastrado").arg(cedente)};
    return {};
}

TFalhaValidacao TControleConfBol::Salva(TRegistroConfig& r, bool novo,
                                        const TRegistroConfig* carregado) {
    // Salva calls Valida with only the record.
    if (TFalhaValidacao f = Valida(r)) return f;
    // A new row gets CNAB 400 when no layout is set, and it always starts remittances at 1,
    // whatever the record held.
    if (novo) {
        if (InteiroDe(r, QStringLiteral("Layout")) == 0) r.insert(QStringLiteral("Layout"), 400);
        r.insert(QStringLiteral("Proximo_Numero_Remessa"), 1);
        tabela_.InsereComNovoId(r);
        return {};
    }
    const int id = InteiroDe(r, QStringLiteral("Id_Confbol"));
    // The same lock a remittance holds while it draws the counters.
    TTravaConfig trava(tabela_, id);
    if (!trava.Travado())
        return {QString(),
                QStringLiteral("A configuração da conta %1, carteira %2 está sendo utilizada por "
                               "outro usuário. Tabela: ConfBol")
                    .arg(TextoDe(r, QStringLiteral("Codigo_da_Conta")),
                         TextoDe(r, QStringLiteral("Tipo_do_Lancamento")))};
    // Counters are written only when the record loaded on screen is given and differs: loaded 15
    // with 15 on screen is skipped, and 20 on screen is written. Otherwise the stored counter
    // stays, including any advance a remittance made meanwhile.
    QStringList colunas;
    for (const DescricaoColuna& c : tabela_.Descricao().colunas) {
        if (!r.contains(c.propriedade)) continue;
        if (Contadores().contains(c.propriedade) &&
            (!carregado || InteiroDe(*carregado, c.propriedade) == InteiroDe(r, c.propriedade)))
            continue;
        colunas.append(c.propriedade);
    }
    db::Transacao t(sessao_);
    // A count other than one row leaves the transaction uncommitted and reports that nothing was
    // saved.
    if (tabela_.Atualiza(r, colunas) != 1)
        return {QString(), QStringLiteral("O registro não foi salvo")};
    t.Commit();
    return {};
}

QString TControleConfBol::Exclui(int id) {
    // The lock is taken before the lookup, so another station that holds the row is reported even
    // when the row no longer exists.
    TTravaConfig trava(tabela_, id);
    if (!trava.Travado())
        return QStringLiteral(
                   "A configuração %1 está sendo utilizada por outro usuário. Tabela: "
                   "ConfBol")
            .arg(id);
    db::Transacao t(sessao_);
    const std::optional<TRegistroConfig> r = tabela_.Busca(id);
    if (!r) return QStringLiteral("A configuração %1 não existe").arg(id);
    const QString conta = TextoDe(*r, QStringLiteral("Codigo_da_Conta"));
    const QString tipo = TextoDe(*r, QStringLiteral("Tipo_do_Lancamento"));
    const QString daConta =
        QStringLiteral("\"Codigo da Conta\" = :p0 and \"Tipo do Lancamento\" = :p1");
    if (const int lotes = tabela_.Conta(QStringLiteral("AltBolC"), daConta, {conta, tipo}))
        return QStringLiteral(
                   "A configuração da conta %1, tipo %2 é usada por %3 lote(s) de "
                   "remessa e não pode ser excluída")
            .arg(conta, tipo)
            .arg(lotes);
    // Only titles with a lot number or a bank document count, so titles that never reached the
    // bank do not block the deletion.
    if (const int titulos =
            tabela_.Conta(QStringLiteral("Duplic"),
                          daConta + QStringLiteral(" and (\"Numero_do_Lote\" is not null or "
                                                   "\"Documento no Banco\" is not null)"),
                          {conta, tipo}))
        return QStringLiteral(
                   "A configuração da conta %1, tipo %2 é usada por %3 título(s) com "
                   "nosso número ou em remessa e não pode ser excluída")
            .arg(conta, tipo)
            .arg(titulos);
    tabela_.Exclui(id);
    t.Commit();
    return {};
}

}  // namespace lumo
