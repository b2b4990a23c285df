#pragma once

#include "engine/boleto/tipos.h"

namespace lumo {

class TLbBoleto;

// The slip printer linked to an engine. The link is mutual: TLbBoleto::SetLbBoletoFC sets both
// sides, and whichever object is destroyed first unlinks the other.
class TLbBoletoFCClass {
public:
    TLbBoletoFCClass() = default;
    virtual ~TLbBoletoFCClass();
    TLbBoletoFCClass(const TLbBoletoFCClass&) = delete;
    TLbBoletoFCClass& operator=(const TLbBoletoFCClass&) = delete;

    TLbBolLayOut LayOut() const { return layOut_; }
    void SetLayOut(TLbBolLayOut l) { layOut_ = l; }
    TLbBoleto* LbBoleto() const { return lbBoleto_; }

    virtual void Imprimir() = 0;
    virtual void GerarPDF() = 0;
    virtual void GerarHTML() = 0;

private:
    friend class TLbBoleto;
    TLbBoleto* lbBoleto_ = nullptr;
    TLbBolLayOut layOut_ = lPadrao;
};

}  // namespace lumo
