#pragma once

#include <QDate>
#include <QString>
#include <QVector>
#include <functional>
#include <memory>

#include "engine/boleto/tipo_ocorrencia.h"
#include "engine/boleto/tipos.h"
#include "engine/core/currency.h"
#include "engine/core/data.h"

namespace lumo {

namespace db {
class Sessao;
}
class TLbBoleto;
class TLbTitulo;
class TLog;
class TClientDataSet;
class TREC_RM_1401Controller;
class TREC_DUPLICController;

namespace retorno {

class Registro;

// What the decision of one returned title looks at.
struct TEntradaDecisao {
    TLbTipoOcorrencia ocorrencia = toRetornoLiquidado;
    QString motivo;            // the motive descriptions as one text
    bool achou = false;        // a receivable matched
    Currency saldo;            // its "Saldo do Documento"
    QString tipoLancamento;    // its "Tipo do Lancamento"
    bool contaAchada = false;  // its account is among the bank/cash accounts
    QString tipoConta;         // that account's "Tipo da Conta"
    QDate vencimento;          // its "Data de Vencimento"
    QString codigoDocumento;   // its "Codigo do Documento"
    Currency valorTitulo;      // the title's ValorDocumento
    Date vencimentoTitulo;     // the title's Vencimento
    Currency outrasDespesas;   // the title's ValorOutrasDespesas
};

struct TDecisao {
    QString texto;           // written to the display set's "Operacao"
    bool processar = false;  // goes to the processing list
};

// The load's rules in their order; the first that gives a text decides.
TDecisao DecideTitulo(const TEntradaDecisao& e);

// The parts of a title's own number ("SeuNumero") the load matches with: company (positions
// 1-4), document type (5-8, or 6-9 after a "-" at 5) and customer (9-12, none in the older
// layout), and the older layout's document number (14-25).
struct TSeuNumero {
    QString empresa, tipo, cliente, numeroAntigo;
    bool antigo = false;
};
TSeuNumero LeSeuNumero(const QString& seuNumero);

// What the load decided for one title, for the CLI and the tests.
struct TTituloCarregado {
    int indice = -1;
    QString empresa, tipo, numero, nossoNumero, sacado, ocorrencia, motivo;
    QString lancamento;  // the matched receivable, empty when none
    Currency valor;
    QDate data;
    TDecisao decisao;
};

// "Carregar Arquivo" without the window: reads a return file through the engine, matches every
// title to its receivable of Duplic, decides what will be posted, and fills the display set
// (RM_1401 plus "Ocorrencia", "OcorrenciaDescricao", "DescricaoMotivoRejeicao") and the
// processing list (a copy of each receivable to post plus "indice"). Writes nothing to the
// database.
class TImportaRetorno {
public:
    TImportaRetorno(db::Sessao& sessao, TLbBoleto& boleto);
    ~TImportaRetorno();
    TImportaRetorno(const TImportaRetorno&) = delete;
    TImportaRetorno& operator=(const TImportaRetorno&) = delete;

    TREC_RM_1401Controller& ControllerExibicao() { return *exibicao_; }
    TREC_DUPLICController& ControllerProcessamento() { return *processamento_; }
    TClientDataSet& Exibicao();
    TClientDataSet& Processamento();

    std::function<void(int maximo)> ProgressoMaximo;
    std::function<void(int posicao)> ProgressoPosicao;
    TLog* Log = nullptr;

    // The folder the open-file dialog starts in: the return folder of the account's slip
    // configuration, else the application folder's "Retorno".
    QString PastaRetorno(const QString& conta) const;

    // Empties both sets.
    void Limpa();
    // Reads and matches the file. When a bank is selected in the engine, a file of another bank
    // is refused ("Arquivo de retorno de banco diferente do Cedente"); with none the file's bank
    // is taken. Throws EErroLb or db::ErroBanco; the rows appended before an error stay.
    void Carrega(const QString& arquivo);

    const QVector<TTituloCarregado>& Titulos() const { return titulos_; }
    // Appends a copy of a receivable row (real column names) to the processing list with the
    // title's position in the engine's list.
    void AdicionaAoProcessamento(const Registro& receivable, int indice);

private:
    void Le(TLbTipoCobranca escolhido);
    void Finaliza();
    void Examina(int indice, TLbTitulo& titulo);

    db::Sessao& sessao_;
    TLbBoleto& boleto_;
    std::unique_ptr<TREC_RM_1401Controller> exibicao_;
    std::unique_ptr<TREC_DUPLICController> processamento_;
    QVector<TTituloCarregado> titulos_;
    struct Cache;
    std::unique_ptr<Cache> cache_;
};

}  // namespace retorno
}  // namespace lumo
