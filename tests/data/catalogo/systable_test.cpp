/*
 * Pins the table catalogue: each directory's alias and four-character prefix, each table's bare
 * name and enum spelling, the grouping of table values by prefix, which tables have no model
 * class, and the errors for values outside the enumerations. The tests read only through the
 * lookup functions, so they check both the data and the bounds checks around it.
 */
#include "data/catalogo/systable.h"

#include <gtest/gtest.h>

#include <QSet>

namespace lumo {
namespace {

// Prefixes such as "AOP_" for N_CARTAOP or "IPI_" for N_ICMS_IPI cannot be derived from the alias,
// so each pair is listed by hand.
TEST(Catalogo, AliasEPrefixoDeCadaDiretorio) {
    struct Caso {
        TDiretorios d;
        const char* alias;
        const char* prefixo;
    };
    // The prefixes that are not the alias cut short are the ones worth pinning.
    for (const Caso& c :
         {Caso{tdCADASTRO, "N_CADASTRO", "CAD_"}, Caso{tdCARTAOP, "N_CARTAOP", "AOP_"},
          Caso{tdCONSIGNA, "N_CONSIGNA", "SIG_"}, Caso{tdOS, "N_OS", "OSE_"},
          Caso{tdCTAREC, "N_CTAREC", "REC_"}, Caso{tdICMS_IPI, "N_ICMS_IPI", "IPI_"},
          Caso{tdVENDAS, "N_VENDAS", "VEN_"}}) {
        EXPECT_EQ(GetNomeAlias(c.d), QLatin1String(c.alias));
        EXPECT_EQ(GetPrefixo(c.d), QLatin1String(c.prefixo));
    }
    // Every directory's prefix must be four characters ending in '_'. Collecting them in a set
    // proves that no two directories share one.
    QSet<QString> prefixos;
    for (int i = 0; i < QuantidadeDiretorios; ++i) {
        const QString p = GetPrefixo(static_cast<TDiretorios>(i));
        EXPECT_EQ(p.size(), 4);
        EXPECT_TRUE(p.endsWith(QLatin1Char('_')));
        prefixos.insert(p);
    }
    EXPECT_EQ(prefixos.size(), QuantidadeDiretorios);
}

// Several aliases each own a TOOLS table, and the bare name drops the prefix, so all four report
// "TOOLS". EXCLUSAO and its misspelled sibling are separate entries.
TEST(Catalogo, NomeDaTabelaSemPrefixoMesmoQuandoSeRepeteEntreAliases) {
    EXPECT_EQ(GetNomeTabela(ttbREC_DUPLIC), "DUPLIC");
    EXPECT_EQ(GetNomeTabela(ttbCAD_CIDADES), "CIDADES");
    for (TTabelas t : {ttbVEN_TOOLS, ttbPAG_TOOLS, ttbCAD_TOOLS, ttbPRO_TOOLS})
        EXPECT_EQ(GetNomeTabela(t), "TOOLS");
    EXPECT_EQ(GetNomeTabela(ttbCAD_EXCLUSAO), "EXCLUSAO");
    EXPECT_EQ(GetNomeTabela(ttbCAD_EXCULSAO), "EXCULSAO");
    EXPECT_EQ(NomeValor(ttbCOR_MOVCONT), "ttbCOR_MOVCONT");
}

// The while loop only moves forward through grupos, so a value whose prefix belongs to an earlier
// group fails the assertion. The enumeration must therefore start with CAD and end with VEN.
TEST(Catalogo, ValoresAgrupadosPorPrefixoNaOrdemDaSuite) {
    const char* grupos[] = {"CAD", "AOP", "CHE", "COM", "COR", "PAG", "REC", "CUR",
                            "EST", "EXP", "FAC", "FUN", "IPI", "PRO", "VEN"};
    int grupo = 0;
    for (int i = 0; i < QuantidadeTabelas; ++i) {
        const QString nome = NomeValor(static_cast<TTabelas>(i));
        while (!nome.startsWith(QStringLiteral("ttb%1_").arg(QLatin1String(grupos[grupo])))) {
            ++grupo;
            ASSERT_LT(grupo, 15) << nome.toStdString() << " fora do seu grupo";
        }
    }
    EXPECT_EQ(NomeValor(static_cast<TTabelas>(0)), "ttbCAD_AREA");
    EXPECT_EQ(NomeValor(static_cast<TTabelas>(QuantidadeTabelas - 1)), "ttbVEN_CONTFRTN");
    // The three aliases without tables.
    for (TDiretorios d : {tdCOBRANCA, tdCONSIGNA, tdOS})
        EXPECT_TRUE(TabelasDoDiretorio(d).isEmpty());
    EXPECT_EQ(TabelasDoDiretorio(tdCARTAOP), QVector<TTabelas>{ttbAOP_EMPREGAD});
}

// The model class name is "T" + prefix + bare name; for example, ttbREC_DUPLIC gives "T" + "REC_"
// + "DUPLIC".
TEST(Catalogo, ClasseModeloEhTMaisPrefixoMaisTabelaExcetoAsSemClasse) {
    EXPECT_EQ(NomeClasseModelo(ttbREC_DUPLIC), "TREC_DUPLIC");
    EXPECT_EQ(QStringLiteral("T") + GetPrefixo(tdCTACOR) + GetNomeTabela(ttbCOR_MOVCONT),
              NomeClasseModelo(ttbCOR_MOVCONT));
    // Still named and placed, only without a class.
    EXPECT_EQ(GetNomeTabela(ttbVEN_STRUCT), "STRUCT");
    EXPECT_EQ(GetNomeAlias(DiretorioDaTabela(ttbVEN_STRUCT)), "N_VENDAS");
    EXPECT_TRUE(NomeClasseModelo(ttbVEN_STRUCT).isEmpty());
    EXPECT_TRUE(NomeClasseModelo(ttbEST_CEST).isEmpty());
}

// TPathDirBDE has its own GetNomeAlias overload, and each index maps to the matching entry of
// esperado.
TEST(Catalogo, PathDirBDEDaOsProprioNomeComoAlias) {
    const char* esperado[] = {"N_CADASTRO", "N_VENDAS", "N_ESTOQUE", "N_CTACOR",
                              "N_CTAREC",   "N_CTAPAG", "N_CHEQREC", "N_COMPRAS"};
    for (int i = 0; i < QuantidadePathDirBDE; ++i)
        EXPECT_EQ(GetNomeAlias(static_cast<TPathDirBDE>(i)), QLatin1String(esperado[i]));
}

// Out-of-range values on either side throw ErroCatalogo. Name lookups instead return an empty
// optional, and alias lookup ignores case.
TEST(Catalogo, ValorForaDaEnumeracaoLancaErroEmPortugues) {
    try {
        GetNomeTabela(static_cast<TTabelas>(QuantidadeTabelas));
        FAIL();
    } catch (const ErroCatalogo& e) {
        EXPECT_TRUE(e.Mensagem().startsWith(QStringLiteral("Tabela fora do catálogo")));
    }
    EXPECT_THROW(GetNomeAlias(static_cast<TDiretorios>(-1)), ErroCatalogo);
    EXPECT_THROW(GetPrefixo(static_cast<TDiretorios>(QuantidadeDiretorios)), ErroCatalogo);
    EXPECT_EQ(TabelaPorNome(QStringLiteral("ttbREC_DUPLIC")), ttbREC_DUPLIC);
    EXPECT_FALSE(TabelaPorNome(QStringLiteral("ttbREC_NADA")).has_value());
    EXPECT_EQ(DiretorioPorAlias(QStringLiteral("n_ctarec")), tdCTAREC);
}

}  // namespace
}  // namespace lumo
