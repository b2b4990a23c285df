/*
 * Checks the record classes built from the table descriptions. It covers property names derived
 * from column names, property lists and types, and creation by class name. It also covers
 * conversions when properties are read and written by name, plus the Decimal4 and TDateTime
 * helpers those classes use. One test walks every described table and compares its class's
 * properties with its columns. Writes by name reach the same field as the typed accessors, and a
 * value that does not fit its property throws ErroModelo without changing the field. Currency
 * values keep exactly four decimal places, and dates are day counts in which 0.0 means no date.
 */
#include "data/modelos/modelos.h"

#include <gtest/gtest.h>

#include "data/schema/descricao.h"
#include "data/utilitarios/normaliza_nome.h"

namespace lumo {
namespace {

TEST(NormalizaNome, TrocaBrancosBarraEHifenERetiraPonto) {
    // Each blank, slash and hyphen becomes one underscore, and underscores are not collapsed, so
    // "p/ Caixa" yields "p__Caixa". Dots are dropped, so "Nr. Doc." yields "Nr_Doc".
    const std::pair<const char*, const char*> casos[] = {
        {"Numero do Lancamento", "Numero_do_Lancamento"},
        {"CC Cheques Emitidos/NApre", "CC_Cheques_Emitidos_NApre"},
        {"Cheque Pre-Datado", "Cheque_Pre_Datado"},
        {"Valor Cheque Pre_Datado", "Valor_Cheque_Pre_Datado"},
        {"Codigo Plano_Conta", "Codigo_Plano_Conta"},
        {"CC Cheques p/ Caixa", "CC_Cheques_p__Caixa"},
        {"Nr. Doc.", "Nr_Doc"},
    };
    for (const auto& [entrada, saida] : casos)
        EXPECT_EQ(NormalizaNome(QString::fromUtf8(entrada)), QLatin1String(saida)) << entrada;
}

TEST(Modelos, PropriedadesNaOrdemDasColunasSemAsColunasSemPropriedade) {
    TREC_DUPLIC d;
    const auto& props = d.PropList();
    // Columns without a property, such as Tem_Rateio, are left out of the list, and the remaining
    // properties follow column order.
    ASSERT_EQ(props.size(), 61u);
    EXPECT_EQ(props.front().nome, "Numero_do_Lancamento");
    // nome is the normalized property name, while campo keeps the column's original name with its
    // blanks.
    EXPECT_EQ(props.front().campo.Name, "Numero do Lancamento");
    EXPECT_EQ(props.front().campo.Titulo, "Numero do Lancamento");
    EXPECT_FALSE(props.front().campo.Chave);
    EXPECT_EQ(props.back().nome, "Dt_Ultima_Anotacao");
    EXPECT_EQ(d.FindProp(QStringLiteral("Tem_Rateio")), nullptr);

    struct Caso {
        const char* prop;
        const char* tipo;
    };
    for (const Caso& c :
         {Caso{"Numero_do_Lancamento", "STRING"}, Caso{"Observacoes", "STRING"},
          Caso{"Data_de_Vencimento", "TDATETIME"}, Caso{"Valor_do_Documento", "CURRENCY"},
          Caso{"Multa", "CURRENCY"}, Caso{"Seq_Nosso_Numero", "CURRENCY"},
          Caso{"NDias_Taxa_de_Juros", "INTEGER"}})
        EXPECT_EQ(d.PropType(QLatin1String(c.prop)), QLatin1String(c.tipo)) << c.prop;
}

TEST(Modelos, CadaTabelaDescritaTemAsPropriedadesDaSuaDescricao) {
    for (const DescricaoTabela& t : TabelasDescritas()) {
        for (const DescricaoColuna& c : t.colunas)
            EXPECT_EQ(c.propriedade, NormalizaNome(c.nome));
        // Tables described without a class have no object to create.
        if (t.classe.isEmpty()) continue;
        auto objeto = RegistroClasses::CriaObjeto(t.classe);
        QStringList esperadas;
        for (const DescricaoColuna& c : t.colunas)
            if (c.temPropriedade) esperadas.append(c.propriedade);
        // Property names must equal the described columns that have temPropriedade set, in column
        // order.
        EXPECT_EQ(objeto->PropNames(), esperadas) << t.classe.toStdString();
    }
}

TEST(Modelos, CriadoPeloNomeComTudoVazio) {
    auto o = RegistroClasses::CriaObjeto(QStringLiteral("TREC_CONFBOL"));
    ASSERT_EQ(o->ClassName(), "TREC_CONFBOL");
    // A new object has every property empty for its type. A date reads as 0.0 through the typed
    // getter and as a null QVariant by name.
    for (const InfoPropriedade& p : o->PropList()) {
        const QVariant v = o->GetPropValue(p.nome);
        switch (p.tipo) {
            case TipoPropriedade::String:
                EXPECT_TRUE(v.toString().isEmpty()) << p.nome.toStdString();
                break;
            case TipoPropriedade::DateTime:
                EXPECT_EQ(o->GetDateProp(p.nome), 0.0);
                EXPECT_TRUE(v.isNull());
                break;
            case TipoPropriedade::Currency:
                EXPECT_TRUE(o->GetCurrProp(p.nome).EhZero());
                break;
            case TipoPropriedade::Integer:
                EXPECT_EQ(o->GetOrdProp(p.nome), 0);
                break;
        }
    }
    // Catalogued tables without a described layout still have their (empty) class.
    EXPECT_TRUE(RegistroClasses::CriaObjeto(QStringLiteral("TVEN_PEDIDOC"))->PropList().empty());
}

TEST(Modelos, ClasseDesconhecidaOuSemClasseLancaErroDoRegistro) {
    // The list holds several names and the empty string. Each one must give nullptr from GetClass
    // and throw from CriaObjeto with its name in the message.
    for (const char* nome : {"TREC_NADA", "TVEN_STRUCT", "TREC_DUPRAT", ""}) {
        EXPECT_EQ(RegistroClasses::GetClass(QLatin1String(nome)), nullptr);
        try {
            RegistroClasses::CriaObjeto(QLatin1String(nome));
            // Reached only if CriaObjeto returned normally, which fails the test.
            FAIL() << nome;
        } catch (const ErroClasseNaoEncontrada& e) {
            EXPECT_EQ(e.Mensagem(),
                      QStringLiteral("Classe %1 não encontrada").arg(QLatin1String(nome)));
        }
    }
}

TEST(Modelos, LeituraEEscritaPorNomeETipadasVeemOMesmoCampo) {
    TREC_DUPLIC d;
    // Lookup by name ignores case: the lowercase name reaches the same field that the typed getter
    // reads.
    d.SetPropValue(QStringLiteral("numero_do_lancamento"), QStringLiteral("000123"));
    EXPECT_EQ(d.Numero_do_Lancamento(), "000123");
    // Text with a comma as decimal separator is accepted: 1234,56 equals 12345600 ten-thousandths.
    d.SetPropValue(QStringLiteral("Valor_do_Documento"), QStringLiteral("1234,56"));
    EXPECT_EQ(d.Valor_do_Documento(), Decimal4::DeDezMilesimos(12345600));
    // The double sum is 0.30000000000000004, but the property keeps four places, so it reads back
    // as 0.3.
    d.SetPropValue(QStringLiteral("Saldo_do_Documento"), 0.1 + 0.2);
    EXPECT_EQ(d.Saldo_do_Documento().ToString(), "0.3");
    d.SetPropValue(QStringLiteral("Data_de_Vencimento"), QDate(2024, 1, 31));
    // Dates are stored as day counts from 30 December 1899, so 31 January 2024 is 45322.0. Reading
    // the property by name converts the count back to the same QDate.
    EXPECT_EQ(d.Data_de_Vencimento(), 45322.0);
    EXPECT_EQ(d.GetPropValue(QStringLiteral("Data_de_Vencimento")).toDateTime().date(),
              QDate(2024, 1, 31));
    d.SetNDias_Taxa_de_Juros(30);
    EXPECT_EQ(d.GetOrdProp(QStringLiteral("NDias_Taxa_de_Juros")), 30);
    // An empty QVariant clears the date to 0.0, the value that means no date.
    d.SetPropValue(QStringLiteral("Data_de_Vencimento"), QVariant());
    EXPECT_EQ(d.Data_de_Vencimento(), 0.0);
}

TEST(Modelos, ValorQueNaoCabeNaPropriedadeLancaErroENaoAltera) {
    TREC_DUPLIC d;
    d.SetNDias_Taxa_de_Juros(7);
    // Text and fractional values are refused for an integer property, and the earlier 7 is kept.
    EXPECT_THROW(d.SetPropValue(QStringLiteral("NDias_Taxa_de_Juros"), QStringLiteral("abc")),
                 ErroModelo);
    EXPECT_THROW(d.SetPropValue(QStringLiteral("NDias_Taxa_de_Juros"), 1.5), ErroModelo);
    EXPECT_EQ(d.NDias_Taxa_de_Juros(), 7);
    // Five decimal places do not fit a currency that keeps four.
    EXPECT_THROW(d.SetPropValue(QStringLiteral("Valor_do_Documento"), QStringLiteral("1.23456")),
                 ErroModelo);
    // 31 February is not a valid date, so the text is refused.
    EXPECT_THROW(d.SetPropValue(QStringLiteral("Data_de_Vencimento"), QStringLiteral("31/02/2024")),
                 ErroModelo);
    // A typed getter of the wrong type throws instead of converting the value.
    EXPECT_THROW(d.GetStrProp(QStringLiteral("Valor_do_Documento")), ErroModelo);
    try {
        d.GetPropValue(QStringLiteral("Tem_Rateio"));
        FAIL();
    } catch (const ErroModelo& e) {
        EXPECT_EQ(e.Mensagem(), "Propriedade Tem_Rateio não encontrada em TREC_DUPLIC");
    }
}

TEST(Decimal4, TextoEDoubleExatosComQuatroCasas) {
    // -0,0001 is one ten-thousandth below zero, the smallest negative step.
    EXPECT_EQ(Decimal4::DeTexto(QStringLiteral("-0,0001")).DezMilesimos(), -1);
    // Whole values print with no decimal point or trailing zeros.
    EXPECT_EQ(Decimal4::DeTexto(QStringLiteral("12")).ToString(), "12");
    // The double nearest 2.675 lies just below it, yet the conversion gives 2.675 at four places.
    // The next line shows the midpoint -1.00005 coming out as -1.0001.
    EXPECT_EQ(Decimal4::DeDouble(2.675).ToString(), "2.675");
    EXPECT_EQ(Decimal4::DeDouble(-1.00005).ToString(), "-1.0001");
    // Exponent notation and a lone sign are not accepted and throw std::invalid_argument.
    EXPECT_THROW(Decimal4::DeTexto(QStringLiteral("1e3")), std::invalid_argument);
    EXPECT_THROW(Decimal4::DeTexto(QStringLiteral("-")), std::invalid_argument);
}

TEST(TDateTime, DiaZeroEh30DeDezembroDe1899EZeroEhSemData) {
    // 31 December 1899 is day 1, which places day zero on 30 December 1899.
    EXPECT_EQ(DataParaTDateTime(QDate(1899, 12, 31)), 1.0);
    // 0.0 converts to an invalid QDate, and an invalid QDate converts back to 0.0.
    EXPECT_FALSE(TDateTimeParaData(0.0).isValid());
    // The fraction is the time of day, so .5 is noon.
    EXPECT_EQ(TDateTimeParaDataHora(45322.5), QDateTime(QDate(2024, 1, 31), QTime(12, 0)));
    EXPECT_EQ(DataParaTDateTime(QDate()), 0.0);
}

}  // namespace
}  // namespace lumo
