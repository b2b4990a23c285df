/*
 * Reads each lookup table in full once and keeps it in hash maps keyed by the column the posting
 * searches by, so later lookups need no statement. Each map keeps the first row for a repeated
 * key. The slip configurations use a two-part key built here and again in the header's ConfBol.
 * Any miss returns one shared empty row instead of failing.
 */
#include "returns/comum/cadastros_retorno.h"

namespace lumo::retorno {

namespace {

// Every row of a table by one column (the first row wins for a repeated value).
QHash<QString, Registro> PorColuna(const AcessoBanco& banco, const QString& alias,
                                   const QString& tabela, const QString& coluna) {
    // Rows with an empty key value are skipped, so an empty code can never be looked up.
    QHash<QString, Registro> mapa;
    for (const Registro& r : banco.Todos(alias, tabela, {})) {
        const QString chave = r.Texto(coluna);
        // The contains check keeps the first row the select returned; a later row with the same
        // value is dropped.
        if (!chave.isEmpty() && !mapa.contains(chave)) mapa.insert(chave, r);
    }
    return mapa;
}

}  // namespace

TCadastrosRetorno::TCadastrosRetorno(const AcessoBanco& banco) {
    const QString COR = QStringLiteral("N_CTACOR"), CAD = QStringLiteral("N_CADASTRO"),
                  REC = QStringLiteral("N_CTAREC");
    contas_ = PorColuna(banco, COR, QStringLiteral("CONTA"), QStringLiteral("Codigo da Conta"));
    // The account table is read a second time so accounts can be found by number as well as by
    // code; each map holds its own copies of the rows.
    contasPorNumero_ =
        PorColuna(banco, COR, QStringLiteral("CONTA"), QStringLiteral("Numero da Conta"));
    plContas_ =
        PorColuna(banco, COR, QStringLiteral("PLCONTAS"), QStringLiteral("Codigo Plano_Conta"));
    cCustos_ = PorColuna(banco, COR, QStringLiteral("CCUSTO"), QStringLiteral("Codigo CCusto"));
    empresas_ =
        PorColuna(banco, CAD, QStringLiteral("EMPRESAS"), QStringLiteral("Codigo da Empresa"));
    tpOperac_ =
        PorColuna(banco, CAD, QStringLiteral("TPOPERAC"), QStringLiteral("Tipo de Operacao"));
    tpDoctos_ =
        PorColuna(banco, CAD, QStringLiteral("TPDOCTOS"), QStringLiteral("Codigo do Documento"));
    tpLanc_ = PorColuna(banco, CAD, QStringLiteral("TPLANC"), QStringLiteral("Tipo de Lancamento"));
    pDuplic_ = PorColuna(banco, REC, QStringLiteral("P_DUPLIC"), QStringLiteral("Codigo_Empresa"));
    pCxBco_ = PorColuna(banco, COR, QStringLiteral("P_CXBCO"), QStringLiteral("Codigo_Empresa"));
    for (const Registro& r : banco.Todos(REC, QStringLiteral("CONFBOL"), {})) {
        // The key joins code and type with a control character, so code "1" with type "23" cannot
        // collide with code "12" with type "3". Unlike PorColuna, rows with empty parts are kept.
        const QString chave = r.Texto(QStringLiteral("Codigo da Conta")) + QLatin1Char('\x1f') +
                              r.Texto(QStringLiteral("Tipo do Lancamento"));
        if (!confBol_.contains(chave)) confBol_.insert(chave, r);
    }
}

const Registro& TCadastrosRetorno::Acha(const QHash<QString, Registro>& mapa,
                                        const QString& chave) {
    // A static row gives every miss a reference that stays valid after the call; its Vazio() is
    // true.
    static const Registro vazio;
    auto it = mapa.constFind(chave);
    return it == mapa.constEnd() ? vazio : *it;
}

}  // namespace lumo::retorno
