/*
 * TLbBoleto ties the bank selector, the beneficiary, the title list and an optional printer
 * together. The printer link is kept on both sides, and either side's destructor undoes it. Titles
 * are created with a back reference to the engine and are owned by ListadeBoletos. Printing, PDF
 * and HTML check the printer link and the beneficiary data before handing the work to the printer.
 * GetTipoCobranca turns a bank number into a charging type.
 */
#include "engine/boleto/boleto.h"

#include <memory>

#include "engine/core/erro_lb.h"

namespace lumo {

TLbBoletoFCClass::~TLbBoletoFCClass() {
    // A printer destroyed first clears the engine's pointer to it, so the engine never calls a
    // destroyed printer.
    if (lbBoleto_) lbBoleto_->SetLbBoletoFC(nullptr);
}

// Banco receives this only to store it, which is enough for its owner check.
TLbBoleto::TLbBoleto() : Banco(this), Cedente(*this) {}

TLbBoleto::~TLbBoleto() {
    ListadeBoletos.Clear();
    // Unlinking keeps the printer from holding a pointer to a destroyed engine.
    SetLbBoletoFC(nullptr);
}

void TLbBoleto::SetLbBoletoFC(TLbBoletoFCClass* fc) {
    if (fc == lbBoletoFC_) return;
    // The printer being replaced loses its back pointer before the new one is stored.
    if (lbBoletoFC_) lbBoletoFC_->lbBoleto_ = nullptr;
    lbBoletoFC_ = fc;
    if (fc) {
        // A printer taken from another engine is removed from that engine first, so each printer
        // stays linked to at most one engine.
        if (fc->lbBoleto_ && fc->lbBoleto_ != this) fc->lbBoleto_->lbBoletoFC_ = nullptr;
        fc->lbBoleto_ = this;
    }
}

TLbTitulo& TLbBoleto::CriarTituloNaLista() {
    // This overload reads the clock once per title; callers creating many titles pass one date
    // instead.
    return CriarTituloNaLista(Relogio().data);
}

TLbTitulo& TLbBoleto::CriarTituloNaLista(const Date& processamento) {
    auto t = std::make_unique<TLbTitulo>(*this, processamento);
    // The reference is taken before the move; moving the unique_ptr does not move the title
    // itself, so the reference stays valid.
    TLbTitulo& ref = *t;
    ListadeBoletos.Add(std::move(t));
    return ref;
}

void TLbBoleto::ChecarDadosObrigatorios() const {
    const TLbTipoCobranca tipo = Banco.TipoCobranca();
    if (Cedente.Nome.empty()) throw EErroLb("Nome do cedente não informado");
    if (Cedente.Conta().empty()) throw EErroLb("Conta não informada");
    // Banestes and Banese are the only types that may leave the account digit empty.
    if (Cedente.ContaDigito.empty() && tipo != cobBanestes && tipo != cobBanese)
        throw EErroLb("Dígito da conta não informado");
    if (Cedente.Agencia().empty()) throw EErroLb("Agência não informada");
    const bool semDigitoAgencia = tipo == cobCaixaEconomica || tipo == cobCaixaSicob ||
                                  tipo == cobItau || tipo == cobBanrisul || tipo == cobBanestes ||
                                  tipo == cobBanese;
    if (Cedente.AgenciaDigito.empty() && !semDigitoAgencia)
        throw EErroLb("Dígito da agência não informado");
}

// Numbers 8, 33 and 353 all map to Santander. Any number not listed throws with that number in the
// message.
TLbTipoCobranca TLbBoleto::GetTipoCobranca(int numeroBanco) {
    switch (numeroBanco) {
        case 1:
            return cobBancoDoBrasil;
        case 3:
            return cobBancoDaAmazonia;
        case 4:
            return cobBancoDoNordeste;
        case 8:
        case 33:
        case 353:
            return cobSantander;
        case 21:
            return cobBanestes;
        case 41:
            return cobBanrisul;
        case 47:
            return cobBanese;
        case 70:
            return cobBRB;
        case 85:
            return cobBancoCECRED;
        case 91:
            return cobUnicredRS;
        case 97:
            return cobCrediSIS;
        case 99:
            return cobUniprime;
        case 104:
            return cobCaixaEconomica;
        case 237:
            return cobBradesco;
        case 341:
            return cobItau;
        case 389:
            return cobBancoMercantil;
        case 399:
            return cobHSBC;
        case 422:
            return cobSafraBradesco;
        case 748:
            return cobSicred;
        case 756:
            return cobBancoob;
        default:
            throw EErroLb("Erro ao configurar o tipo de cobrança.\r\nNúmero do Banco inválido: " +
                          std::to_string(numeroBanco));
    }
}

void TLbBoleto::Imprimir() {
    if (!lbBoletoFC_) throw EErroLb("Nenhum componente \"LbBoletoFC\" associado");
    // Only printing checks the bank: Numero 0 is the base object's default, meaning no bank type
    // was ever chosen.
    if (Banco.Numero() == 0) throw EErroLb("Banco não definido, impossivel listar boleto");
    ChecarDadosObrigatorios();
    lbBoletoFC_->Imprimir();
}

void TLbBoleto::GerarPDF() {
    if (!lbBoletoFC_) throw EErroLb("Nenhum componente \"LbBoletoFC\" associado");
    ChecarDadosObrigatorios();
    lbBoletoFC_->GerarPDF();
}

void TLbBoleto::GerarHTML() {
    if (!lbBoletoFC_) throw EErroLb("Nenhum componente \"LbBoletoFC\" associado");
    ChecarDadosObrigatorios();
    lbBoletoFC_->GerarHTML();
}

}  // namespace lumo
