/*
 * Declares a thin TDaoBDE subclass per table; none adds state, so reads, writes and queries all
 * come from TDaoBDE. Every constructor takes a session reference that defaults to
 * db::Sessao::Padrao() and passes it on with two enumerators, an alias group and a table. Five
 * classes add a generator whose body is in daos.cpp: four return the next id and
 * TREC_ALTBOLCDaoBDE the next batch number. The classes are ordered by alias: tdCADASTRO,
 * tdCTACOR, tdCTAREC, tdESTOQUE, then tdVENDAS.
 */
#pragma once

#include "data/dao/dao_bde.h"
#include "data/geradores/gera_codigo.h"

namespace lumo {

// One data-access class per table the application uses: each fixes its alias and table.

class TCAD_CIDADESDaoBDE : public TDaoBDE {
public:
    // Pass a session other than the default to work on another connection; explicit keeps a bare
    // Sessao from converting into a DAO by accident, and every class below repeats this pattern.
    explicit TCAD_CIDADESDaoBDE(db::Sessao& sessao = db::Sessao::Padrao())
        : TDaoBDE(sessao, tdCADASTRO, ttbCAD_CIDADES) {}
};

class TCAD_DESTINATDaoBDE : public TDaoBDE {
public:
    // The only generator here that takes an argument: tipoPessoa selects the sequence, and the
    // work goes to TGeraCodigo instead of TCodLancto.
    explicit TCAD_DESTINATDaoBDE(db::Sessao& sessao = db::Sessao::Padrao())
        : TDaoBDE(sessao, tdCADASTRO, ttbCAD_DESTINAT) {}
    // The next free party code of that kind (4 characters, "0000" when none is left).
    QString GeraId(TTipoPessoaCodigo tipoPessoa);
};

class TCAD_EMPRESASDaoBDE : public TDaoBDE {
public:
    explicit TCAD_EMPRESASDaoBDE(db::Sessao& sessao = db::Sessao::Padrao())
        : TDaoBDE(sessao, tdCADASTRO, ttbCAD_EMPRESAS) {}
};

class TCAD_END_COBDaoBDE : public TDaoBDE {
public:
    explicit TCAD_END_COBDaoBDE(db::Sessao& sessao = db::Sessao::Padrao())
        : TDaoBDE(sessao, tdCADASTRO, ttbCAD_END_COB) {}
};

class TCAD_P_DESTDaoBDE : public TDaoBDE {
public:
    explicit TCAD_P_DESTDaoBDE(db::Sessao& sessao = db::Sessao::Padrao())
        : TDaoBDE(sessao, tdCADASTRO, ttbCAD_P_DEST) {}
};

class TCAD_TPDOCTOSDaoBDE : public TDaoBDE {
public:
    explicit TCAD_TPDOCTOSDaoBDE(db::Sessao& sessao = db::Sessao::Padrao())
        : TDaoBDE(sessao, tdCADASTRO, ttbCAD_TPDOCTOS) {}
};

class TCAD_TPLANCDaoBDE : public TDaoBDE {
public:
    explicit TCAD_TPLANCDaoBDE(db::Sessao& sessao = db::Sessao::Padrao())
        : TDaoBDE(sessao, tdCADASTRO, ttbCAD_TPLANC) {}
};

class TCAD_TPOPERACDaoBDE : public TDaoBDE {
public:
    explicit TCAD_TPOPERACDaoBDE(db::Sessao& sessao = db::Sessao::Padrao())
        : TDaoBDE(sessao, tdCADASTRO, ttbCAD_TPOPERAC) {}
};

class TCAD_TPPAGTODaoBDE : public TDaoBDE {
public:
    explicit TCAD_TPPAGTODaoBDE(db::Sessao& sessao = db::Sessao::Padrao())
        : TDaoBDE(sessao, tdCADASTRO, ttbCAD_TPPAGTO) {}
};

class TCAD_USUARIOSDaoBDE : public TDaoBDE {
public:
    explicit TCAD_USUARIOSDaoBDE(db::Sessao& sessao = db::Sessao::Padrao())
        : TDaoBDE(sessao, tdCADASTRO, ttbCAD_USUARIOS) {}
};

// First class of the tdCTACOR group; only the alias argument changes from here on, the constructor
// pattern stays the same.
class TCOR_CCUSTODaoBDE : public TDaoBDE {
public:
    explicit TCOR_CCUSTODaoBDE(db::Sessao& sessao = db::Sessao::Padrao())
        : TDaoBDE(sessao, tdCTACOR, ttbCOR_CCUSTO) {}
};

class TCOR_CONTADaoBDE : public TDaoBDE {
public:
    explicit TCOR_CONTADaoBDE(db::Sessao& sessao = db::Sessao::Padrao())
        : TDaoBDE(sessao, tdCTACOR, ttbCOR_CONTA) {}
};

class TCOR_MOVCONTDaoBDE : public TDaoBDE {
public:
    // GeraId draws from the "MovCont" entry sequence through TCodLancto.
    explicit TCOR_MOVCONTDaoBDE(db::Sessao& sessao = db::Sessao::Padrao())
        : TDaoBDE(sessao, tdCTACOR, ttbCOR_MOVCONT) {}
    // The next entry number of the table (empty when the sequence is exhausted).
    QString GeraId();
};

class TCOR_PLCONTASDaoBDE : public TDaoBDE {
public:
    explicit TCOR_PLCONTASDaoBDE(db::Sessao& sessao = db::Sessao::Padrao())
        : TDaoBDE(sessao, tdCTACOR, ttbCOR_PLCONTAS) {}
};

class TPAG_TITULOSDaoBDE : public TDaoBDE {
public:
    // GeraId draws from the "Titulos" entry sequence through TCodLancto, a different sequence from
    // the one of TCOR_MOVCONTDaoBDE.
    explicit TPAG_TITULOSDaoBDE(db::Sessao& sessao = db::Sessao::Padrao())
        : TDaoBDE(sessao, tdCTAPAG, ttbPAG_TITULOS) {}
    // The next entry number of the table (empty when the sequence is exhausted).
    QString GeraId();
};

// The tdCTAREC group runs from here down to TREC_RM_1401DaoBDE.
class TREC_ALTBOLCDaoBDE : public TDaoBDE {
public:
    // Unlike the GeraId methods, GeraNumLote reserves through ReservaProximoNumero, which receives
    // this DAO itself and not only its session.
    explicit TREC_ALTBOLCDaoBDE(db::Sessao& sessao = db::Sessao::Padrao())
        : TDaoBDE(sessao, tdCTAREC, ttbREC_ALTBOLC) {}
    // The next batch number, 6 digits ("000042"); reserved, so no other station gets it.
    QString GeraNumLote();
};

class TREC_ALTBOLIDaoBDE : public TDaoBDE {
public:
    explicit TREC_ALTBOLIDaoBDE(db::Sessao& sessao = db::Sessao::Padrao())
        : TDaoBDE(sessao, tdCTAREC, ttbREC_ALTBOLI) {}
};

class TREC_ALTTITCDaoBDE : public TDaoBDE {
public:
    explicit TREC_ALTTITCDaoBDE(db::Sessao& sessao = db::Sessao::Padrao())
        : TDaoBDE(sessao, tdCTAREC, ttbREC_ALTTITC) {}
};

class TREC_CEDENTEDaoBDE : public TDaoBDE {
public:
    explicit TREC_CEDENTEDaoBDE(db::Sessao& sessao = db::Sessao::Padrao())
        : TDaoBDE(sessao, tdCTAREC, ttbREC_CEDENTE) {}
};

class TREC_CONFBOLDaoBDE : public TDaoBDE {
public:
    explicit TREC_CONFBOLDaoBDE(db::Sessao& sessao = db::Sessao::Padrao())
        : TDaoBDE(sessao, tdCTAREC, ttbREC_CONFBOL) {}
};

class TREC_DUPLICDaoBDE : public TDaoBDE {
public:
    explicit TREC_DUPLICDaoBDE(db::Sessao& sessao = db::Sessao::Padrao())
        : TDaoBDE(sessao, tdCTAREC, ttbREC_DUPLIC) {}
};

class TREC_P_DUPLICDaoBDE : public TDaoBDE {
public:
    explicit TREC_P_DUPLICDaoBDE(db::Sessao& sessao = db::Sessao::Padrao())
        : TDaoBDE(sessao, tdCTAREC, ttbREC_P_DUPLIC) {}
};

class TREC_TPCARTDaoBDE : public TDaoBDE {
public:
    explicit TREC_TPCARTDaoBDE(db::Sessao& sessao = db::Sessao::Padrao())
        : TDaoBDE(sessao, tdCTAREC, ttbREC_TPCART) {}
};

class TREC_RM_1401DaoBDE : public TDaoBDE {
public:
    explicit TREC_RM_1401DaoBDE(db::Sessao& sessao = db::Sessao::Padrao())
        : TDaoBDE(sessao, tdCTAREC, ttbREC_RM_1401) {}
};

class TEST_NOTAECDaoBDE : public TDaoBDE {
public:
    // GeraId draws from the "NotaEC" sequence; this is the only class on tdESTOQUE.
    explicit TEST_NOTAECDaoBDE(db::Sessao& sessao = db::Sessao::Padrao())
        : TDaoBDE(sessao, tdESTOQUE, ttbEST_NOTAEC) {}
    // The next entry number of the table (empty when the sequence is exhausted).
    QString GeraId();
};

class TVEN_FATURACDaoBDE : public TDaoBDE {
public:
    // The only class on tdVENDAS; it has no generator.
    explicit TVEN_FATURACDaoBDE(db::Sessao& sessao = db::Sessao::Padrao())
        : TDaoBDE(sessao, tdVENDAS, ttbVEN_FATURAC) {}
};

}  // namespace lumo
