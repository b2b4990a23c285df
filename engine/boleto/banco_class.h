#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/boleto/tipo_ocorrencia.h"
#include "engine/boleto/tipos.h"
#include "engine/core/calc_digito.h"
#include "engine/core/data.h"

namespace lumo {

class TLbBanco;
class TLbBoleto;
class TLbCedente;
class TLbTitulo;

// Remittance being built, or return file being read: one text per entry, UTF-8 inside.
using TListaRegistros = std::vector<std::string>;

// Base of every bank layout. A layout derives from it, sets its identity and sizes in its
// constructor and overrides the operations its bank needs; what it does not override keeps
// the behaviour below. One instance lives inside TLbBanco and is replaced when the layout
// changes, so a layout never keeps state that must survive a change of TipoCobranca.
class TLbBancoClass {
public:
    explicit TLbBancoClass(TLbBanco& owner);
    virtual ~TLbBancoClass();
    TLbBancoClass(const TLbBancoClass&) = delete;
    TLbBancoClass& operator=(const TLbBancoClass&) = delete;

    // Identity and sizes (base defaults); layouts set them in their constructor.
    int Digito = 0;
    std::string Nome = "Não definido";
    int Numero = 0;
    TLbCalcDigito Modulo;
    int TamanhoAgencia = 4;
    int TamanhoCarteira = 0;
    int TamanhoConta = 10;
    TLbBanco& LbBanco;
    int TamanhoMaximoNossoNum = 10;
    std::vector<std::string> OrientacoesBanco;
    std::string CodigosMoraAceitos = "12";
    std::string CodigosGeracaoAceitos = "0123456789";
    int NumeroCorrespondente = 0;
    int LayoutVersaoArquivo = 0;
    int LayoutVersaoLote = 0;

    // Shortcuts to the engine that owns this bank.
    TLbBoleto& Boleto() const;
    TLbCedente& Cedente() const;
    // The rightmost n characters of s; a shorter s is zero-filled on the left to n. Layouts cut
    // numbers this way where a bank takes "the last n digits" of a longer field.
    static std::string UltimosComZeros(std::string_view s, std::size_t n);

    // "Pagar preferencialmente nas agencias do <Nome>".
    virtual std::string LocalPagamento();
    // Empty text.
    virtual std::string CalcularDigitoVerificador(TLbTitulo& titulo);
    // TamanhoMaximoNossoNum.
    virtual int CalcularTamMaximoNossoNumero(const std::string& carteira,
                                             const std::string& nossoNumero = "",
                                             const std::string& convenio = "");
    // The ordinal as one digit, "0".."7".
    virtual std::string TipoDescontoToString(TLbTipoDesconto tipo);
    // Occurrence translations; the base results are the neutral ones (empty texts,
    // toRemessaRegistrar, "01").
    virtual std::string TipoOcorrenciaToDescricao(TLbTipoOcorrencia tipo);
    virtual TLbTipoOcorrencia CodOcorrenciaToTipo(int codOcorrencia);
    virtual std::string TipoOCorrenciaToCod(TLbTipoOcorrencia tipo);
    virtual std::string CodMotivoRejeicaoToDescricao(TLbTipoOcorrencia tipo, int codMotivo);
    virtual std::string CodMotivoRejeicaoToDescricao(TLbTipoOcorrencia tipo,
                                                     const std::string& codMotivo);
    virtual TLbTipoOcorrencia CodOcorrenciaToTipoRemessa(int codOcorrencia);
    virtual std::string TipoOcorrenciaToCodRemessa(TLbTipoOcorrencia tipo);
    // Empty text: a layout builds its barcode with MontarCodigoBarras44 (engine/core).
    virtual std::string MontarCodigoBarras(TLbTitulo& titulo);
    // The title's NossoNumero.
    virtual std::string MontarCampoNossoNumero(TLbTitulo& titulo);
    // The 54-character line of a 44-digit barcode (the same for every bank).
    virtual std::string MontarLinhaDigitavel(const std::string& codigoBarras, TLbTitulo& titulo);
    // Empty text.
    virtual std::string MontarCampoCodigoCedente(TLbTitulo& titulo);
    // The title's Carteira.
    virtual std::string MontarCampoCarteira(TLbTitulo& titulo);

    // Remittance writers. CNAB 400: each call appends its record(s) to `remessa`, numbering
    // them from remessa.size(). CNAB 240: each call returns its records joined by "\r\n"; the
    // layout counts its own records. Base: the headers raise "não implementada", the others
    // write nothing.
    virtual void GerarRegistroHeader400(int numeroRemessa, TListaRegistros& remessa);
    virtual std::string GerarRegistroHeader240(int numeroRemessa);
    virtual void GerarRegistroTransacao400(TLbTitulo& titulo, TListaRegistros& remessa);
    virtual std::string GerarRegistroTransacao240(TLbTitulo& titulo);
    virtual void GerarRegistroTrailler400(TListaRegistros& remessa);
    virtual std::string GerarRegistroTrailler240(TListaRegistros& remessa);
    // Return readers: check the bank and the beneficiary, clear ListadeBoletos and create one
    // title per returned detail. Base: raise "não implementada".
    virtual void LerRetorno400(TListaRegistros& retorno);
    virtual void LerRetorno240(TListaRegistros& retorno);
    // The bank's side of a simulated return: header, one detail (or T and U segments) per title
    // of ListadeBoletos, trailers, written with the reader's own field positions. Base: raise
    // "não implementada".
    virtual void GerarRetornoSimulado400(TListaRegistros& retorno);
    virtual void GerarRetornoSimulado240(TListaRegistros& retorno);

    // DirArqRemessa joined to NomeArqRemessa, or to "cb" + ddmm + counter + ".rem" with the
    // first counter 01..99 not yet used. Throws EErroLb when all 99 names of the day exist.
    virtual std::string CalcularNomeArquivoRemessa();
    // Checks the beneficiary data of a return header against Cedente; true or throws EErroLb.
    virtual bool ValidarDadosRetorno(const std::string& agencia, const std::string& contaCedente,
                                     const std::string& cnpjCpf = "",
                                     bool validaCodCedente = false);

protected:
    // Due-date factor of the barcode (GerarFatorVencimento in engine/core).
    virtual std::string GerarFatorVencimento(const Date& vencimento);
    // General barcode check digit over the 43 digits without position 5.
    virtual std::string GerarDVCodigoBarras(const std::string& codigo43);
    // Raises "Função <operacao> não implementada  para o banco <Nome>" and two help lines.
    [[noreturn]] void RecusarNaoImplementada(std::string_view operacao) const;
};

}  // namespace lumo
