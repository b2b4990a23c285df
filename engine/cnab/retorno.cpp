// The return frame: TLbBoleto::LerRetorno and the beneficiary check of the readers.

#include <filesystem>

#include "engine/boleto/boleto.h"
#include "engine/cnab/arquivo_cnab.h"
#include "engine/core/arquivos.h"
#include "engine/core/erro_lb.h"
#include "engine/core/texto.h"

namespace lumo {

void TLbBoleto::LerRetorno() {
    ListadeBoletos.Clear();
    if (NomeArqRetorno.empty()) throw EErroLb("NomeArqRetorno deve ser informado.");
    std::string caminho = NomeArqRetorno;
    if (!ArquivoExiste(caminho)) {
        std::string dir = DirArqRetorno;
        if (!dir.empty() && dir.back() != '/' && dir.back() != '\\')
            dir += static_cast<char>(std::filesystem::path::preferred_separator);
        caminho = dir + NomeArqRetorno;
    }
    if (!ArquivoExiste(caminho)) throw EErroLb("Arquivo não encontrado:\r\n" + caminho);
    std::vector<std::string> linhas = CarregarLinhasArquivo(caminho);
    LerRetornoLinhas(linhas, caminho);
}

void TLbBoleto::LerRetorno(std::istream& stream) {
    ListadeBoletos.Clear();
    std::vector<std::string> linhas = CarregarLinhas(stream);
    LerRetornoLinhas(linhas, std::string());
}

void TLbBoleto::LerRetornoLinhas(std::vector<std::string>& linhas, const std::string& caminho) {
    if (linhas.empty())
        throw EErroLb("O Arquivo de Retorno:\r\n" + caminho +
                      "\r\nestá vazio.\r\n Não há dados para processar");

    const std::string& cabecalho = linhas[0];
    const std::size_t tamanho = ContarCaracteres(cabecalho);
    std::string codigoBanco;
    if (tamanho == 240) {
        if (CopiarCaracteres(cabecalho, 143, 1) != "2")
            throw EErroLb(caminho +
                          "\r\nNão é um arquivo de Retorno de cobrança com layout CNAB240");
        codigoBanco = CopiarCaracteres(cabecalho, 1, 3);
        LayoutRemessa = c240;
    } else if (tamanho == 400) {
        if (CopiarCaracteres(cabecalho, 1, 9) != "02RETORNO")
            throw EErroLb(caminho +
                          "\r\nNão é um arquivo de Retorno de cobrança com layout CNAB400");
        codigoBanco = CopiarCaracteres(cabecalho, 77, 3);
        LayoutRemessa = c400;
    } else {
        throw EErroLb(caminho + "\r\nNão é um arquivo de  Retorno de cobrança CNAB240 ou CNAB400");
    }

    if (codigoBanco != InteiroComZeros(Banco.Numero(), 3) &&
        codigoBanco != InteiroComZeros(Banco.NumeroCorrespondente(), 3)) {
        if (!LeCedenteRetorno) throw EErroLb("Arquivo de retorno de banco diferente do Cedente");
        const std::int64_t numero =
            EhNumerico(codigoBanco) ? TextoParaInteiroDef(codigoBanco, -1) : -1;
        if (numero < 0)
            throw EErroLb("Erro ao configurar o tipo de cobrança.\r\nNúmero do Banco inválido: " +
                          codigoBanco);
        Banco.SetTipoCobranca(GetTipoCobranca(static_cast<int>(numero)));
    }

    if (LayoutRemessa == c240)
        Banco.LerRetorno240(linhas);
    else
        Banco.LerRetorno400(linhas);
}

bool TLbBancoClass::ValidarDadosRetorno(const std::string& agencia, const std::string& contaCedente,
                                        const std::string& cnpjCpf, bool validaCodCedente) {
    const TLbBoleto& b = Boleto();
    if (b.LeCedenteRetorno) return true;
    const TLbCedente& c = b.Cedente;

    if (!cnpjCpf.empty() && cnpjCpf != ApenasDigitos(c.CNPJCPF()))
        throw EErroLb("CNPJ\\CPF: " + cnpjCpf +
                      " do arquivo não corresponde aos dados do Cedente!");

    if (!contaCedente.empty()) {
        const bool agenciaConfere = agencia == ApenasDigitos(c.Agencia());
        bool contaConfere;
        if (validaCodCedente) {
            contaConfere = TextoParaInteiroDef(contaCedente, 0) ==
                           TextoParaInteiroDef(ApenasDigitos(c.CodigoCedente), 0);
        } else {
            contaConfere = contaCedente == CaracteresADireita(ApenasDigitos(c.Conta()),
                                                              ContarCaracteres(contaCedente));
        }
        if (!agenciaConfere || !contaConfere)
            throw EErroLb("Agencia: " + agencia + " \\ Conta: " + contaCedente +
                          " do arquivo não correspondem aos dados do Cedente!");
    }
    return true;
}

}  // namespace lumo
