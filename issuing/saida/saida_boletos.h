#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <functional>

#include "issuing/email/envia_email.h"

namespace lumo {

struct TLoteEmissao;
class TClientDataSet;
class TLbTitulo;
class TLbBoletoFCFR;

// Printing and export of the batch's selected titles and the e-mail action: the rules behind
// the main window's "Imprimir" (print with preview; PDF of all titles), "Imprimir Individual"
// (one PDF per title), "Exportar para HTML" and "Enviar PDF por e-Mail". Each action confirms
// through TMensagens, lets the slip assembly (TMontaBoletos) build the engine's titles and asks
// the slip printer for the output, reporting every step in the batch's log.
//
// A run whose assembly stops at a title (a folder that cannot be created, an old file that
// cannot be replaced) is a failure: "Processo Abortado !", and an e-mail run sends nothing.
class TSaidaBoletos {
public:
    explicit TSaidaBoletos(TLoteEmissao& lote);
    ~TSaidaBoletos();
    TSaidaBoletos(const TSaidaBoletos&) = delete;
    TSaidaBoletos& operator=(const TSaidaBoletos&) = delete;

    // Hooks of the window (all optional): the hourglass; the desktop's opener for a written
    // file; the sending of the e-mail work list (TfrmEnviaEmail in the window; without it the
    // list is only built).
    std::function<void(bool ocupado)> Ocupado;
    std::function<void(const QString& arquivo)> AbreArquivo;
    std::function<void(const TListaEnvioEmail& lista)> EnviaLista;
    // The clock of the file names' time stamps.
    std::function<QDateTime()> Agora = [] { return QDateTime::currentDateTime(); };

    // Folders of the files; empty means the application folder + "PDFs", "HTMLs" and
    // "PDF_email". Created with their parents when missing.
    QString PastaPdf, PastaHtml, PastaEmail;
    // False: no confirmation is asked (the command line).
    bool Confirmar = true;

    // Each returns true when the output was produced (or the work list handed over); false
    // when the user declined, the assembly failed or stopped, or a folder was missing. Engine
    // and report errors propagate to the caller's handler after the cursor is restored.
    bool act_Tit_ImprimirExecute();
    bool act_Tit_ExportaPDFExecute();
    bool act_Tit_ImprimirIndividualExecute();
    bool act_Tit_ExportaHTMLExecute();
    bool act_Tit_EnviaEmailExecute();

    // What the last run wrote: the one PDF or HTML file, the per-title PDFs, the work list.
    QString Arquivo;
    QStringList Arquivos;
    TListaEnvioEmail ListaEnvioEmail;

    // "MM_dd_hhmmss" (07_19_170536 for 19 July, 17:05:36).
    static QString CarimboTempo(const QDateTime& momento);

private:
    bool Confirma(const QString& texto) const;
    // Runs the assembly; false when it failed or stopped.
    bool Monta();
    // The frame of the file actions: log cleared, the assembly, "Processo Abortado !" when it
    // failed, else `depoisDeMontar`; "Processo concluído" in every case.
    bool GeraArquivos(const std::function<bool()>& depoisDeMontar);
    bool GravaPdfDoTitulo(TLbTitulo& titulo, TClientDataSet& item);
    QString Pasta(const QString& escolhida, const char* padrao) const;
    bool GaranteDiretorio(const QString& pasta) const;
    QString RotuloDocumento(TClientDataSet& item) const;
    QString EmailDoCliente(const QString& codigo, const QString& doCadastro) const;
    TLbBoletoFCFR* Impressora() const;

    TLoteEmissao& lote_;
    bool parou_ = false;
};

}  // namespace lumo
