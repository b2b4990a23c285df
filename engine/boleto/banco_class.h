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
class TArquivoRemessa;
class TLinhasRetorno;
class TLayoutCnab400;
class TLayoutCnab240;
struct IdentidadeLayout;
namespace ocorrencias {
struct OcorrenciasBanco;
}

// The lines of a return file held in memory, UTF-8 (callers and tests that have them so).
using TListaRegistros = std::vector<std::string>;

// Base of every bank layout. A layout derives from it, sets its identity and sizes in its
// constructor and overrides the operations its bank needs; what it does not override keeps
// the behaviour below. One instance lives inside TLbBanco and is replaced when the layout
// changes, so a layout never keeps state that must survive a change of TipoCobranca.
class TLbBancoClass {
public:
    explicit TLbBancoClass(TLbBanco& owner);
    // A layout passes its identity (engine/boleto/identidade_banco.h), written once.
    TLbBancoClass(TLbBanco& owner, const IdentidadeLayout& identidade);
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

    // The bank's file layouts, which the frame of engine/cnab drives; null when the bank has
    // none (its files then answer "não implementada").
    virtual const TLayoutCnab400* Cnab400() const { return nullptr; }
    virtual const TLayoutCnab240* Cnab240() const { return nullptr; }
    // The bank's occurrence tables and instruction codes, which the seven occurrence
    // operations below read for the layout in force; null answers neutrally.
    virtual const ocorrencias::OcorrenciasBanco* Ocorrencias() const { return nullptr; }

    // The remittance GerarRemessa is writing, null outside it: counters a layout reports
    // between header and trailer are the file's, never the bank object's.
    const TArquivoRemessa* RemessaEmCurso() const { return remessaEmCurso_; }
    void SetRemessaEmCurso(const TArquivoRemessa* remessa) { remessaEmCurso_ = remessa; }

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
    // Occurrence translations from Ocorrencias() for Boleto().LayoutRemessa; without tables the
    // neutral results (empty texts, toRemessaRegistrar, "01"). TipoOcorrenciaToCodRemessa is
    // "01" for every value: writers take their codes from CodigoInstrucao.
    virtual std::string TipoOcorrenciaToDescricao(TLbTipoOcorrencia tipo);
    virtual TLbTipoOcorrencia CodOcorrenciaToTipo(int codOcorrencia);
    virtual std::string TipoOCorrenciaToCod(TLbTipoOcorrencia tipo);
    virtual std::string CodMotivoRejeicaoToDescricao(TLbTipoOcorrencia tipo, int codMotivo);
    virtual std::string CodMotivoRejeicaoToDescricao(TLbTipoOcorrencia tipo,
                                                     const std::string& codMotivo);
    virtual TLbTipoOcorrencia CodOcorrenciaToTipoRemessa(int codOcorrencia);
    virtual std::string TipoOcorrenciaToCodRemessa(TLbTipoOcorrencia tipo);
    // The instruction code a writer of the layout in `cnab400` puts in the file for the
    // title's occurrence (1, register, outside the bank's table).
    int CodigoInstrucao(TLbTipoOcorrencia tipo, bool cnab400) const;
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

    // Remittance writers, called by GerarRemessa in this order for the file in `remessa`
    // (engine/cnab/arquivo_remessa.h), which holds its bytes and every counter: the header
    // record(s), the records of each title, the trailer(s). They write through the bank's layout
    // (Cnab400()/Cnab240()) with the frame's structure around it; without a layout the headers
    // raise "não implementada" and the others write nothing. A bank describes its records in its
    // layout and does not override these.
    virtual void GerarRegistroHeader400(TArquivoRemessa& remessa);
    virtual void GerarRegistroTransacao400(TLbTitulo& titulo, TArquivoRemessa& remessa);
    virtual void GerarRegistroTrailler400(TArquivoRemessa& remessa);
    virtual void GerarRegistroHeader240(TArquivoRemessa& remessa);
    virtual void GerarRegistroTransacao240(TLbTitulo& titulo, TArquivoRemessa& remessa);
    virtual void GerarRegistroTrailler240(TArquivoRemessa& remessa);
    // Return readers, over the lines from the file header on: check the bank and the
    // beneficiary, clear ListadeBoletos and create one title per returned detail, through the
    // bank's layout. Without a layout they raise "não implementada".
    virtual void LerRetorno400(TLinhasRetorno& retorno);
    virtual void LerRetorno240(TLinhasRetorno& retorno);
    // The bank's side of a simulated return: header, one detail (or T and U segments) per title
    // of ListadeBoletos, trailers, written with the positions its return layout reads. Base:
    // raise "não implementada".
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

private:
    const TArquivoRemessa* remessaEmCurso_ = nullptr;
};

}  // namespace lumo
