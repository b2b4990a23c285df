#pragma once

#include <QString>
#include <memory>
#include <optional>

#include "data/dao/daos.h"

class QObject;

namespace lumo {

// The application's handle on one table: owns the table's data-access object and creates its
// client data set once, open and empty; windows fill it with BuscaValores and bind to it.
class TBaseController {
public:
    virtual ~TBaseController();
    TBaseController(const TBaseController&) = delete;
    TBaseController& operator=(const TBaseController&) = delete;

    TDaoBDE& Dao() const { return *FDao; }
    // A progress bar a caller may attach; no operation here uses it.
    QObject* ProgressBar = nullptr;

protected:
    TBaseController() = default;
    // Takes the object and creates its in-memory table (empty and open).
    void AfterConstruction(std::unique_ptr<TDaoBDE> dao);

private:
    std::unique_ptr<TDaoBDE> FDao;
};

// The controller of one table: creates the table's data-access object, typed as that table's
// class, and its client data set.
template <class TDao>
class TControllerTabela : public TBaseController {
public:
    explicit TControllerTabela(db::Sessao& sessao = db::Sessao::Padrao())
        : daoTabela_(new TDao(sessao)) {
        AfterConstruction(std::unique_ptr<TDaoBDE>(daoTabela_));
    }

protected:
    TDao* daoTabela_;
};

// The tables with a controller of their own, X(prefix, table): each gives the class
// T<prefix>_<table>Controller with the field dao<table> (the same object as Dao(), typed).
// A new table's controller is one line here.
#define LUMO_CONTROLLERS(X) \
    X(CAD, CIDADES)         \
    X(CAD, DESTINAT)        \
    X(CAD, EMPRESAS)        \
    X(CAD, END_COB)         \
    X(CAD, P_DEST)          \
    X(CAD, TPDOCTOS)        \
    X(CAD, TPLANC)          \
    X(CAD, TPOPERAC)        \
    X(CAD, TPPAGTO)         \
    X(CAD, USUARIOS)        \
    X(COR, CCUSTO)          \
    X(COR, CONTA)           \
    X(COR, MOVCONT)         \
    X(COR, PLCONTAS)        \
    X(PAG, TITULOS)         \
    X(REC, ALTBOLC)         \
    X(REC, ALTBOLI)         \
    X(REC, ALTTITC)         \
    X(REC, CEDENTE)         \
    X(REC, DUPLIC)          \
    X(REC, P_DUPLIC)        \
    X(REC, TPCART)          \
    X(REC, RM_1401)         \
    X(EST, NOTAEC)          \
    X(VEN, FATURAC)

#define LUMO_DECLARA_CONTROLLER(PFX, TAB)                                                 \
    class T##PFX##_##TAB##Controller : public TControllerTabela<T##PFX##_##TAB##DaoBDE> { \
    public:                                                                               \
        using TControllerTabela::TControllerTabela;                                       \
        T##PFX##_##TAB##DaoBDE* const dao##TAB = daoTabela_;                              \
    };
LUMO_CONTROLLERS(LUMO_DECLARA_CONTROLLER)
#undef LUMO_DECLARA_CONTROLLER

// The slip configurations' controller adds the two counters slip issuing draws from.
class TREC_CONFBOLController : public TControllerTabela<TREC_CONFBOLDaoBDE> {
public:
    using TControllerTabela::TControllerTabela;
    TREC_CONFBOLDaoBDE* const daoCONFBOL = daoTabela_;  // the same object as Dao(), typed
    // The next slip number ("nosso número") of an account and entry type, as decimal text;
    // "0" when the pair has no configuration. The stored counter advances by one per call and
    // no two calls, on any station, receive the same number. Throws db::ErroBanco when the
    // counter cannot be advanced (the number is then not handed out).
    QString GetProximoNossoNumero(const QString& Codigo_da_Conta,
                                  const QString& Tipo_do_Lancamento);
    // `quantidade` consecutive slip numbers in one draw (one read and one conditional write,
    // whatever the quantity), under the same rules; empty when the pair has no configuration.
    QStringList GetProximosNossosNumeros(const QString& Codigo_da_Conta,
                                         const QString& Tipo_do_Lancamento, int quantidade);
    // The next remittance number of an account and entry type, under the same rules; 0 when
    // the pair has no configuration.
    int GetProximoNumeroRemessa(const QString& Codigo_da_Conta, const QString& Tipo_do_Lancamento);

private:
    // Advances the counter column by `quantidade` atomically and returns the value held
    // before the draw (the first of the values drawn).
    std::optional<Decimal4> SorteiaContador(const QString& coluna, const QString& conta,
                                            const QString& tipo, int quantidade, Decimal4* novo);
    // The loaded configurations' copy of a counter follows the stored one.
    void AtualizaCopia(const QString& campo, const QString& conta, const QString& tipo,
                       const QVariant& valor);
};

}  // namespace lumo
