#pragma once

#include <string>
#include <vector>

#include "engine/boleto/tipo_ocorrencia.h"
#include "engine/boleto/tipos.h"
#include "engine/core/currency.h"
#include "engine/core/data.h"

namespace lumo {

class TLbBoleto;
class TLbTitulo;

class TLbSacadoAvalista {
public:
    TLbPessoa Pessoa = pFisica;
    std::string NomeAvalista;
    std::string CNPJCPF;
    std::string Logradouro;
    std::string Numero;
    std::string Complemento;
    std::string Bairro;
    std::string Cidade;
    std::string UF;
    std::string CEP;
    std::string Email;
    std::string Fone;
    std::string InscricaoNr;
};

// The payer. Values are stored as given.
class TLbSacado {
public:
    TLbPessoa Pessoa = pFisica;
    TLbSacadoAvalista SacadoAvalista;
    const std::string& Avalista() const { return SacadoAvalista.NomeAvalista; }
    void SetAvalista(const std::string& nome) { SacadoAvalista.NomeAvalista = nome; }
    std::string NomeSacado;
    std::string CNPJCPF;
    std::string Logradouro;
    std::string Numero;
    std::string Complemento;
    std::string Bairro;
    std::string Cidade;
    std::string UF;
    std::string CEP;
    std::string Email;
    std::string Fone;
};

// Settlement details reported by a return file.
class TLbTituloLiquidacao {
public:
    int Banco = 0;
    std::string Agencia;
    std::string Origem;
    std::string FormaPagto;
};

// The remittance instruction of a title, or the occurrence read from a return file. Its
// texts are computed on demand by the bank selected at that moment.
class TLbOcorrencia {
public:
    explicit TLbOcorrencia(TLbTitulo& owner) : titulo_(owner) {}
    TLbOcorrencia(const TLbOcorrencia&) = delete;
    TLbOcorrencia& operator=(const TLbOcorrencia&) = delete;

    TLbTipoOcorrencia Tipo = toRemessaRegistrar;
    // The code as the return file wrote it (empty for a title not read from a file).
    std::string CodigoArquivo;
    std::string Descricao() const;
    // The bank's code of Tipo; for a title read with a code the bank does not know (Tipo is
    // then toRetornoOutrasOcorrencias), the code as read, which would otherwise be lost.
    std::string CodigoBanco() const;

private:
    TLbTitulo& titulo_;
};

// One slip. Created by TLbBoleto::CriarTituloNaLista, owned by the engine's title list.
// Properties with rules have a getter and a Set... method (the rules and messages are on the
// setters); the rest are plain members.
class TLbTitulo {
public:
    explicit TLbTitulo(TLbBoleto& owner);
    // With the processing date the caller read once for many titles (a return file's).
    TLbTitulo(TLbBoleto& owner, const Date& processamento);
    TLbTitulo(const TLbTitulo&) = delete;
    TLbTitulo& operator=(const TLbTitulo&) = delete;

    TLbBoleto& LbBoleto() const { return lbBoleto_; }

    std::string LocalPagamento;
    const Date& Vencimento() const { return vencimento_; }
    void SetVencimento(const Date& d);
    Date DataDocumento;
    std::string NumeroDocumento;
    std::string EspecieDoc = "DM";
    TLbAceiteTitulo Aceite = atNao;
    Date DataProcessamento;
    const std::string& NossoNumero() const { return nossoNumero_; }
    // Keeps the digits, zero-filled to the bank's maximum for this portfolio; a longer number
    // throws "Tamanho Máximo do Nosso Número é: N". Set Carteira first.
    void SetNossoNumero(const std::string& valor);
    std::string UsoBanco;
    const std::string& Carteira() const { return carteira_; }
    // A number above 0 is zero-filled to Banco.TamanhoCarteira; "RG", "SR"... are kept.
    void SetCarteira(const std::string& valor);
    TLbCarteiraEnvio CarteiraEnvio = tceCedente;
    TLbCodigoDesconto CodigoDesconto = cdSemDesconto;
    TLbCodigoJuros CodigoMoraJuros = cjValorDia;
    TLbCodigoMulta CodigoMulta = cmValorFixo;
    TLbCodigoNegativacao CodigoNegativacao = cnNenhum;
    std::string EspecieMod;
    std::string ContaTitulo;
    Currency ValorDocumento;
    std::vector<std::string> Mensagem;
    std::vector<std::string> Informativo;
    std::vector<std::string> Instrucoes;
    std::string Instrucao1;
    std::string Instrucao2;
    std::string Instrucao3;
    TLbSacado Sacado;
    int Parcela() const { return parcela_; }
    // Under a booklet layout of the linked printer, refuses an instalment above the total.
    void SetParcela(int valor);
    int TotalParcelas() const { return totalParcelas_; }
    void SetTotalParcelas(int valor);
    std::string CodigoLiquidacao;
    std::string CodigoLiquidacaoDescricao;
    TLbOcorrencia OcorrenciaOriginal;
    TLbTipoDesconto TipoDesconto = tdNaoConcederDesconto;
    TLbTipoDesconto TipoDesconto2 = tdNaoConcederDesconto;
    Currency TaxaMoraJuros;
    Currency Decimais;
    std::vector<std::string> MotivoRejeicaoComando;
    std::vector<std::string> DescricaoMotivoRejeicaoComando;
    Date DataOcorrencia;
    Date DataCredito;
    Date DataAbatimento;
    Date DataDesconto;
    Date DataDesconto2;
    Date DataMoraJuros;
    Date DataMulta;
    Date DataBaixa;
    Date DataLimitePagto;
    const Date& DataProtesto() const { return dataProtesto_; }
    void SetDataProtesto(const Date& d);
    int DiasDeProtesto() const { return diasDeProtesto_; }
    void SetDiasDeProtesto(int dias);
    Currency ValorDespesaCobranca;
    Currency ValorAbatimento;
    Currency ValorDesconto;
    Currency ValorDesconto2;
    Currency ValorMoraJuros;
    Currency ValorIOF;
    Currency ValorOutrasDespesas;
    Currency ValorOutrosCreditos;
    Currency ValorPago;
    Currency ValorRecebido;
    std::string Referencia;
    std::string Versao;
    std::string TextoLivre;
    std::string SeuNumero;
    double PercentualMulta = 0;
    bool MultaValorFixo = false;
    Currency ValorDescontoAntDia;
    const std::string& CodigoMora() const { return codigoMora_; }
    // Accepted only as a substring of Banco.CodigosMoraAceitos.
    void SetCodigoMora(const std::string& valor);
    TLbTipoDiasIntrucao TipoDiasProtesto() const { return tipoDiasProtesto_; }
    void SetTipoDiasProtesto(TLbTipoDiasIntrucao tipo);
    TLbTipoImpressao TipoImpressao = tipNormal;
    const std::string& LinhaDigitada() const { return linhaDigitada_; }
    // For the slip print data, which fills the typed line it computed.
    void DefinirLinhaDigitada(std::string linha) { linhaDigitada_ = std::move(linha); }
    const std::string& CodigoGeracao() const { return codigoGeracao_; }
    // Accepted only as a substring of Banco.CodigosGeracaoAceitos.
    void SetCodigoGeracao(const std::string& valor);
    TLbTituloLiquidacao Liquidacao;
    TLbCaracTitulo CaracTitulo = tcSimples;

private:
    void AjustarProtesto();

    TLbBoleto& lbBoleto_;
    Date vencimento_;
    std::string nossoNumero_;
    std::string carteira_;
    int parcela_ = 0;
    int totalParcelas_ = 0;
    Date dataProtesto_;
    int diasDeProtesto_ = 0;
    std::string codigoMora_;
    TLbTipoDiasIntrucao tipoDiasProtesto_ = diCorridos;
    std::string linhaDigitada_;
    std::string codigoGeracao_ = "2";
};

}  // namespace lumo
