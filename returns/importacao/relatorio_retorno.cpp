/*
 * Turns the display set of a loaded return into the PDF listing. Each display row becomes a row of
 * the "Retorno" dataset, and a one-row "Cabecalho" dataset carries the file, bank, print time, row
 * count and total. Both datasets go to GeraPdfRelatorio with the template from Modelo, header
 * first. Money passes from the set's doubles to report decimals through a four-place text. The
 * total is summed in whole ten-thousandths, so it equals the sum of the printed values.
 */
#include "returns/importacao/relatorio_retorno.h"

#include <QDateTime>

#include "app/relatorios.h"
#include "data/cds/client_data_set.h"
#include "report/dataset.h"

namespace lumo::retorno {

namespace {

// Money goes to the page exactly: the display set keeps four places at most.
report::Decimal Decimal(double valor) {
    // Formatting to exactly four places before parsing drops the double's binary tail: 12.5
    // becomes "12.5000", and 0.1 becomes "0.1000" rather than a longer expansion.
    return report::Decimal::parse(QString::number(valor, 'f', 4));
}

}  // namespace

QString TRelatorioRetorno::Modelo() {
    return ModeloRelatorio(QStringLiteral("Retorno.lrt"));
}

void TRelatorioRetorno::GeraPdf(TClientDataSet& exibicao, const QString& arquivo,
                                const QString& banco, const QString& destino) {
    using report::Field;
    using report::FieldType;
    report::Dataset linhas(QStringLiteral("Retorno"), {{"Empresa", FieldType::Text},
                                                       {"Tipo", FieldType::Text},
                                                       {"Numero", FieldType::Text},
                                                       {"NossoNumero", FieldType::Text},
                                                       {"Valor", FieldType::Decimal},
                                                       {"Data", FieldType::Date},
                                                       {"Sacado", FieldType::Text},
                                                       {"Ocorrencia", FieldType::Text},
                                                       {"Operacao", FieldType::Text}});
    // Sum of the printed row values in ten-thousandths, kept as an integer so nothing drifts:
    // 10.10 and 0.20 add as 101000 + 2000 = 103000, printed as 10.3000.
    std::int64_t total = 0;
    for (int i = 0; i < exibicao.RecordCount(); ++i) {
        // Record numbers start at 1, so loop row i is record i + 1.
        exibicao.SetRecNo(i + 1);
        const int r = linhas.append();
        auto texto = [&](const char* campo) {
            return exibicao.FieldByName(QLatin1String(campo)).AsString();
        };
        linhas.set(r, "Empresa", texto("Codigo_da_Empresa"));
        linhas.set(r, "Tipo", texto("TpDocto"));
        linhas.set(r, "Numero", texto("Numero_Ordem"));
        linhas.set(r, "NossoNumero", texto("Numero_Banco"));
        const report::Decimal valor =
            Decimal(exibicao.FieldByName(QStringLiteral("Valor")).AsFloat());
        linhas.set(r, "Valor", valor);
        total += valor.tenThousandths;
        const QDate data = exibicao.FieldByName(QStringLiteral("Data")).AsDate();
        // A row without a valid date leaves the field unset instead of writing an invalid date.
        if (data.isValid()) linhas.set(r, "Data", data);
        linhas.set(r, "Sacado", texto("Sacado"));
        linhas.set(r, "Ocorrencia", texto("Ocorrencia"));
        linhas.set(r, "Operacao", texto("Operacao"));
    }
    report::Dataset cabecalho(QStringLiteral("Cabecalho"), {{"Arquivo", FieldType::Text},
                                                            {"Banco", FieldType::Text},
                                                            {"Emissao", FieldType::Date},
                                                            {"Quantidade", FieldType::Integer},
                                                            {"Total", FieldType::Decimal}});
    const int c = cabecalho.append();
    cabecalho.set(c, "Arquivo", arquivo);
    cabecalho.set(c, "Banco", banco);
    cabecalho.set(c, "Emissao", QDateTime::currentDateTime());
    cabecalho.set(c, "Quantidade", exibicao.RecordCount());
    cabecalho.set(c, "Total", report::Decimal{total});
    report::DatasetList dados;
    dados.add(std::move(cabecalho));
    dados.add(std::move(linhas));
    GeraPdfRelatorio(Modelo(), dados, QStringLiteral("Retorno"), destino);
}

}  // namespace lumo::retorno
