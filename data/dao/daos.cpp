/*
 * Generator bodies for daos.h: each passes this object's session, or for the batch number the
 * object itself, to a shared generator; the literal text picks which sequence is advanced.
 */
#include "data/dao/daos.h"

#include "data/geradores/cod_lancto.h"
#include "data/geradores/reserva_numero.h"

namespace lumo {

QString TCAD_DESTINATDaoBDE::GeraId(TTipoPessoaCodigo tipoPessoa) {
    return TGeraCodigo::Proximo_Codigo(tipoPessoa, Sessao());
}

QString TCOR_MOVCONTDaoBDE::GeraId() {
    return TCodLancto::Proximo_Codigo_Lanc(QStringLiteral("MovCont"), Sessao());
}

QString TPAG_TITULOSDaoBDE::GeraId() {
    return TCodLancto::Proximo_Codigo_Lanc(QStringLiteral("Titulos"), Sessao());
}

QString TREC_ALTBOLCDaoBDE::GeraNumLote() {
    // rightJustified only pads and never cuts, so a number past 999999 keeps all its digits.
    return QString::number(ReservaProximoNumero(*this, QStringLiteral("Numero do Lote")))
        .rightJustified(6, QLatin1Char('0'));
}

QString TEST_NOTAECDaoBDE::GeraId() {
    return TCodLancto::Proximo_Codigo_Lanc(QStringLiteral("NotaEC"), Sessao());
}

}  // namespace lumo
