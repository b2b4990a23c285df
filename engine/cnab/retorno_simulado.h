#pragma once

// Return files as a bank would send them, for tests and homologation. Each bank writes its
// fields with the same position constants its reader reads, so writer and reader cannot drift
// apart; what no reader looks at is left blank.

#include <span>
#include <string>
#include <vector>

#include "engine/cnab/arquivo_retorno.h"
#include "engine/cnab/campo_cnab.h"

namespace lumo {

class TLbTitulo;

// One record of `tamanho` characters: the fields at their positions, in any order, blanks in
// the gaps and after the last. Overlapping fields throw EErroLb as RegistroCnab does.
std::string RegistroEsparso(int tamanho, std::vector<Campo> campos);

// A CNAB 240 record of batch `lote`: bank code (1-3), batch (4-7), record type (8) and the
// fields given.
std::string Registro240(int banco, int lote, char tipo, std::vector<Campo> campos);

// Appends to `campos` the title's value of every field of a reader's table, so the record is
// written at the positions the reader reads.
void CamposDoTitulo(std::span<const CampoTitulo> tabela, const TLbTitulo& titulo,
                    std::vector<Campo>& campos);

// The k-th motive of a title as it stands, at `campo`; blanks when it has none.
Campo MotivoOuBrancos(const CampoCnab& campo, const TLbTitulo& titulo, std::size_t k);

// The k-th motive code of a title (MotivoRejeicaoComando) as a number; 0 when it has none.
int MotivoSimulado(const TLbTitulo& titulo, std::size_t k);

}  // namespace lumo
