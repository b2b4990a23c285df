/*
 * Turns the engine's print data into report datasets and renders a slip template to a PDF, an HTML
 * file or a printer. Imprimir runs the base class checks, gets the template from Modelo (kept
 * between runs only in ModoThread), fills dados_ through PreencherDados, and passes both, with the
 * render options, to the renderer that Filtro selects. The bank logo reaches the template through
 * a picture callback that asks CarregaLogo.
 */
#include "issuing/impressao/boleto_fr.h"

#include <QApplication>
#include <QCoreApplication>
#include <QFileInfo>
#include <QPrinter>

#include "engine/boleto/boleto.h"
#include "engine/core/erro_lb.h"
#include "report/renderer.h"
#include "report/template_loader.h"

namespace lumo {

namespace {

// Texto and Memo both leave the switch and fall to the shared Text return.
report::FieldType TipoReport(TipoCampoImpressao tipo) {
    switch (tipo) {
        case TipoCampoImpressao::Inteiro:
            return report::FieldType::Integer;
        case TipoCampoImpressao::Decimal:
            return report::FieldType::Decimal;
        case TipoCampoImpressao::DataHora:
            return report::FieldType::Date;
        case TipoCampoImpressao::Real:
            return report::FieldType::Float;
        case TipoCampoImpressao::Texto:
        case TipoCampoImpressao::Memo:
            break;
    }
    return report::FieldType::Text;
}

// The alternatives are tried in the order text, integer, Currency, Date, and whatever remains is
// read as double. An undefined Date becomes an empty Value, and Currency's raw integer goes into
// report::Decimal, so amounts never pass through floating point.
report::Value ValorReport(const ValorImpressao& v) {
    if (const auto* s = std::get_if<std::string>(&v))
        return QString::fromUtf8(s->data(), static_cast<qsizetype>(s->size()));
    if (const auto* i = std::get_if<std::int64_t>(&v)) return *i;
    if (const auto* c = std::get_if<Currency>(&v)) return report::Decimal{c->Raw()};
    if (const auto* d = std::get_if<Date>(&v))
        return d->Definida() ? report::Value(QDate(d->Ano(), d->Mes(), d->Dia())) : report::Value();
    return std::get<double>(v);
}

QString Q(const std::string& s) {
    return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}

}  // namespace

report::Dataset ParaDataset(const ConjuntoImpressao& conjunto) {
    std::vector<report::Field> campos;
    campos.reserve(conjunto.campos->size());
    for (const CampoImpressao& c : *conjunto.campos)
        campos.push_back({QString::fromLatin1(c.nome), TipoReport(c.tipo)});
    report::Dataset d(Q(conjunto.nome), std::move(campos));
    for (const auto& registro : conjunto.registros) {
        const int r = d.append();
        // Values are set by column index, so the values of each record must follow the order of
        // conjunto.campos.
        for (std::size_t i = 0; i < registro.size(); ++i)
            d.set(r, static_cast<int>(i), ValorReport(registro[i]));
    }
    return d;
}

TLbBoletoFCFR::TLbBoletoFCFR() {
    // Without a QCoreApplication, DiretorioAplicacao keeps the value it had before.
    if (QCoreApplication::instance())
        DiretorioAplicacao = QCoreApplication::applicationDirPath().toStdString();
}

TLbTitulo* TLbBoletoFCFR::Titulo() const {
    TLbBoleto* b = LbBoleto();
    // Returns the first title whatever the index; null when no engine is linked or the list is
    // empty.
    if (!b || b->ListadeBoletos.Count() == 0) return nullptr;
    return &b->ListadeBoletos[0];
}

const report::Template& TLbBoletoFCFR::Modelo() {
    // In batch runs the template is parsed once; otherwise every run reads the file again, so an
    // edited template shows without restarting.
    if (!ModoThread || !modelo_) modelo_ = report::loadTemplate(Q(FastReportFile));
    return *modelo_;
}

void TLbBoletoFCFR::PreencherDados() {
    TLbBoleto& boleto = *LbBoleto();
    const DadosImpressao dados = MontarDadosImpressao(boleto, DirLogo());
    report::DatasetList lista;
    lista.add(ParaDataset(dados.Banco));
    lista.add(ParaDataset(dados.Cedente));
    lista.add(ParaDataset(dados.Titulo));
    dados_ = std::move(lista);
}

QImage TLbBoletoFCFR::CarregaLogo(int numeroBanco) const {
    if (OnObterLogo) return OnObterLogo(numeroBanco);
    const QString arquivo = Q(ArquivoLogo());
    return QFileInfo(arquivo).isFile() ? QImage(arquivo) : QImage();
}

void TLbBoletoFCFR::Imprimir() {
    // The base Imprimir runs first, so its checks throw before any template or dataset work.
    TLbBoletoFCClass::Imprimir();
    // The template is loaded before the datasets, so a bad template fails before the bank's data
    // is built.
    const report::Template& modelo = Modelo();
    PreencherDados();

    report::RenderOptions opcoes;
    const QString autor = Q(SoftwareHouse);
    opcoes.info = {autor, autor, autor, "Boleto", "Boleto", "Boleto"};
    const int numeroBanco = LbBoleto()->Banco.Numero();
    // The callback captures this and the bank number; only "Logo_1", "Logo_2" and "Logo_3" get the
    // logo, and any other picture name gets a null image.
    opcoes.pictures = [this, numeroBanco](const QString& nome) {
        if (nome == u"Logo_1" || nome == u"Logo_2" || nome == u"Logo_3")
            return CarregaLogo(numeroBanco);
        return QImage();
    };

    switch (Filtro) {
        case fiPDF: {
            const std::string arquivo = NomeArquivo();
            report::PdfRenderer(Q(arquivo)).render(modelo, dados_, opcoes);
            // The PDF is opened only when the run is not for e-mail and AbrirArquivo is set.
            if (!Email && AbrirArquivo) AbrirArquivo(arquivo);
            break;
        }
        case fiHTML:
            report::HtmlRenderer(Q(NomeArquivo())).render(modelo, dados_, opcoes);
            break;
        case fiJPG:
            throw EErroLb("Exportação JPG não disponível");
        case fiNenhum: {
            // QPrinter and the preview need a widgets application; a plain QCoreApplication, or
            // none at all, is refused with EErroLb.
            if (!qobject_cast<QApplication*>(QCoreApplication::instance()))
                throw EErroLb("Impressão de boletos requer a interface gráfica");
            QPrinter impressora(QPrinter::HighResolution);
            // Impressora takes precedence over PrinterName; when both are empty the QPrinter keeps
            // the system default.
            const std::string nome = Impressora.empty() ? PrinterName : Impressora;
            if (!nome.empty()) impressora.setPrinterName(Q(nome));
            impressora.setCopyCount(NumCopias());
            impressora.setDocName("Boleto");
            if (ConfiguraImpressora) ConfiguraImpressora(impressora);
            // ModoThread suppresses the preview even when MostrarSetup is on, so a batch run
            // prints without waiting on a dialog.
            if (MostrarSetup && !ModoThread)
                report::showPrintPreview(impressora, modelo, dados_, opcoes);
            else
                report::PrinterRenderer(impressora).render(modelo, dados_, opcoes);
            break;
        }
    }
}

}  // namespace lumo
