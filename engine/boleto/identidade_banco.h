#pragma once

#include "engine/boleto/tipos.h"

namespace lumo {

// Identity and sizes of a bank layout, written once: a layout class passes its own to the
// TLbBancoClass constructor and the registry lists the same constant, so the slip, the files
// and the bank picker all read one value.
struct IdentidadeLayout {
    TLbTipoCobranca tipo;
    int numero;
    int digito;
    const char* nome;
    int tamanhoAgencia;
    int tamanhoConta;
    int tamanhoCarteira;
    int tamanhoMaximoNossoNum;
    const char* codigosMoraAceitos = nullptr;     // null keeps the base default "12"
    const char* codigosGeracaoAceitos = nullptr;  // null keeps the base default "0123456789"
    int numeroCorrespondente = 0;
    int layoutVersaoArquivo = 0;
    int layoutVersaoLote = 0;
};

}  // namespace lumo
