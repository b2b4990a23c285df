#pragma once

#include <memory>
#include <string>

namespace lumo {

class EscritaRemessa;
class TLbBoleto;
class TLbTitulo;

// A remittance written as its titles arrive, for inputs too large to hold: with the first title
// the file is named (NomeArqRemessa, or the default name claimed in DirArqRemessa - set both
// before it) and opened, and each title's records go to disk about 1 MB at a time while the
// title is dropped; memory stays flat. The first title stays in ListadeBoletos, where some
// layouts read it for the header. The file is the one GerarRemessa writes for the same titles,
// and like it appears whole at Concluir or not at all: a title that fails (or the destructor
// without Concluir) removes what was written and gives a claimed default name back.
class TRemessaEmFluxo {
public:
    TRemessaEmFluxo(TLbBoleto& boleto, int numeroRemessa);
    ~TRemessaEmFluxo();
    TRemessaEmFluxo(const TRemessaEmFluxo&) = delete;
    TRemessaEmFluxo& operator=(const TRemessaEmFluxo&) = delete;

    // A new title in ListadeBoletos, to fill before EscreverTitulo.
    TLbTitulo& NovoTitulo();
    // The records of the title NovoTitulo gave (the file opened and its header first, with the
    // first title). Throws EErroLb (ErroGravacao when the file cannot be written).
    void EscreverTitulo();
    // The trailer, the last records and the file under its name; its path.
    std::string Concluir();

private:
    TLbBoleto& boleto_;
    int numeroRemessa_;
    TLbTitulo* titulo_ = nullptr;
    std::unique_ptr<EscritaRemessa> escrita_;
};

}  // namespace lumo
