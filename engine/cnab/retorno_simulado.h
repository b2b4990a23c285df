#pragma once

// Return files as a bank would send them, for tests and homologation. Each bank writes its
// fields with the same position constants its reader reads, so writer and reader cannot drift
// apart; what no reader looks at is left blank.

#include <functional>
#include <span>
#include <string>
#include <vector>

#include "engine/cnab/arquivo_retorno.h"
#include "engine/cnab/campo_cnab.h"

namespace lumo {

class TLbTitulo;
class TLbBancoClass;

// One record of `tamanho` characters: the fields at their positions, in any order, blanks in
// the gaps and after the last. Overlapping fields throw EErroLb as RegistroCnab does.
std::string RegistroEsparso(int tamanho, std::vector<Campo> campos);

// A CNAB 240 record of batch `lote`: bank code (1-3), batch (4-7), record type (8) and the
// fields given.
std::string Registro240(int banco, int lote, char tipo, std::vector<Campo> campos);

// Appends to `campos` the title's value of every field of a reader's table, so the record is
// written at the positions the reader reads. A position the table reads into two properties is
// written once: as the document number when it is one of them, else as the first.
void CamposDoTitulo(std::span<const CampoTitulo> tabela, const TLbTitulo& titulo,
                    std::vector<Campo>& campos);

// What a bank adds to a title's record beyond its reader's table. Texts must outlive the
// record: the title's own, literals or numbers.
using CamposExtras = std::function<void(const TLbTitulo&, std::vector<Campo>&)>;

// A whole CNAB 400 return for the engine's titles: the header ("02RETORNO", the bank's number at
// 77 and `cabecalho`), one detail per title (type "1", the occurrence code at `ocorrencia`, the
// reader's `tabela`, then `detalhe`) and the "9" trailer, every record numbered at 395.
void RetornoSimulado400(TLbBancoClass& banco, std::vector<std::string>& retorno,
                        std::vector<Campo> cabecalho, const CampoCnab& ocorrencia,
                        std::span<const CampoTitulo> tabela, const CamposExtras& detalhe = {});

// A whole CNAB 240 return for the engine's titles: file header (`cabecalho`, "2" at 143 and the
// file's date and number at the standard positions), batch header (`cabecalhoLote`), a T and a U
// segment per title (sequence, letter, occurrence code at `ocorrencia` for T, the reader's tables,
// then the extras), the batch trailer with its record count and the file trailer.
void RetornoSimulado240(TLbBancoClass& banco, std::vector<std::string>& retorno,
                        std::vector<Campo> cabecalho, std::vector<Campo> cabecalhoLote,
                        const CampoCnab& ocorrencia, std::span<const CampoTitulo> camposT,
                        std::span<const CampoTitulo> camposU, const CamposExtras& extrasT = {},
                        const CamposExtras& extrasU = {});

// The k-th motive of a title as it stands, at `campo`; blanks when it has none.
Campo MotivoOuBrancos(const CampoCnab& campo, const TLbTitulo& titulo, std::size_t k);

// The k-th motive code of a title (MotivoRejeicaoComando) as a number; 0 when it has none.
int MotivoSimulado(const TLbTitulo& titulo, std::size_t k);

}  // namespace lumo
