#pragma once

#include <QColor>
#include <QFont>
#include <QObject>

#include "app/modulos/logos_bancos.h"
#include "app/modulos/modulo_dados.h"
#include "data/db/sessao.h"
#include "engine/boleto/boleto.h"
#include "issuing/impressao/boleto_fr.h"

namespace lumo {

// Colours and font of a kind of grid cell (odd and even rows, card headers).
struct TEstiloGrade {
    QColor Color;
    QColor TextColor;
    QFont Font;
};

// The application's data module: the table objects the login and the settlement posting work
// on, the slip engine with its printer, the bank logos, the grid styles, and the services every
// window uses. Created at start-up before the session opens (nothing here touches the database
// until used); destroying it removes the session's access-log row.
class TDm_Boletos : public TModuloDados {
public:
    explicit TDm_Boletos(db::Sessao& sessao = db::Sessao::Padrao());
    ~TDm_Boletos() override;

    // Copies the nineteen receivables parameters of P_Duplic's current row into
    // ParametrosDuplic (the caller positions P_Duplic on the company's row).
    void CarregaParametros();
    // Fills a bank picker (a combo box, or the image editor of a grid column) with the offered
    // banks: value = engine bank selector = image index. Other objects are left unchanged.
    void CarregaComboBanco(QObject* ComboBanco);
    // The text between the first `si` (from its second character) and the first `sf`; "" when
    // either is missing. "[REF NF 1234]" with "[REF NF" and "]" gives "REF NF 1234".
    static QString TirarMensagemObsDuplic(const QString& si, const QString& sf,
                                          const QString& mensagem);

    // The offered banks, in the pickers' order.
    struct BancoOferecido {
        int valor;
        const char* descricao;
    };
    static const std::vector<BancoOferecido>& BancosOferecidos();

    db::Tabela MovCont, SaldCont;
    db::Tabela Duplic, DupBaixa, AltbolC, AltbolI, ConfBol, Cedente;
    db::Tabela Fichacli, ContrDia, Empresas, Destinat, Usuarios;
    db::Tabela TpOperac, TpDoctos, TpPagto, TpLanc;
    db::Tabela TPCart, P_Duplic;
    db::Tabela Conta, PlContas, CCusto;
    db::Tabela Destmail, AlttitC, AlttitI, MovRat, DupRat;
    db::Tabela TitRat, Titulos, TitBaixa, P_CxBco;

    TLbBoleto LbBoleto1;
    TLbBoletoFCFR LbBoletoReport1;
    TListaLogosBancos cxImgBancos;
    TEstiloGrade StyleContentOdd, StyleContentEven, styleCardHeader;

protected:
    bool Protocolo(const QString& nomeTabela, TTipoNaveg tipo,
                   const std::function<void()>& operacao, bool mostrarMsgErro) override;
};

// The program's data module while it runs (set by the program's entry); null otherwise.
extern TDm_Boletos* Dm_Boletos;

}  // namespace lumo
