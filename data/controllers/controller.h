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

class TCAD_CIDADESController : public TBaseController {
public:
    explicit TCAD_CIDADESController(db::Sessao& sessao = db::Sessao::Padrao())
        : daoCIDADES(new TCAD_CIDADESDaoBDE(sessao)) {
        AfterConstruction(std::unique_ptr<TDaoBDE>(daoCIDADES));
    }
    TCAD_CIDADESDaoBDE* daoCIDADES;  // the same object as Dao(), typed
};

class TCAD_DESTINATController : public TBaseController {
public:
    explicit TCAD_DESTINATController(db::Sessao& sessao = db::Sessao::Padrao())
        : daoDESTINAT(new TCAD_DESTINATDaoBDE(sessao)) {
        AfterConstruction(std::unique_ptr<TDaoBDE>(daoDESTINAT));
    }
    TCAD_DESTINATDaoBDE* daoDESTINAT;  // the same object as Dao(), typed
};

class TCAD_EMPRESASController : public TBaseController {
public:
    explicit TCAD_EMPRESASController(db::Sessao& sessao = db::Sessao::Padrao())
        : daoEMPRESAS(new TCAD_EMPRESASDaoBDE(sessao)) {
        AfterConstruction(std::unique_ptr<TDaoBDE>(daoEMPRESAS));
    }
    TCAD_EMPRESASDaoBDE* daoEMPRESAS;  // the same object as Dao(), typed
};

class TCAD_END_COBController : public TBaseController {
public:
    explicit TCAD_END_COBController(db::Sessao& sessao = db::Sessao::Padrao())
        : daoEND_COB(new TCAD_END_COBDaoBDE(sessao)) {
        AfterConstruction(std::unique_ptr<TDaoBDE>(daoEND_COB));
    }
    TCAD_END_COBDaoBDE* daoEND_COB;  // the same object as Dao(), typed
};

class TCAD_P_DESTController : public TBaseController {
public:
    explicit TCAD_P_DESTController(db::Sessao& sessao = db::Sessao::Padrao())
        : daoP_DEST(new TCAD_P_DESTDaoBDE(sessao)) {
        AfterConstruction(std::unique_ptr<TDaoBDE>(daoP_DEST));
    }
    TCAD_P_DESTDaoBDE* daoP_DEST;  // the same object as Dao(), typed
};

class TCAD_TPDOCTOSController : public TBaseController {
public:
    explicit TCAD_TPDOCTOSController(db::Sessao& sessao = db::Sessao::Padrao())
        : daoTPDOCTOS(new TCAD_TPDOCTOSDaoBDE(sessao)) {
        AfterConstruction(std::unique_ptr<TDaoBDE>(daoTPDOCTOS));
    }
    TCAD_TPDOCTOSDaoBDE* daoTPDOCTOS;  // the same object as Dao(), typed
};

class TCAD_TPLANCController : public TBaseController {
public:
    explicit TCAD_TPLANCController(db::Sessao& sessao = db::Sessao::Padrao())
        : daoTPLANC(new TCAD_TPLANCDaoBDE(sessao)) {
        AfterConstruction(std::unique_ptr<TDaoBDE>(daoTPLANC));
    }
    TCAD_TPLANCDaoBDE* daoTPLANC;  // the same object as Dao(), typed
};

class TCAD_TPOPERACController : public TBaseController {
public:
    explicit TCAD_TPOPERACController(db::Sessao& sessao = db::Sessao::Padrao())
        : daoTPOPERAC(new TCAD_TPOPERACDaoBDE(sessao)) {
        AfterConstruction(std::unique_ptr<TDaoBDE>(daoTPOPERAC));
    }
    TCAD_TPOPERACDaoBDE* daoTPOPERAC;  // the same object as Dao(), typed
};

class TCAD_TPPAGTOController : public TBaseController {
public:
    explicit TCAD_TPPAGTOController(db::Sessao& sessao = db::Sessao::Padrao())
        : daoTPPAGTO(new TCAD_TPPAGTODaoBDE(sessao)) {
        AfterConstruction(std::unique_ptr<TDaoBDE>(daoTPPAGTO));
    }
    TCAD_TPPAGTODaoBDE* daoTPPAGTO;  // the same object as Dao(), typed
};

class TCAD_USUARIOSController : public TBaseController {
public:
    explicit TCAD_USUARIOSController(db::Sessao& sessao = db::Sessao::Padrao())
        : daoUSUARIOS(new TCAD_USUARIOSDaoBDE(sessao)) {
        AfterConstruction(std::unique_ptr<TDaoBDE>(daoUSUARIOS));
    }
    TCAD_USUARIOSDaoBDE* daoUSUARIOS;  // the same object as Dao(), typed
};

class TCOR_CCUSTOController : public TBaseController {
public:
    explicit TCOR_CCUSTOController(db::Sessao& sessao = db::Sessao::Padrao())
        : daoCCUSTO(new TCOR_CCUSTODaoBDE(sessao)) {
        AfterConstruction(std::unique_ptr<TDaoBDE>(daoCCUSTO));
    }
    TCOR_CCUSTODaoBDE* daoCCUSTO;  // the same object as Dao(), typed
};

class TCOR_CONTAController : public TBaseController {
public:
    explicit TCOR_CONTAController(db::Sessao& sessao = db::Sessao::Padrao())
        : daoCONTA(new TCOR_CONTADaoBDE(sessao)) {
        AfterConstruction(std::unique_ptr<TDaoBDE>(daoCONTA));
    }
    TCOR_CONTADaoBDE* daoCONTA;  // the same object as Dao(), typed
};

class TCOR_MOVCONTController : public TBaseController {
public:
    explicit TCOR_MOVCONTController(db::Sessao& sessao = db::Sessao::Padrao())
        : daoMOVCONT(new TCOR_MOVCONTDaoBDE(sessao)) {
        AfterConstruction(std::unique_ptr<TDaoBDE>(daoMOVCONT));
    }
    TCOR_MOVCONTDaoBDE* daoMOVCONT;  // the same object as Dao(), typed
};

class TCOR_PLCONTASController : public TBaseController {
public:
    explicit TCOR_PLCONTASController(db::Sessao& sessao = db::Sessao::Padrao())
        : daoPLCONTAS(new TCOR_PLCONTASDaoBDE(sessao)) {
        AfterConstruction(std::unique_ptr<TDaoBDE>(daoPLCONTAS));
    }
    TCOR_PLCONTASDaoBDE* daoPLCONTAS;  // the same object as Dao(), typed
};

class TPAG_TITULOSController : public TBaseController {
public:
    explicit TPAG_TITULOSController(db::Sessao& sessao = db::Sessao::Padrao())
        : daoTITULOS(new TPAG_TITULOSDaoBDE(sessao)) {
        AfterConstruction(std::unique_ptr<TDaoBDE>(daoTITULOS));
    }
    TPAG_TITULOSDaoBDE* daoTITULOS;  // the same object as Dao(), typed
};

class TREC_ALTBOLCController : public TBaseController {
public:
    explicit TREC_ALTBOLCController(db::Sessao& sessao = db::Sessao::Padrao())
        : daoALTBOLC(new TREC_ALTBOLCDaoBDE(sessao)) {
        AfterConstruction(std::unique_ptr<TDaoBDE>(daoALTBOLC));
    }
    TREC_ALTBOLCDaoBDE* daoALTBOLC;  // the same object as Dao(), typed
};

class TREC_ALTBOLIController : public TBaseController {
public:
    explicit TREC_ALTBOLIController(db::Sessao& sessao = db::Sessao::Padrao())
        : daoALTBOLI(new TREC_ALTBOLIDaoBDE(sessao)) {
        AfterConstruction(std::unique_ptr<TDaoBDE>(daoALTBOLI));
    }
    TREC_ALTBOLIDaoBDE* daoALTBOLI;  // the same object as Dao(), typed
};

class TREC_ALTTITCController : public TBaseController {
public:
    explicit TREC_ALTTITCController(db::Sessao& sessao = db::Sessao::Padrao())
        : daoALTTITC(new TREC_ALTTITCDaoBDE(sessao)) {
        AfterConstruction(std::unique_ptr<TDaoBDE>(daoALTTITC));
    }
    TREC_ALTTITCDaoBDE* daoALTTITC;  // the same object as Dao(), typed
};

class TREC_CEDENTEController : public TBaseController {
public:
    explicit TREC_CEDENTEController(db::Sessao& sessao = db::Sessao::Padrao())
        : daoCEDENTE(new TREC_CEDENTEDaoBDE(sessao)) {
        AfterConstruction(std::unique_ptr<TDaoBDE>(daoCEDENTE));
    }
    TREC_CEDENTEDaoBDE* daoCEDENTE;  // the same object as Dao(), typed
};

class TREC_CONFBOLController : public TBaseController {
public:
    explicit TREC_CONFBOLController(db::Sessao& sessao = db::Sessao::Padrao())
        : daoCONFBOL(new TREC_CONFBOLDaoBDE(sessao)) {
        AfterConstruction(std::unique_ptr<TDaoBDE>(daoCONFBOL));
    }
    TREC_CONFBOLDaoBDE* daoCONFBOL;  // the same object as Dao(), typed
    // The next slip number ("nosso número") of an account and entry type, as decimal text;
    // "0" when the pair has no configuration. The stored counter advances by one per call and
    // no two calls, on any station, receive the same number. Throws db::ErroBanco when the
    // counter cannot be advanced (the number is then not handed out).
    QString GetProximoNossoNumero(const QString& Codigo_da_Conta,
                                  const QString& Tipo_do_Lancamento);
    // The next remittance number of an account and entry type, under the same rules; 0 when
    // the pair has no configuration.
    int GetProximoNumeroRemessa(const QString& Codigo_da_Conta, const QString& Tipo_do_Lancamento);

private:
    // Draws the counter column atomically and returns the value held before the draw.
    std::optional<Decimal4> SorteiaContador(const QString& coluna, const QString& conta,
                                            const QString& tipo, Decimal4* novo);
};

class TREC_DUPLICController : public TBaseController {
public:
    explicit TREC_DUPLICController(db::Sessao& sessao = db::Sessao::Padrao())
        : daoDUPLIC(new TREC_DUPLICDaoBDE(sessao)) {
        AfterConstruction(std::unique_ptr<TDaoBDE>(daoDUPLIC));
    }
    TREC_DUPLICDaoBDE* daoDUPLIC;  // the same object as Dao(), typed
};

class TREC_P_DUPLICController : public TBaseController {
public:
    explicit TREC_P_DUPLICController(db::Sessao& sessao = db::Sessao::Padrao())
        : daoP_DUPLIC(new TREC_P_DUPLICDaoBDE(sessao)) {
        AfterConstruction(std::unique_ptr<TDaoBDE>(daoP_DUPLIC));
    }
    TREC_P_DUPLICDaoBDE* daoP_DUPLIC;  // the same object as Dao(), typed
};

class TREC_TPCARTController : public TBaseController {
public:
    explicit TREC_TPCARTController(db::Sessao& sessao = db::Sessao::Padrao())
        : daoTPCART(new TREC_TPCARTDaoBDE(sessao)) {
        AfterConstruction(std::unique_ptr<TDaoBDE>(daoTPCART));
    }
    TREC_TPCARTDaoBDE* daoTPCART;  // the same object as Dao(), typed
};

class TREC_RM_1401Controller : public TBaseController {
public:
    explicit TREC_RM_1401Controller(db::Sessao& sessao = db::Sessao::Padrao())
        : daoRM_1401(new TREC_RM_1401DaoBDE(sessao)) {
        AfterConstruction(std::unique_ptr<TDaoBDE>(daoRM_1401));
    }
    TREC_RM_1401DaoBDE* daoRM_1401;  // the same object as Dao(), typed
};

class TEST_NOTAECController : public TBaseController {
public:
    explicit TEST_NOTAECController(db::Sessao& sessao = db::Sessao::Padrao())
        : daoNOTAEC(new TEST_NOTAECDaoBDE(sessao)) {
        AfterConstruction(std::unique_ptr<TDaoBDE>(daoNOTAEC));
    }
    TEST_NOTAECDaoBDE* daoNOTAEC;  // the same object as Dao(), typed
};

class TVEN_FATURACController : public TBaseController {
public:
    explicit TVEN_FATURACController(db::Sessao& sessao = db::Sessao::Padrao())
        : daoFATURAC(new TVEN_FATURACDaoBDE(sessao)) {
        AfterConstruction(std::unique_ptr<TDaoBDE>(daoFATURAC));
    }
    TVEN_FATURACDaoBDE* daoFATURAC;  // the same object as Dao(), typed
};

}  // namespace lumo
