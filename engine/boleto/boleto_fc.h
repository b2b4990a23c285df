#pragma once

#include <string>

#include "engine/boleto/tipos.h"

namespace lumo {

class TLbBoleto;

// The slip printer linked to an engine. The link is mutual: TLbBoleto::SetLbBoletoFC sets both
// sides, and whichever object is destroyed first unlinks the other.
//
// The print settings and the PDF/HTML wrappers are defined in engine/impressao/boleto_fc.cpp;
// a printer derives from this class and draws in Imprimir (after calling the base Imprimir,
// which refuses an unlinked printer or an empty title list).
class TLbBoletoFCClass {
public:
    TLbBoletoFCClass() = default;
    virtual ~TLbBoletoFCClass();
    TLbBoletoFCClass(const TLbBoletoFCClass&) = delete;
    TLbBoletoFCClass& operator=(const TLbBoletoFCClass&) = delete;

    TLbBolLayOut LayOut() const { return layOut_; }
    void SetLayOut(TLbBolLayOut l) { layOut_ = l; }
    TLbBoleto* LbBoleto() const { return lbBoleto_; }

    // Throws "Componente não está associado a LbBoleto" or "Lista de Boletos está vazia".
    virtual void Imprimir() = 0;
    // Refuses an empty NomeArquivo ("NomeArquivo não especificado"); a folder becomes
    // folder/boleto.pdf. Runs Imprimir with the PDF filter, no preview, setup on and no printer
    // name, and restores those four values afterwards, also when Imprimir throws.
    virtual void GerarPDF();
    // The same check (no default name), with the HTML filter, no preview and no setup.
    virtual void GerarHTML();

    // Folder of the program: the base of DirLogo's default and of a bare NomeArquivo. Empty
    // means the current folder; the Qt printer sets the executable's folder.
    std::string DiretorioAplicacao;

    // Empty reads as DiretorioAplicacao + "Logos"; writing trims blanks and trailing "\" and "/".
    std::string DirLogo() const;
    void SetDirLogo(const std::string& valor);
    bool MostrarPreview = true;
    bool MostrarSetup = true;
    bool MostrarProgresso = true;
    int NumCopias() const { return numCopias_; }
    // Below 1 becomes 1.
    void SetNumCopias(int n) { numCopias_ = n < 1 ? 1 : n; }
    TLbBoletoFCFiltro Filtro = fiNenhum;
    // Trimmed; a name without a folder lands in DiretorioAplicacao. Empty stays empty.
    std::string NomeArquivo() const;
    void SetNomeArquivo(const std::string& valor) { nomeArquivo_ = valor; }
    std::string SoftwareHouse;
    std::string PrinterName;
    // True while the file is produced for an e-mail: the PDF is then not opened.
    bool Email = false;
    // DirLogo + bank code in three digits + ".bmp".
    std::string ArquivoLogo() const;

private:
    friend class TLbBoleto;
    TLbBoleto* lbBoleto_ = nullptr;
    TLbBolLayOut layOut_ = lPadrao;
    std::string dirLogo_;
    int numCopias_ = 1;
    std::string nomeArquivo_;
};

}  // namespace lumo
