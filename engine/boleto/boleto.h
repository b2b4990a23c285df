#pragma once

#include <functional>
#include <iosfwd>
#include <string>
#include <vector>

#include "engine/boleto/banco.h"
#include "engine/boleto/boleto_fc.h"
#include "engine/boleto/cedente.h"
#include "engine/boleto/lista_boletos.h"
#include "engine/boleto/titulo.h"
#include "engine/core/currency.h"
#include "engine/core/data.h"

namespace lumo {

class TLbMail;
class TLinhasRetorno;

// The bank-slip engine: one beneficiary, one bank selector and the list of titles; writes
// remittance files and reads return files through the selected bank. Not copyable: the bank
// object, the beneficiary and the titles all point back at it.
class TLbBoleto {
public:
    TLbBoleto();
    ~TLbBoleto();
    TLbBoleto(const TLbBoleto&) = delete;
    TLbBoleto& operator=(const TLbBoleto&) = delete;

    std::string About;
    TLbMail* MAIL = nullptr;
    // True makes bank 104's CNAB 240 headers say "REMESSA-TESTE".
    bool Homologacao = false;
    TLbBanco Banco;
    TLbCedente Cedente;
    std::string NomeArqRemessa;
    std::string DirArqRemessa;
    std::string NomeArqRetorno;
    std::string DirArqRetorno;
    int NumeroArquivo = 0;
    Date DataArquivo;
    Date DataCreditoLanc;
    // True lets a return file fill the beneficiary and switch the bank.
    bool LeCedenteRetorno = false;
    TLbLayoutRemessa LayoutRemessa = c400;
    bool ImprimirMensagemPadrao = true;
    TListadeBoletos ListadeBoletos;
    // When set, LerRetorno hands each title over once its lines are read (when the next title
    // begins, the last ones at the end of the file) and drops it from ListadeBoletos, so a long
    // file is read in flat memory. Nothing is handed over past a failing line.
    std::function<void(TLbTitulo&)> AoLerTitulo;
    Currency ValorTotalTitulos;
    // The clock that file names, headers and new titles read; tests fix it.
    std::function<DataHora()> Relogio = &DataHora::Agora;

    TLbBoletoFCClass* LbBoletoFC() const { return lbBoletoFC_; }
    // Links the printer both ways (null unlinks); a printer linked elsewhere is moved here.
    void SetLbBoletoFC(TLbBoletoFCClass* fc);

    // New title with the defaults of the current bank and beneficiary, owned by the list.
    TLbTitulo& CriarTituloNaLista();
    // The same with the processing date read once by a caller creating many titles.
    TLbTitulo& CriarTituloNaLista(const Date& processamento);
    // Throws EErroLb with the first missing beneficiary datum.
    void ChecarDadosObrigatorios() const;
    // Layout of a bank code; throws "Erro ao configurar o tipo de cobrança.\r\nNúmero do Banco
    // inválido: N" for an unknown code.
    static TLbTipoCobranca GetTipoCobranca(int numeroBanco);

    void Imprimir();
    void GerarPDF();
    void GerarHTML();

    // Appends the standard instruction lines of a title (only with ImprimirMensagemPadrao).
    void AdicionarMensagensPadroes(const TLbTitulo& titulo, std::vector<std::string>& lista) const;

    // Writes the remittance file of every title and returns its full path. The records go to
    // disk a block at a time as they are built; the file appears whole or not at all, nothing
    // is left when any record fails. Defined in engine/cnab.
    std::string GerarRemessa(int numeroRemessa);
    // The bytes GerarRemessa would write (every record built and checked, Windows-1252, CR LF),
    // without touching the disk. Defined in engine/cnab.
    std::string MontarRemessa(int numeroRemessa);
    // The file header and this title's records alone, built as GerarRemessa builds them: throws
    // what GerarRemessa throws for this title, to tell which title of a refused file is at fault.
    void ConferirTituloRemessa(TLbTitulo& titulo, int numeroRemessa);
    // Writes to `caminho` the return file the bank would send for every title of the list (its
    // OcorrenciaOriginal, motives, values and dates), in LayoutRemessa; for tests and
    // homologation. Throws EErroLb for a bank without a simulated return. Defined in engine/cnab.
    std::string GerarRetornoSimulado(const std::string& caminho);
    // Reads NomeArqRetorno (or DirArqRetorno + NomeArqRetorno), or a stream from its start, and
    // fills ListadeBoletos through the bank's reader. Defined in engine/cnab.
    void LerRetorno();
    void LerRetorno(std::istream& stream);

private:
    void LerRetornoLinhas(TLinhasRetorno& linhas, const std::string& caminho);

    TLbBoletoFCClass* lbBoletoFC_ = nullptr;
};

}  // namespace lumo
