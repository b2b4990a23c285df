/*
 * Helpers shared by the bank 104 readers: they turn an occurrence type into its two-digit code or
 * its text through a return table. They also copy the beneficiary read from a return file onto the
 * boleto's.
 */
#include "engine/bancos/caixa/caixa_comum.h"

#include "engine/boleto/boleto.h"
#include "engine/core/erro_lb.h"
#include "engine/core/texto.h"

namespace lumo::caixa {

std::string CodigoOuVazio(const ocorrencias::TabelaRetorno& tabela, TLbTipoOcorrencia tipo) {
    const int codigo = tabela.CodigoNumerico(tipo);
    // A type whose code is 0 yields an empty string; any other code is padded to two digits, so 6
    // gives "06".
    return codigo == 0 ? std::string() : InteiroComZeros(codigo, 2);
}

std::string TextoOuVazio(const ocorrencias::TabelaRetorno& tabela, TLbTipoOcorrencia tipo) {
    return std::string(tabela.TextoDoCodigo(tabela.CodigoNumerico(tipo)));
}

void CopiarCedenteDoArquivo(TArquivoRetorno& r, bool tipoSempre) {
    TLbCedente& c = r.Boleto().Cedente;
    if (r.Boleto().LeCedenteRetorno) {
        // The copy drops the document and the type, so CopiarPara leaves both alone. The document
        // then goes through the setter, and the type is written after it.
        TCedenteRetorno d = r.Cedente;
        d.CNPJCPF.reset();
        d.TipoInscricao.reset();
        d.CopiarPara(c);
        try {
            if (r.Cedente.CNPJCPF) c.SetCNPJCPF(*r.Cedente.CNPJCPF);
        } catch (const EErroLb&) {
        }
    } else if (!tipoSempre) {
        return;
    }
    if (r.Cedente.TipoInscricao) c.TipoInscricao = *r.Cedente.TipoInscricao;
}

}  // namespace lumo::caixa
