/*
 * Builds the Duplic selection statement as text lines plus named parameter values. The first line
 * holds the period or document condition, the open-balance conditions and the company rule. Then
 * comes one line per active filter, then the ordering. Every filter value goes into parametros;
 * the text holds only fixed column names.
 */
#include "issuing/selecao/filtro_bol.h"

namespace lumo {

TInstrucaoSelecao MontaInstrucaoSelecao(TTipoSelecao tipo, const TFiltroBol& f,
                                        const QString& codigoEmpresa, bool todasEmpresas) {
    TInstrucaoSelecao r;
    auto parametro = [&r](const char* nome, const QVariant& valor) {
        r.parametros.append({QLatin1String(nome), valor});
    };
    const QString inicio = QStringLiteral("select Duplic.* from \":N_CTAREC:Duplic\" where ");
    // A document number replaces the period and the account, portfolio, payment and document-code
    // filters; the client filter still applies.
    const bool porDocumento = !f.NumDocto.isEmpty();
    QString linha;
    if (porDocumento) {
        linha = inicio + QStringLiteral("(Duplic.\"Numero do Documento\" = :pNumDocto) and ");
        // Matched exactly after upper-casing.
        parametro("pNumDocto", f.NumDocto.toUpper());
    } else {
        linha = inicio +
                (f.OPDataEmi ? QStringLiteral("(Duplic.\"Data de Emissao\" ")
                             : QStringLiteral("(Duplic.\"Data de Vencimento\" ")) +
                QStringLiteral("between :pDataInicio and :pDataFim) and ");
        parametro("pDataInicio", f.DataInicio);
        parametro("pDataFim", f.DataFim);
    }
    // Open means a balance above 0.01 and no lot number, either null or 0.
    const QString emAberto = QStringLiteral(
        "(Duplic.\"Saldo do Documento\" > 0.01) and ((Duplic.\"Numero_do_Lote\" is null) Or "
        "(Duplic.\"Numero_do_Lote\" = 0)) and ");
    // Selecao takes titles with no sequence number (null or 0) and filters by company unless
    // todasEmpresas is set. Pendentes needs a sequence above 0 and always filters by company.
    if (tipo == TTipoSelecao::Selecao) {
        linha += emAberto + QStringLiteral(
                                "((Duplic.\"Seq_Nosso_Numero\" is null) Or "
                                "(Duplic.\"Seq_Nosso_Numero\" = 0))");
        if (!todasEmpresas) {
            linha += QStringLiteral(" and (Duplic.\"Codigo da Empresa\" = :pCodigo_da_Empresa) ");
            parametro("pCodigo_da_Empresa", codigoEmpresa);
        }
    } else {
        linha += emAberto + QStringLiteral(
                                "(Duplic.\"Seq_Nosso_Numero\" >0) and "
                                "(Duplic.\"Codigo da Empresa\" = :pCodigo_da_Empresa) ");
        parametro("pCodigo_da_Empresa", codigoEmpresa);
    }
    r.linhas.append(linha);
    if (!porDocumento) {
        if (!f.Codigo_da_Conta_Todos) {
            r.linhas.append(
                QStringLiteral(" and (Duplic.\"Codigo da Conta\" = :pCodigo_da_Conta)"));
            parametro("pCodigo_da_Conta", f.Codigo_da_Conta);
        }
        if (!f.Tipo_Carteira_Todos) {
            r.linhas.append(
                QStringLiteral(" and (Duplic.\"Tipo do Lancamento\" = :pTipo_do_Lancamento)"));
            parametro("pTipo_do_Lancamento", f.Tipo_Carteira);
        }
        if (!f.Tipo_Pagamento_Todos) {
            r.linhas.append(
                QStringLiteral(" and (Duplic.\"Tipo do Pagamento\" = :pTipo_do_Pagamento)"));
            parametro("pTipo_do_Pagamento", f.Tipo_Pagamento);
        }
        if (!f.Codigo_do_Documento_Todos) {
            r.linhas.append(
                QStringLiteral(" and (Duplic.\"Codigo do Documento\" = :pCodigo_do_Documento)"));
            parametro("pCodigo_do_Documento", f.Codigo_do_Documento);
        }
    }
    // Only the exact value ".." means every client; any other value, an empty one included, adds
    // the condition.
    if (f.Codigo_do_Destinatario != QLatin1String("..")) {
        r.linhas.append(
            QStringLiteral(" and (Duplic.\"Codigo do Destinatario\" = :pCodigo_do_Destinatario)"));
        parametro("pCodigo_do_Destinatario", f.Codigo_do_Destinatario);
    }
    r.linhas.append(
        QStringLiteral("order by Duplic.\"Data de Emissao\", Duplic.\"Tipo do "
                       "Documento\", Duplic.\"Numero do Documento\""));
    return r;
}

}  // namespace lumo
