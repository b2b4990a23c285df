#pragma once

#include <QImage>
#include <QPrinter>
#include <functional>
#include <optional>
#include <string>

#include "engine/boleto/boleto_fc.h"
#include "engine/impressao/dados_impressao.h"
#include "report/dataset.h"
#include "report/template.h"

namespace lumo {

class TLbTitulo;

// The slip printer over the report engine: fills the "Banco", "Cedente" and "Titulo" datasets
// from the linked engine and renders the template to the printer (with preview), a PDF or an
// HTML file, as Filtro says. Link it with TLbBoleto::SetLbBoletoFC and call the engine's
// Imprimir / GerarPDF / GerarHTML, which check the beneficiary first.
class TLbBoletoFCFR : public TLbBoletoFCClass {
public:
    // DiretorioAplicacao starts as the executable's folder.
    TLbBoletoFCFR();

    // A template path (".lrt", backslashes accepted) or the template text itself.
    std::string FastReportFile;
    // Printer name for fiNenhum; empty uses PrinterName, then the system default.
    std::string Impressora;
    // Loads the template once and prints without dialogs: for batch runs.
    bool ModoThread = false;
    // Kept for the configuration screens; our PDFs have no background and always embed their
    // fonts (subsets), so a slip prints the same on any machine.
    bool IncorporarBackgroundPdf = false;
    bool IncorporarFontesPdf = true;
    // Supplies the bank logo instead of ArquivoLogo (a null image leaves the template's mark).
    std::function<QImage(int numeroBanco)> OnObterLogo;
    // Called with the finished PDF unless Email is set; the desktop opens the file with it.
    std::function<void(const std::string& arquivo)> AbrirArquivo;
    // Called with the printer of fiNenhum once its name and copies are set, before the preview
    // or the print (a run without a printer sends it to a PDF file here).
    std::function<void(QPrinter& impressora)> ConfiguraImpressora;

    // The title at the current index (always the first); null without titles.
    TLbTitulo* Titulo() const;

    // The checks of the base class, the template (see FastReportFile), the datasets, then the
    // output of Filtro. Throws EErroLb for a missing engine or titles, lumo::report::ReportError
    // for template and rendering errors, and the bank's errors while building the datasets.
    void Imprimir() override;

    // OnObterLogo when set, else the picture in ArquivoLogo when that file exists.
    QImage CarregaLogo(int numeroBanco) const;
    // The datasets of the last run.
    const report::DatasetList& Dados() const { return dados_; }

private:
    const report::Template& Modelo();
    void PreencherDados();

    std::optional<report::Template> modelo_;
    report::DatasetList dados_;
};

// The report datasets of the engine's print data (texts UTF-8 to QString, amounts exact).
report::Dataset ParaDataset(const ConjuntoImpressao& conjunto);

}  // namespace lumo
