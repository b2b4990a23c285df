/*
 * slipData builds the three datasets and calls addTitulo once per slip. addTitulo computes each
 * code through barcode and mod11Barcode, and its digitable line through digitableLine and mod10,
 * so every rendered barcode has a known expected value. run starts a tool and returns its output;
 * rasterise and decodeI25 use it to turn PDF pages into PNG files with pdftoppm and to read the
 * bars back with zbarimg. ensureGuiApp must run before any rendering so Qt has an application
 * object.
 */
#pragma once

// Datasets shaped like the slip print data (Banco, Cedente, Titulo), filled with valid bank-slip
// codes computed here, plus helpers to run poppler and zbar on rendered files.

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QStringList>

#include "report/dataset.h"

namespace lumo::report::testing {

using FT = FieldType;

// A Qt application for fonts, painters and the preview window; created once, offscreen.
inline void ensureGuiApp() {
    // A second call, or a binary that already created an application, keeps the existing instance.
    if (QCoreApplication::instance()) return;
    // The platform must be set before QApplication is constructed; setting it afterwards has no
    // effect.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // QApplication keeps references to argc and argv, so they are static to outlive this function.
    static int argc = 1;
    static char name[] = "lumo_report_tests";
    static char* argv[] = {name, nullptr};
    // Never destroyed: at process exit Qt's own globals are gone before a static would die.
    new QApplication(argc, argv);
}

// Weights 2 to 9 repeat from the rightmost digit leftward. For "12" the sum is 2·2 + 1·3 = 7, so
// the digit is 11 − 7 = 4. Results of 10 or 11 become 1, so the returned digit is always 1 to 9.
inline int mod11Barcode(const QString& digits43) {
    int sum = 0, weight = 2;
    for (qsizetype i = digits43.size() - 1; i >= 0; --i) {
        sum += digits43[i].digitValue() * weight;
        weight = weight == 9 ? 2 : weight + 1;
    }
    const int dv = 11 - sum % 11;
    return (dv == 0 || dv == 10 || dv == 11) ? 1 : dv;
}

// Weights alternate 2, 1 from the right, and two-digit products add their digits. For "9", 9·2 =
// 18 counts as 1 + 8 = 9, so the digit is 10 − 9 = 1. The outer % 10 turns a sum that is already a
// multiple of ten into 0 rather than 10.
inline int mod10(const QString& digits) {
    int sum = 0, weight = 2;
    for (qsizetype i = digits.size() - 1; i >= 0; --i) {
        int p = digits[i].digitValue() * weight;
        sum += p / 10 + p % 10;
        weight = weight == 2 ? 1 : 2;
    }
    return (10 - sum % 10) % 10;
}

// 44-digit slip barcode: bank, currency 9, check digit, due factor, amount in cents, free field.
inline QString barcode(const QString& bank, int factor, qint64 cents, const QString& freeField) {
    // A three-digit bank, four-digit factor, ten-digit amount and 25-digit free field make a
    // 43-digit body. rightJustified pads but never truncates, so a factor above 9999 or an amount
    // above ten digits would make the body longer.
    const QString body = bank + u'9' + QString::number(factor).rightJustified(4, u'0') +
                         QString::number(cents).rightJustified(10, u'0') + freeField;
    // The check digit is inserted at position 4, after bank and currency, which gives the 44-digit
    // code.
    return body.left(4) + QString::number(mod11Barcode(body)) + body.mid(4);
}

// The first field takes bank, currency and the first five free-field digits; the second and third
// take code positions 24–33 and 34–43. Each field gains a mod-10 digit and a dot after its fifth
// character. The line ends with the general check digit from position 4, then the factor and
// amount from positions 5–18.
inline QString digitableLine(const QString& code) {
    const QString f1 = code.left(4) + code.mid(19, 5);
    const QString f2 = code.mid(24, 10);
    const QString f3 = code.mid(34, 10);
    auto field = [](const QString& f, int cut) {
        const QString withDv = f + QString::number(mod10(f));
        return withDv.left(cut) + u'.' + withDv.mid(cut);
    };
    return field(f1, 5) + u' ' + field(f2, 5) + u' ' + field(f3, 5) + u' ' + code.mid(4, 1) + u' ' +
           code.mid(5, 14);
}

inline Dataset bancoDataset() {
    Dataset d(QStringLiteral("Banco"), {{"Numero", FT::Text},
                                        {"Digito", FT::Text},
                                        {"Nome", FT::Text},
                                        {"DirLogo", FT::Text},
                                        {"OrientacoesBanco", FT::Text}});
    // Only one row is added; DirLogo is declared but left unset.
    const int r = d.append();
    d.set(r, "Numero", "001");
    d.set(r, "Digito", "9");
    d.set(r, "Nome", "BANCO EXEMPLO");
    d.set(r, "OrientacoesBanco",
          "Pague pelo aplicativo ou internet banking lendo o código de barras.\r\n");
    return d;
}

inline Dataset cedenteDataset() {
    std::vector<Field> f;
    for (const char* n : {"Nome", "CodigoCedente", "CodigoTransmissao", "Agencia", "AgenciaDigito",
                          "Conta", "ContaDigito", "Modalidade", "Convenio", "CNPJCPF", "Logradouro",
                          "NumeroRes", "Complemento", "Bairro", "Cidade", "UF", "CEP", "Telefone"})
        f.push_back({QString::fromLatin1(n), FT::Text});
    f.push_back({"ResponEmissao", FT::Integer});
    f.push_back({"TipoInscricao", FT::Integer});
    // Only the name, tax id and address fields get values; codes, agency and account stay unset.
    Dataset d(QStringLiteral("Cedente"), f);
    const int r = d.append();
    d.set(r, "Nome", "COMÉRCIO DE PEÇAS AÇORIANA LTDA");
    d.set(r, "CNPJCPF", "12.345.678/0001-95");
    d.set(r, "Logradouro", "RUA DAS ACÁCIAS");
    d.set(r, "NumeroRes", "150");
    d.set(r, "Complemento", "SALA 2");
    d.set(r, "Bairro", "CENTRO");
    d.set(r, "Cidade", "SÃO JOSÉ");
    d.set(r, "UF", "SC");
    d.set(r, "CEP", "88101000");
    d.set(r, "TipoInscricao", 1);
    return d;
}

// Declares the schema only; rows come from addTitulo.
inline Dataset tituloDataset() {
    std::vector<Field> f;
    for (const char* n : {"NossoNum",
                          "CodCedente",
                          "CodBarras",
                          "LinhaDigitavel",
                          "TipoDoc",
                          "NumeroDocumento",
                          "EspecieDoc",
                          "EspecieMod",
                          "NossoNumero",
                          "Carteira",
                          "LocalPagamento",
                          "Mensagem",
                          "Instrucao1",
                          "Instrucao2",
                          "TextoLivre",
                          "Asbace",
                          "OcorrenciaDescricao",
                          "Sacado_NomeSacado",
                          "Sacado_CNPJCPF",
                          "Sacado_Logradouro",
                          "Sacado_Complemento",
                          "Sacado_Numero",
                          "Sacado_Bairro",
                          "Sacado_Cidade",
                          "Sacado_UF",
                          "Sacado_CEP",
                          "Sacado_Avalista",
                          "Sacado_Avalista_CNPJCPF",
                          "Sacado_Fone"})
        f.push_back({QString::fromLatin1(n), FT::Text});
    for (const char* n : {"Vencimento", "DataDocumento", "DataProcessamento", "DataMoraJuros",
                          "DataDesconto", "DataAbatimento", "DataProtesto", "DataCredito"})
        f.push_back({QString::fromLatin1(n), FT::Date});
    for (const char* n : {"TotalParcelas", "Parcela", "Aceite", "OcorrenciaOriginal"})
        f.push_back({QString::fromLatin1(n), FT::Integer});
    for (const char* n : {"ValorDocumento", "ValorMoraJuros", "ValorDesconto", "ValorAbatimento",
                          "ValorOutrasDespesas", "ValorRecebido", "ValorIOF",
                          "ValorDespesaCobranca", "ValorOutrosCreditos"})
        f.push_back({QString::fromLatin1(n), FT::Decimal});
    f.push_back({"PercentualMulta", FT::Float});
    return Dataset(QStringLiteral("Titulo"), f);
}

// Appends a title; the code is built from the amount and the index so every slip differs.
inline QString addTitulo(Dataset& t, int index, qint64 cents, const QString& mensagem = {}) {
    // Each index moves the due date one week later.
    const QDate due = QDate(2024, 3, 10).addDays(index * 7);
    // The factor counts days from the base date in the code. "% 9000 + 1000" keeps a non-negative
    // count inside 1000–9999, so it always fills exactly four digits.
    const int factor = static_cast<int>(QDate(1997, 10, 7).daysTo(due)) % 9000 + 1000;
    // For index 0 this is "00000000020240000", and right(11) below takes "00020240000".
    const QString nosso = QString::number(20240000 + index).rightJustified(17, u'0');
    // The free field is 6 + 11 + 8 = 25 digits, so the body reaches 43 digits. Because the index
    // enters through the nosso number, two slips with equal amounts still get different codes.
    const QString code = barcode("001", factor, cents, "000000" + nosso.right(11) + "00000017");
    const int r = t.append();
    t.set(r, "CodBarras", code);
    t.set(r, "LinhaDigitavel", digitableLine(code));
    t.set(r, "NossoNum", nosso);
    t.set(r, "CodCedente", "1234-5 / 00012345-6");
    t.set(r, "TipoDoc", "CNPJ: ");
    t.set(r, "NumeroDocumento", QStringLiteral("%1/1").arg(1000 + index));
    t.set(r, "EspecieDoc", "DM");
    t.set(r, "Carteira", "17");
    t.set(r, "LocalPagamento", "PAGÁVEL EM QUALQUER BANCO ATÉ O VENCIMENTO");
    t.set(r, "Mensagem",
          mensagem.isEmpty() ? QStringLiteral("Após o vencimento cobrar multa de 2,00%\r\n"
                                              "Juros de mora de R$ 0,33 ao dia\r\n")
                             : mensagem);
    t.set(r, "Sacado_NomeSacado", QStringLiteral("CLIENTE NÚMERO %1 DE SOUZA").arg(index));
    t.set(r, "Sacado_CNPJCPF", "123.456.789-09");
    t.set(r, "Sacado_Logradouro", "AVENIDA BRASIL");
    t.set(r, "Sacado_Numero", "1000");
    t.set(r, "Sacado_Bairro", "JARDIM AMÉRICA");
    t.set(r, "Sacado_Cidade", "CURITIBA");
    t.set(r, "Sacado_UF", "PR");
    t.set(r, "Sacado_CEP", "80000000");
    t.set(r, "Vencimento", due);
    t.set(r, "DataDocumento", QDate(2024, 2, 1));
    t.set(r, "DataProcessamento", QDate(2024, 2, 2));
    t.set(r, "Aceite", 1);
    // Decimal holds ten-thousandths, so multiplying cents by 100 converts them: 123456 cents
    // becomes 12345600, that is 1234,56.
    t.set(r, "ValorDocumento", Decimal{cents * 100});
    t.set(r, "ValorDesconto", Decimal{0});
    return code;
}

inline DatasetList slipData(int titles, QStringList* codes = nullptr) {
    DatasetList data;
    data.add(bancoDataset());
    data.add(cedenteDataset());
    Dataset& t = data.add(tituloDataset());
    for (int i = 0; i < titles; ++i) {
        // Amounts step by 100003 cents per slip: slip 2 gets 323462 cents, printed as 3.234,62,
        // which the HTML test looks for.
        const QString code = addTitulo(t, i, 123456 + i * 100003);
        if (codes) codes->append(code);
    }
    return data;
}

inline QString defaultTemplatePath() {
    // The LUMO_SOURCE_DIR macro makes the path independent of the test's working directory.
    return QStringLiteral(LUMO_SOURCE_DIR "/resources/Boletos/Padrao.lrt");
}

inline bool haveTool(const char* tool) {
    // Looks only in the executable search path.
    return !QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty();
}

// Runs a tool and returns its standard output; empty on failure.
inline QString run(const QString& tool, const QStringList& args, int* exitCode = nullptr) {
    // Standard error is not collected, so on failure the caller gets whatever reached standard
    // output, often nothing.
    QProcess p;
    p.start(tool, args);
    // Waits up to 120 seconds, long enough for large rasterisations, so a hung tool cannot stall
    // the suite without limit.
    p.waitForFinished(120000);
    if (exitCode) *exitCode = p.exitCode();
    return QString::fromUtf8(p.readAllStandardOutput());
}

// Rasterises every page of a PDF to PNG files (prefix-N.png) and returns their paths.
inline QStringList rasterise(const QString& pdf, const QString& prefix, int dpi = 300) {
    // Grey PNG output is enough for zbar and for the ink counter; pdftoppm names each page
    // prefix-N.png.
    run("pdftoppm", {"-r", QString::number(dpi), "-gray", "-png", pdf, prefix});
    QFileInfo info(prefix);
    QStringList out;
    // Any file already matching prefix-*.png is returned too. QDir::Name ordering yields page
    // order because pdftoppm pads page numbers to equal width.
    for (const QString& f :
         QDir(info.absolutePath()).entryList({info.fileName() + "-*.png"}, QDir::Files, QDir::Name))
        out << info.absoluteDir().filePath(f);
    return out;
}

// Decodes the Interleaved 2 of 5 codes of images, in page order.
inline QStringList decodeI25(const QStringList& images) {
    QStringList codes;
    for (const QString& img : images) {
        // -Sdisable turns every symbology off before -Si25.enable turns Interleaved 2 of 5 back
        // on, so other patterns on the page cannot add stray codes. --raw prints only the data,
        // one code per line.
        const QString out =
            run("zbarimg", QStringList{"--quiet", "--raw", "-Sdisable", "-Si25.enable", img});
        for (const QString& l : out.split('\n', Qt::SkipEmptyParts))
            codes << l.trimmed();
    }
    return codes;
}

}  // namespace lumo::report::testing
