#pragma once

#include <string>

#include "engine/boleto/tipos.h"

namespace lumo {

class TLbBoleto;

// The beneficiary of every title of the engine. Agencia, Conta and CNPJCPF normalise what
// they are given (see their setters); the other properties are plain storage.
class TLbCedente {
public:
    explicit TLbCedente(TLbBoleto& owner) : lbBoleto_(owner) {}
    TLbCedente(const TLbCedente&) = delete;
    TLbCedente& operator=(const TLbCedente&) = delete;

    std::string Nome;
    std::string CodigoCedente;
    std::string CodigoTransmissao;
    const std::string& Agencia() const { return agencia_; }
    // A number other than 0 is zero-filled to Banco.TamanhoAgencia; other text is kept.
    void SetAgencia(const std::string& valor);
    std::string AgenciaDigito;
    const std::string& Conta() const { return conta_; }
    // A number other than 0 is zero-filled to Banco.TamanhoConta; other text is kept.
    void SetConta(const std::string& valor);
    std::string ContaDigito;
    std::string Modalidade;
    std::string Convenio;
    TLbTipoCarteira TipoCarteira = tctSimples;
    TLbResponEmissao ResponEmissao = tbCliEmite;
    TLbCaracTitulo CaracTitulo = tcSimples;
    // Stored formatted ("999.999.999-99" / "99.999.999/9999-99").
    const std::string& CNPJCPF() const { return cnpjCpf_; }
    // Validates the digits as CNPJ (pJuridica, rightmost 14) or CPF (pFisica, rightmost 11);
    // throws EErroLb with the validator's message and keeps the old value when invalid.
    // Set TipoInscricao first.
    void SetCNPJCPF(const std::string& valor);
    TLbPessoaCedente TipoInscricao = pJuridica;
    std::string Logradouro;
    std::string NumeroRes;
    std::string Complemento;
    std::string Bairro;
    std::string Cidade;
    std::string UF;
    std::string CEP;
    std::string Telefone;

    TLbBoleto& LbBoleto() const { return lbBoleto_; }

private:
    TLbBoleto& lbBoleto_;
    std::string agencia_;
    std::string conta_;
    std::string cnpjCpf_;
};

}  // namespace lumo
