/*
 * Generates the next 4-character party code. The constructor loads every Destinat code, in code
 * order, into the client data set of the P_DEST controller. Proximo reads the coding parameters
 * and then takes one of two paths: the successor of the last listed code, or the first gap inside
 * the interval for the chosen kind of party. Proximo_Codigo builds one generator per call, logs
 * the warning when the result is empty, and pads the result.
 */
#include "data/geradores/gera_codigo.h"

#include "data/controllers/controller.h"
#include "data/dao/log_dados.h"
#include "data/geradores/sequencia_codigo.h"
#include "data/modelos/modelos.h"

namespace lumo {

namespace {
constexpr int kLargura = 4;
}

TGeraCodigo::TGeraCodigo(TTipoPessoaCodigo tipoPessoa, db::Sessao& sessao)
    : FTipoPessoa(tipoPessoa), sessao_(sessao) {
    _CAD_P_DESTCtrl = std::make_unique<TCAD_P_DESTController>(sessao_);
    TCAD_P_DESTDaoBDE& dao = *_CAD_P_DESTCtrl->daoP_DEST;
    dao.FreeQuery(QStringLiteral(
        "select Destinat.\"Codigo\" From \":N_CADASTRO:Destinat\" Order by Destinat.\"Codigo\""));
    dao.SetClientDataSetFields();
    dao.SetClientDataSetValues();
}

TGeraCodigo::~TGeraCodigo() = default;

QString TGeraCodigo::Proximo() {
    TCAD_P_DESTDaoBDE& dao = *_CAD_P_DESTCtrl->daoP_DEST;
    // The parameter record is looked up with an empty key, and the returned base object is
    // downcast to TCAD_P_DEST without a check.
    std::unique_ptr<TClasseBase> obj = dao.BuscaValor({QString()}, {QVariant()});
    CAD_P_DEST.reset(static_cast<TCAD_P_DEST*>(obj.release()));
    // An empty start leaves the interval at its defaults, 0000 to 0001. The end is taken as given.
    auto intervalo = [this](const QString& inicio, const QString& fim) {
        if (inicio.isEmpty()) return;
        FIntervaloInicio = inicio;
        FIntervaloFim = fim;
    };
    switch (FTipoPessoa) {
        case TTipoPessoaCodigo::pcCliente:
            intervalo(CAD_P_DEST->Cliente_Inicial(), CAD_P_DEST->Cliente_Final());
            break;
        case TTipoPessoaCodigo::pcFornecedor:
            intervalo(CAD_P_DEST->Fornecedor_Inicial(), CAD_P_DEST->Fornecedor_Final());
            break;
        case TTipoPessoaCodigo::pcOutros:
            intervalo(CAD_P_DEST->Outros_Inicial(), CAD_P_DEST->Outros_Final());
            break;
    }

    TClientDataSet& codigos = *dao.cdsTabela;
    TField& codigo = codigos.FieldByName(QStringLiteral("Codigo"));
    // Any value other than "S" takes the successor of the last code in the ordered list. For
    // example, 0041 gives 0042 and 9999 gives A000. An empty list gives "1", which Proximo_Codigo
    // pads to 0001.
    if (CAD_P_DEST->Reutiliza_Cod() != QLatin1String("S")) {
        if (codigos.IsEmpty()) return QStringLiteral("1");
        codigos.Last();
        return IncrementaCodigo(codigo.AsString(), 1, kLargura);
    }

    // The interval start is padded first, so "12" becomes 0012. When that code is listed, Locate
    // leaves the cursor on it. The loop then advances the cursor and the candidate together, and
    // the first row that differs marks a gap. For example, with 0012, 0013 and 0015 listed, the
    // candidate 0014 meets the row 0015 and is returned.
    QString candidato = FIntervaloInicio.rightJustified(kLargura, QLatin1Char('0'));
    if (!codigos.Locate(QStringLiteral("Codigo"), {candidato})) return candidato;
    while (Eh_Menor_Igual(candidato, FIntervaloFim) && !codigos.Eof()) {
        if (codigo.AsString() != candidato) return candidato;
        candidato = IncrementaCodigo(candidato, 1, kLargura);
        codigos.Next();
    }
    // The list ended with the candidate past every listed code but still inside the interval.
    if (codigos.Eof() && !candidato.isEmpty() && Eh_Menor_Igual(candidato, FIntervaloFim))
        return candidato;
    // Empty when every code from the start to FIntervaloFim is taken.
    return {};
}

QString TGeraCodigo::Proximo_Codigo(TTipoPessoaCodigo tipoPessoa, db::Sessao& sessao) {
    TGeraCodigo gerador(tipoPessoa, sessao);
    const QString resultado = gerador.Proximo();
    if (resultado.isEmpty())
        LogDadosPadrao().Atencao(QString::fromUtf8("Fim dos códigos disponíveis!"));
    // Padding also turns an empty result into 0000 and the "1" of an empty list into 0001.
    return resultado.rightJustified(kLargura, QLatin1Char('0'));
}

// These comparisons use the width-4 order, so lettered codes rank above numeric ones, and A000 is
// greater than 9999.
bool TGeraCodigo::Eh_Maior(const QString& a, const QString& b) {
    return ComparaCodigo(a, b, kLargura) > 0;
}
bool TGeraCodigo::Eh_Maior_Igual(const QString& a, const QString& b) {
    return ComparaCodigo(a, b, kLargura) >= 0;
}
bool TGeraCodigo::Eh_Menor(const QString& a, const QString& b) {
    return ComparaCodigo(a, b, kLargura) < 0;
}
bool TGeraCodigo::Eh_Menor_Igual(const QString& a, const QString& b) {
    return ComparaCodigo(a, b, kLargura) <= 0;
}

}  // namespace lumo
