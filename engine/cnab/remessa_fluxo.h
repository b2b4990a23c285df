#pragma once

#include <memory>
#include <string>

namespace lumo {

class TArquivoRemessa;
class TLbBoleto;
class TLbTitulo;

// A remittance built as its titles arrive, for inputs too large to hold as titles: the records
// of each title are written into the file's bytes and the title is dropped. The first title
// stays in ListadeBoletos, where some layouts read it for the header. The file is the one
// GerarRemessa writes for the same titles, and like it nothing is written when a title fails.
class TRemessaEmFluxo {
public:
    TRemessaEmFluxo(TLbBoleto& boleto, int numeroRemessa);
    ~TRemessaEmFluxo();
    TRemessaEmFluxo(const TRemessaEmFluxo&) = delete;
    TRemessaEmFluxo& operator=(const TRemessaEmFluxo&) = delete;

    // A new title in ListadeBoletos, to fill before EscreverTitulo.
    TLbTitulo& NovoTitulo();
    // The records of the title NovoTitulo gave (the header first, with the first title).
    void EscreverTitulo();
    // The trailer, the checks and the file, named and placed as GerarRemessa does; its path.
    std::string Concluir();

private:
    TLbBoleto& boleto_;
    int numeroRemessa_;
    TLbTitulo* titulo_ = nullptr;
    std::unique_ptr<TArquivoRemessa> arquivo_;
};

}  // namespace lumo
