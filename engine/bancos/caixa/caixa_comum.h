#pragma once

// What the writers and readers of bank 104 share, in its own layout and in its SICOB form.

#include <string>

#include "engine/boleto/cedente.h"
#include "engine/boleto/tipo_ocorrencia.h"
#include "engine/cnab/arquivo_retorno.h"
#include "engine/ocorrencias/tabela_ocorrencias.h"

namespace lumo::caixa {

// Who issues and sends the slip: the beneficiary (`cliente`: 20 in this layout, 22 in SICOB),
// 11 the bank, 41 the bank again, 52 the bank without sending it.
constexpr int CodigoEmissao(TLbResponEmissao r, int cliente = 20) {
    switch (r) {
        case tbBancoEmite:
            return 11;
        case tbBancoReemite:
            return 41;
        case tbBancoNaoReemite:
            return 52;
        default:
            return cliente;
    }
}

// The bank's tables have no code for a value outside them (their default code is 0): its code
// is then empty, and so is its text.
std::string CodigoOuVazio(const ocorrencias::TabelaRetorno& tabela, TLbTipoOcorrencia tipo);
std::string TextoOuVazio(const ocorrencias::TabelaRetorno& tabela, TLbTipoOcorrencia tipo);

// With LeCedenteRetorno (or `tipoSempre` for the inscription type): the beneficiary the file
// describes, the inscription type last. A document the setter refuses (a sample file's zeros)
// leaves the configured one.
void CopiarCedenteDoArquivo(TArquivoRetorno& r, bool tipoSempre);

}  // namespace lumo::caixa
