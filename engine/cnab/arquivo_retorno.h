#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/boleto/tipos.h"
#include "engine/cnab/campo_cnab.h"
#include "engine/core/currency.h"
#include "engine/core/data.h"

namespace lumo {

class TLbBancoClass;
class TLbBoleto;
class TLbCedente;
class TLbTitulo;

// The beneficiary as a return file describes it. A field the file does not carry stays empty
// (nullopt) and is not copied.
struct TCedenteRetorno {
    std::optional<TLbPessoaCedente> TipoInscricao;
    std::optional<std::string> Nome;
    std::optional<std::string> CNPJCPF;
    std::optional<std::string> Agencia;
    std::optional<std::string> AgenciaDigito;
    std::optional<std::string> Conta;
    std::optional<std::string> ContaDigito;
    std::optional<std::string> CodigoCedente;
    std::optional<std::string> Convenio;

    // What ValidarDadosRetorno compares with the engine's beneficiary (empty: not compared).
    std::string AgenciaConferida;
    std::string ContaConferida;
    std::string DocumentoConferido;
    bool ValidaCodCedente = false;

    // Copies the fields the file carries, through the beneficiary's setters, in this order:
    // TipoInscricao, Nome, CNPJCPF, Agencia, AgenciaDigito, Conta, ContaDigito, CodigoCedente,
    // Convenio. Throws what a setter throws (an invalid CNPJ/CPF).
    void CopiarPara(TLbCedente& cedente) const;
};

// One field of a return detail and the title property it fills: a bank's reader is a table of
// these, e.g. {{153, 13, kValor}, &TLbTitulo::ValorDocumento}. Amounts read as cents, dates as
// the field's kind, texts trimmed; a property with rules is filled through its setter
// (&TLbTitulo::SetNossoNumero).
class CampoTitulo {
public:
    enum Opcao : std::uint8_t {
        kNormal = 0,
        kBruto = 1,        // the text as it stands in the file, not trimmed
        kValorOuZero = 2,  // an amount that is not a number reads as 0 instead of refusing
    };

    constexpr CampoTitulo(CampoCnab c, Currency TLbTitulo::*m, std::uint8_t op = kNormal)
        : campo_(c), destino_(Destino::Moeda), opcoes_(op), moeda_(m) {}
    constexpr CampoTitulo(CampoCnab c, Date TLbTitulo::*m, std::uint8_t op = kNormal)
        : campo_(c), destino_(Destino::Data), opcoes_(op), data_(m) {}
    constexpr CampoTitulo(CampoCnab c, std::string TLbTitulo::*m, std::uint8_t op = kNormal)
        : campo_(c), destino_(Destino::Texto), opcoes_(op), texto_(m) {}
    constexpr CampoTitulo(CampoCnab c, void (TLbTitulo::*set)(const std::string&),
                          std::uint8_t op = kNormal)
        : campo_(c), destino_(Destino::SetTexto), opcoes_(op), setTexto_(set) {}
    constexpr CampoTitulo(CampoCnab c, void (TLbTitulo::*set)(const Date&),
                          std::uint8_t op = kNormal)
        : campo_(c), destino_(Destino::SetData), opcoes_(op), setData_(set) {}

    void Aplicar(const LeitorRegistro& l, TLbTitulo& t) const;
    // The field holding the title's property, for writing a record the way the table reads it
    // (a simulated return). A setter writes its getter's value (NossoNumero, Carteira,
    // Vencimento); any other setter writes blanks.
    lumo::Campo Escrita(const TLbTitulo& t) const;
    constexpr const CampoCnab& Campo() const { return campo_; }
    // Whether the field fills the text property `m`.
    constexpr bool Preenche(std::string TLbTitulo::*m) const {
        return destino_ == Destino::Texto && texto_ == m;
    }

private:
    enum class Destino : std::uint8_t { Moeda, Data, Texto, SetTexto, SetData };

    CampoCnab campo_;
    Destino destino_;
    std::uint8_t opcoes_;
    union {
        Currency TLbTitulo::*moeda_;
        Date TLbTitulo::*data_;
        std::string TLbTitulo::*texto_;
        void (TLbTitulo::*setTexto_)(const std::string&);
        void (TLbTitulo::*setData_)(const Date&);
    };
};

// One return file while it is read: the engine and bank it fills, what the file says of the
// beneficiary, and the line being read. LerRetorno makes one per file.
class TArquivoRetorno {
public:
    TArquivoRetorno(TLbBancoClass& banco, TLbLayoutRemessa layout);

    TLbBancoClass& Banco() const { return banco_; }
    TLbBoleto& Boleto() const;
    TLbLayoutRemessa Layout() const { return layout_; }
    // The beneficiary as the header (and, for some banks, the first detail) describes it.
    TCedenteRetorno Cedente;
    // A bank with more than one detail layout notes here, from the header, which one the file
    // uses (bank 001: the agreement's length).
    int Variante = 0;
    // 1-based number of the line being read.
    int Linha() const { return linha_; }
    void SetLinha(int linha) { linha_ = linha; }
    // A new title in the engine's list, processed today (the clock is read once per file).
    TLbTitulo& CriarTitulo();
    // This year, read once per file: the window of two-digit years.
    int AnoReferencia() const { return ano_; }

    // Adds a motive to the title: the code as read and the bank's text for its number.
    void AdicionarMotivo(TLbTitulo& t, std::string_view codigo, std::int64_t numero) const;

private:
    TLbBancoClass& banco_;
    TLbLayoutRemessa layout_;
    int linha_ = 0;
    Date hoje_;
    int ano_;
};

}  // namespace lumo
