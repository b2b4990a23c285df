#pragma once

#include <QString>
#include <QStringList>
#include <functional>

#include "engine/core/currency.h"
#include "returns/comum/cadastros_retorno.h"
#include "returns/comum/registro_banco.h"

namespace lumo::retorno {

// The apportionment of a settlement over chart accounts and cost centres, driven through one
// entry point that takes an operation's name and a context loaded property by property. The
// posting uses it for the receivables family "DUP": to create a settlement's apportionment from
// the company's cash/bank parameters, and to copy it onto the settlement's movement. Rows go to
// DupRat and MovRat inside the caller's transaction.
class TRateio {
public:
    TRateio(const AcessoBanco& banco, const TCadastrosRetorno& cadastros,
            std::function<void(const QString&)> logErro);

    // What the posting hands over: the receivable being settled and the settlement row being
    // filled (both owned by the caller), and the settlement's reported values.
    const Registro* Receivable = nullptr;
    Registro* Baixa = nullptr;
    Currency VSD_I_Vr_Pagto, VSD_I_Vr_Juros, VSD_I_Vr_Descto;
    QString VSD_I_PlContas;
    // The receivable's DupRat rows when the caller has them already (read with its group), in
    // key order; null: RateiaBaixa reads them.
    const QVector<Registro>* LinhasDoReceivable = nullptr;

    // The context.
    QString TABELA_RAT, PARAM_FT_RAT, SEQUENCIA_NITEM, LANCTO_ROTINA, SEQ_BAIXA, TIPO_RATEIO,
        LANCTO_RATEIO, LANCTO_MOVRAT, PL_CONTA_EMPRESA, PL_CONTA_PRINCIPAL, PL_CONTA_SAIDA_JUROS,
        PL_CONTA_SAIDA_DESCONTO, PL_CONTA_ENTRADA_JUROS, PL_CONTA_ENTRADA_DESCONTO, OPERACAO_ENTSAI,
        OPERACAO_TIT;
    Currency RATEIO_VRDOCTO_JURDESC, RATEIO_JUROS, RATEIO_DESCONTO;
    bool RATEIO_PAI = false, PARAM_RATEIO_PAI = false, PARAM_CRIA_RATEIO_AUTOMATICO = false;
    QString TABELA_RATEIO, TABELA_BXRATEIO, TABELA_BAIXA;
    int SEQ_RATEIO = 0;
    Currency VR_AUX;
    QString VSDGPLCONTAS, VSDGNOMPLCONTAS, VSDGCCUSTO, VSDGNOMCUST;
    double VSDG_PORC = 0;
    Currency VSDG_VALOR;
    // Texts the window clears when it opens (with TIPO_RATEIO): Limpa.
    QString UTILIZA_RAT_CABECA, UTILIZA_RAT_BAIXA;
    void Limpa();

    // "PLANO_CONTA_AUTOMATICO", "ADICIONA_RATEIO_BAIXA", "RATEIO_MOVCONT_EXCLUSAO",
    // "RATEIO_MOVCONT_ADICAO".
    void ExecutaRateio(const QString& operacao);
    // Loads one property of the family's context; false (with an error line) for a family
    // other than "DUP".
    bool CarregaContextoRateio(const QString& familia, const QString& propriedade);
    bool VerificaPlanoContaAutomatico();
    void AdicionaRateio(const QString& tipo);
    void IncluiLinhaRateio(const QString& plConta);
    bool GravaLinhaRateio(const QString& operacao, const QString& linha);
    void CopiaRateioMovCont(const QString& modo);

    // The settlement's decision (with the row filled, not yet stored): may add its lines and
    // set its "Tem Rateio" to "S".
    void RateiaBaixa(const QString& nitem);
    // The settlement's lines copied onto its movement.
    void CopiaParaMovimento(const QString& movimento);

private:
    QString Lancamento() const;

    // The DupRat lines of the settlement RateiaBaixa looked at ("lancamento\x1fsequencia").
    QString lancamentoDasLinhas_;
    QVector<Registro> linhasDaBaixa_;
    const AcessoBanco& banco_;
    const TCadastrosRetorno& cadastros_;
    std::function<void(const QString&)> logErro_;
};

}  // namespace lumo::retorno
