/*
 * Builds the stored-batch listing. DSQry0 lays out the report dataset from the kCampos table. For
 * each requested batch it reads the AltBolC header, gets the item entry numbers from
 * LancamentosDoLote and the receivables through MontaConsultaReceber, and writes one row per
 * receivable. Each field finds its result column by normalised, case-insensitive name: header
 * columns may fill only the first kDoCabecalho fields, and receivable columns then overwrite them
 * except for the names SoDoLote keeps for the batch. GeraPdf adds a one-row "Cabecalho" dataset
 * with the emission time, the row count and the exact sum of Valor_do_Documento, and passes both
 * datasets and the template from Modelo to GeraPdfRelatorio.
 */
#include "issuing/manutencao/relatorio_remessas.h"

#include <QDateTime>
#include <QHash>

#include "app/relatorios.h"
#include "data/db/query.h"
#include "data/utilitarios/normaliza_nome.h"
#include "issuing/manutencao/manutencao_remessa.h"

namespace lumo {

namespace {

using report::FieldType;

// Alias every statement here runs under; the header SQL also uses it as the table prefix
// ":N_CTAREC:".
const QString kRec = QStringLiteral("N_CTAREC");

// The fields of "DSQry0", in order; the first kDoCabecalho are filled from the batch header.
const struct {
    const char* nome;
    FieldType tipo;
} kCampos[] = {
    {"Numero_do_Lote", FieldType::Integer},
    {"Codigo_da_Empresa", FieldType::Text},
    {"Nome_Fantasia_Empresa", FieldType::Text},
    {"Data_da_Operacao", FieldType::Date},
    {"Codigo_da_Conta", FieldType::Text},
    {"Tipo_da_Conta", FieldType::Text},
    {"Descricao_da_Conta", FieldType::Text},
    {"Tipo_do_Lancamento", FieldType::Text},
    {"Descricao_do_Lancamento", FieldType::Text},
    {"Multa", FieldType::Decimal},
    {"Taxa_de_Juros", FieldType::Decimal},
    {"Valor_de_Juros", FieldType::Decimal},
    {"Tipo_Taxa_de_Juros", FieldType::Text},
    {"NDias_Taxa_de_Juros", FieldType::Integer},
    {"Valor_Total", FieldType::Decimal},
    {"Despesas", FieldType::Decimal},
    {"Valor_da_Operacao", FieldType::Decimal},
    {"Numero_do_Lancamento", FieldType::Text},
    {"Documento_no_Banco", FieldType::Text},
    {"Codigo_Usuario", FieldType::Text},
    {"Data_Inclusao", FieldType::Date},
    {"Hora_Inclusao", FieldType::Text},
    {"Numero_Controle_Dia", FieldType::Text},
    {"Codigo_Plano_Conta", FieldType::Text},
    {"Descricao_Plano_Conta", FieldType::Text},
    {"Codigo_CCusto", FieldType::Text},
    {"Descricao_CCusto", FieldType::Text},
    {"Codigo_Empresa_Avalista", FieldType::Text},
    {"Razao_Social_Avalista", FieldType::Text},
    {"Codigo_do_Documento", FieldType::Text},
    {"Tipo_do_Documento", FieldType::Text},
    {"Serie_do_Documento", FieldType::Text},
    {"Numero_do_Documento", FieldType::Text},
    {"Tipo", FieldType::Text},
    {"Codigo_do_Destinatario", FieldType::Text},
    {"Nome_Fantasia_EmitDest", FieldType::Text},
    {"Data_de_Emissao", FieldType::Date},
    {"Data_de_Vencimento", FieldType::Date},
    {"Data_a_Receber", FieldType::Date},
    {"Valor_do_Documento", FieldType::Decimal},
    {"Saldo_do_Documento", FieldType::Decimal},
    {"Valor_do_Desconto", FieldType::Decimal},
    {"Data_Limite_Desconto", FieldType::Date},
    {"Tipo_do_Pagamento", FieldType::Text},
    {"Descricao_Tipo_Pagamento", FieldType::Text},
    {"Codigo_do_Representante", FieldType::Text},
    {"Nome_Fantasia_Represent", FieldType::Text},
    {"Observacoes", FieldType::Text},
    {"Situacao", FieldType::Text},
    {"Numero_Lancamento_Cheque", FieldType::Integer},
    {"Razao_Social", FieldType::Text},
    {"Valor_da_Comissao", FieldType::Decimal},
    {"Saldo_da_Comissao", FieldType::Decimal},
    {"Data_de_Entrada", FieldType::Date},
    {"Pag_1", FieldType::Text},
    {"Pag_2", FieldType::Text},
    {"Pag_3", FieldType::Text},
    {"Codigo_do_Cobrador", FieldType::Text},
    {"Descricao_do_Cobrador", FieldType::Text},
    {"Sistema_Gerador", FieldType::Text},
    {"Tipo_Docto_Gerador", FieldType::Text},
    {"Numero_Docto_Gerador", FieldType::Text},
    {"Sequencia_Gerador", FieldType::Text},
    {"Documento_Referente", FieldType::Text},
    {"Numero_Carregamento_Orig", FieldType::Text},
    {"Numero_Carregamento_Cheq", FieldType::Text},
    {"Seq_Nosso_Numero", FieldType::Integer},
};
// Must stay in step with kCampos: counting from the top, field 29 is Razao_Social_Avalista. A
// field inserted before it without raising this number pushes the last header field out of reach
// of the header's value.
constexpr int kDoCabecalho = 29;  // Numero_do_Lote .. Razao_Social_Avalista

// What the batch says even where the receivable has a column of the same name (the receivable
// also carries "Numero_do_Lote").
bool SoDoLote(const QString& campo) {
    // Compared case-insensitively, as Colunas pairs names. A field listed here is written only
    // from the header, so the receivable's column of the same name (its own Numero_do_Lote, for
    // one) never replaces it.
    static const QStringList lote{
        "Numero_do_Lote", "Data_da_Operacao",  "Tipo_da_Conta",           "Valor_Total",
        "Despesas",       "Valor_da_Operacao", "Codigo_Empresa_Avalista", "Razao_Social_Avalista"};
    return lote.contains(campo, Qt::CaseInsensitive);
}

// Converts one column to a report value of the field's declared type. A null column or an invalid
// date gives an empty value, and text is trimmed. Example: a float 12.5 for a Decimal field is
// parsed from "12.5000".
report::Value Valor(const db::Campo& c, FieldType tipo) {
    if (c.IsNull()) return {};
    switch (tipo) {
        case FieldType::Integer:
            return static_cast<std::int64_t>(c.AsLargeInt());
        case FieldType::Decimal:
            // Money goes to the page exactly: columns keep four places at most.
            return report::Decimal::parse(QString::number(c.AsFloat(), 'f', 4));
        case FieldType::Date: {
            const QDate d = c.AsDate();
            return d.isValid() ? report::Value(d) : report::Value();
        }
        default:
            return c.AsString().trimmed();
    }
}

// Column index of each dataset field in a result (by the normalised column name), -1 if none.
QVector<int> Colunas(const db::Consulta& q, const report::Dataset& ds) {
    // When two columns normalise to the same lowercase name, the later one wins because insert
    // replaces the earlier entry.
    QHash<QString, int> porNome;
    for (int i = 0; i < q.FieldCount(); ++i)
        porNome.insert(NormalizaNome(q.Fields()[i].FieldName()).toLower(), i);
    QVector<int> r;
    for (const report::Field& f : ds.fields())
        r.append(porNome.value(f.name.toLower(), -1));
    return r;
}

}  // namespace

report::Dataset TRelatorioRemessas::DSQry0(db::Sessao& sessao, const QList<int>& lotes) {
    std::vector<report::Field> campos;
    for (const auto& c : kCampos)
        campos.push_back({QLatin1String(c.nome), c.tipo});
    report::Dataset ds(QStringLiteral("DSQry0"), std::move(campos));
    const int total = static_cast<int>(ds.fields().size());
    for (const int lote : lotes) {
        // The header is queried per batch; a batch number with no header row, or with no items, is
        // skipped without adding any row.
        db::Consulta cab(sessao, kRec);
        cab.Add(
            QStringLiteral("select AltBolC.* from \":N_CTAREC:AltBolC\" where "
                           "AltBolC.\"Numero do Lote\" = :pLote"));
        cab.ParamByName(QStringLiteral("pLote")).SetAsInteger(lote);
        cab.Open();
        if (cab.Eof()) continue;
        const QStringList lancamentos = LancamentosDoLote(sessao, lote);
        if (lancamentos.isEmpty()) continue;
        db::Consulta rec(sessao, kRec);
        MontaConsultaReceber(rec, lancamentos);
        rec.Open();
        // The maps are built from each batch's own results, so a field absent from a result maps
        // to -1 and is simply left unset.
        const QVector<int> doCabecalho = Colunas(cab, ds);
        const QVector<int> doReceber = Colunas(rec, ds);
        for (; !rec.Eof(); rec.Next()) {
            const int r = ds.append();
            for (int f = 0; f < total; ++f) {
                const FieldType tipo = ds.fields()[f].type;
                // The order of the two writes matters. The header value goes in first, so for a
                // shared field not in SoDoLote the receivable's value replaces it, while a field
                // the receivable lacks keeps the header's.
                if (f < kDoCabecalho && doCabecalho[f] >= 0)
                    ds.set(r, f, Valor(cab.Fields()[doCabecalho[f]], tipo));
                if (doReceber[f] >= 0 && !SoDoLote(ds.fields()[f].name))
                    ds.set(r, f, Valor(rec.Fields()[doReceber[f]], tipo));
            }
        }
    }
    return ds;
}

QString TRelatorioRemessas::Modelo() {
    return ModeloRelatorio(QStringLiteral("Remessas.lrt"));
}

void TRelatorioRemessas::GeraPdf(db::Sessao& sessao, const QList<int>& lotes,
                                 const QString& destino) {
    report::Dataset linhas = DSQry0(sessao, lotes);
    // The sum adds each decimal's ten-thousandths as integers, so it stays exact. Example: 10.5
    // and 0.25 give 105000 + 2500 = 107500, which is 10.75. A row whose value holds no decimal
    // adds nothing.
    const int valor = linhas.fieldIndex(QStringLiteral("Valor_do_Documento"));
    std::int64_t total = 0;
    for (int r = 0; r < linhas.recordCount(); ++r)
        if (const report::Decimal* d = linhas.value(r, valor).decimal()) total += d->tenThousandths;
    report::Dataset cabecalho(QStringLiteral("Cabecalho"), {{"Emissao", FieldType::Date},
                                                            {"Quantidade", FieldType::Integer},
                                                            {"Total", FieldType::Decimal}});
    const int c = cabecalho.append();
    cabecalho.set(c, "Emissao", QDateTime::currentDateTime());
    cabecalho.set(c, "Quantidade", linhas.recordCount());
    cabecalho.set(c, "Total", report::Decimal{total});
    report::DatasetList dados;
    dados.add(std::move(linhas));
    dados.add(std::move(cabecalho));
    GeraPdfRelatorio(Modelo(), dados, QStringLiteral("Remessas"), destino);
}

}  // namespace lumo
