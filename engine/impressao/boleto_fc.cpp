/*
 * Resolves where boleto output and logos go, relative to DiretorioAplicacao. GerarPDF and
 * GerarHTML each switch the print settings to a file filter for one Imprimir call. GuardaImpressao
 * puts the settings back when that call's scope ends. Imprimir requires an attached engine that
 * holds at least one title.
 */
#include "engine/boleto/boleto_fc.h"

#include <string_view>

#include "engine/boleto/boleto.h"
#include "engine/core/arquivos.h"
#include "engine/core/erro_lb.h"
#include "engine/core/texto.h"

namespace lumo {

namespace {

bool EhSeparador(char c) {
    return c == '/' || c == '\\';
}

// Removes every trailing '/' or '\'. "C:\Logos\" gives "C:\Logos", and "/" gives "", which
// GerarPDF handles as the root folder.
std::string SemSeparadorFinal(std::string_view s) {
    while (!s.empty() && EhSeparador(s.back()))
        s.remove_suffix(1);
    return std::string(s);
}

// Settings that GerarPDF and GerarHTML change for one run; restored also when Imprimir throws,
// so a failed export never leaves the printer switched to a file filter.
class GuardaImpressao {
public:
    // The four settings are read at construction and written back by the destructor. Copying is
    // deleted so exactly one restore happens.
    explicit GuardaImpressao(TLbBoletoFCClass& fc)
        : fc_(fc),
          filtro_(fc.Filtro),
          preview_(fc.MostrarPreview),
          setup_(fc.MostrarSetup),
          printer_(fc.PrinterName) {}
    ~GuardaImpressao() {
        fc_.Filtro = filtro_;
        fc_.MostrarPreview = preview_;
        fc_.MostrarSetup = setup_;
        fc_.PrinterName = std::move(printer_);
    }
    GuardaImpressao(const GuardaImpressao&) = delete;
    GuardaImpressao& operator=(const GuardaImpressao&) = delete;

private:
    TLbBoletoFCClass& fc_;
    TLbBoletoFCFiltro filtro_;
    bool preview_;
    bool setup_;
    std::string printer_;
};

}  // namespace

std::string TLbBoletoFCClass::DirLogo() const {
    // An unset logo folder falls back to "Logos" under the application directory.
    if (dirLogo_.empty()) return JuntarCaminho(DiretorioAplicacao, "Logos");
    return dirLogo_;
}

void TLbBoletoFCClass::SetDirLogo(const std::string& valor) {
    dirLogo_ = SemSeparadorFinal(Aparar(valor));
}

std::string TLbBoletoFCClass::NomeArquivo() const {
    std::string nome(Aparar(nomeArquivo_));
    if (nome.empty()) return nome;
#ifndef _WIN32
    // Names configured on Windows ("PDFs\boleto.pdf") keep working here.
    for (char& c : nome)
        if (c == '\\') c = '/';
#endif
    // A bare file name goes into the application directory. Any name holding a separator, relative
    // or absolute, is used as it stands.
    if (nome.find_first_of("/\\") == std::string::npos && !DiretorioAplicacao.empty())
        return JuntarCaminho(DiretorioAplicacao, nome);
    return nome;
}

std::string TLbBoletoFCClass::ArquivoLogo() const {
    // Without an engine the bank number is 0, giving "000.bmp". Bank 1 gives "001.bmp".
    const int numero = lbBoleto_ ? lbBoleto_->Banco.Numero() : 0;
    return JuntarCaminho(DirLogo(), InteiroComZeros(numero, 3) + ".bmp");
}

void TLbBoletoFCClass::Imprimir() {
    if (!lbBoleto_) throw EErroLb("Componente não está associado a LbBoleto");
    if (lbBoleto_->ListadeBoletos.Count() == 0) throw EErroLb("Lista de Boletos está vazia");
}

void TLbBoletoFCClass::GerarPDF() {
    if (Aparar(nomeArquivo_).empty()) throw EErroLb("NomeArquivo não especificado");
    const std::string nome = NomeArquivo();
    // The emptiness check above leaves nome with at least one character for back(). A name ending
    // in a separator, or naming an existing folder, becomes "boleto.pdf" inside that folder.
    if (EhSeparador(nome.back()) || DiretorioExiste(nome)) {
        std::string dir = SemSeparadorFinal(nome);
        if (dir.empty()) dir = nome.substr(0, 1);  // the root folder
        // Rewrites the stored name, so later NomeArquivo calls return the file inside the folder.
        nomeArquivo_ = JuntarCaminho(dir, "boleto.pdf");
    }

    // Created before the settings change, so the destructor restores the values the caller had.
    GuardaImpressao guarda(*this);
    Filtro = fiPDF;
    MostrarPreview = false;
    MostrarSetup = true;
    PrinterName.clear();
    Imprimir();
}

void TLbBoletoFCClass::GerarHTML() {
    if (Aparar(nomeArquivo_).empty()) throw EErroLb("NomeArquivo não especificado");

    GuardaImpressao guarda(*this);
    Filtro = fiHTML;
    MostrarPreview = false;
    MostrarSetup = false;
    Imprimir();
}

}  // namespace lumo
