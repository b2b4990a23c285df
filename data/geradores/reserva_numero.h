#pragma once

#include <QString>
#include <functional>

namespace lumo {

namespace db {
class Sessao;
}
class TDaoBDE;

// Numbers drawn as "greatest stored value plus one" are reserved before they are handed out,
// so two stations drawing at the same moment never get the same one. Each alias keeps a small
// table LUMO_RESERVA (routine, last number handed out); a draw takes the greater of the table's
// candidate and the successor of the last reservation and claims it with a conditional update
// (or an insert, for a routine's first draw), trying again when another station got there
// first. A reserved number that is never used leaves a gap; it is never given twice.

// `candidato` is the claim the table allows: the last code of a block that starts at
// `inicioCandidato`, the successor of the table's greatest value (both the same code for a
// single number). It is taken only when its whole block lies past the last reservation;
// otherwise `sucessor(ultimo reservado)` is claimed. `compara` orders the sequence. Returns the
// reserved code (the last of the block), or empty when the sequence is exhausted.
// Throws db::ErroBanco when the reservation cannot be written.
QString ReservaCodigo(db::Sessao& sessao, const QString& alias, const QString& rotina,
                      const QString& inicioCandidato, const QString& candidato,
                      const std::function<QString(const QString&)>& sucessor,
                      const std::function<int(const QString&, const QString&)>& compara);

// NextNum of the column, reserved: the batch number of ALTBOLC and other integer identifiers.
int ReservaProximoNumero(TDaoBDE& dao, const QString& coluna);

}  // namespace lumo
