#pragma once

#include <QHash>
#include <QString>

#include "returns/comum/registro_banco.h"

namespace lumo::retorno {

// The read-only sources of a posting run, read once at its start: bank/cash accounts, chart
// accounts, cost centres, companies, operation, document and entry types, the receivables and
// cash/bank parameters per company and the slip configurations. The posting looks rows up here
// as the window looked them up in the application-wide controllers.
class TCadastrosRetorno {
public:
    // Reads every table. Throws db::ErroBanco.
    explicit TCadastrosRetorno(const AcessoBanco& banco);

    // Null rows (Vazio()) when not found.
    const Registro& Conta(const QString& codigo) const { return Acha(contas_, codigo); }
    const Registro& ContaPorNumero(const QString& numero) const {
        return Acha(contasPorNumero_, numero);
    }
    const Registro& PlConta(const QString& codigo) const { return Acha(plContas_, codigo); }
    const Registro& CCusto(const QString& codigo) const { return Acha(cCustos_, codigo); }
    const Registro& Empresa(const QString& codigo) const { return Acha(empresas_, codigo); }
    const Registro& TpOperac(const QString& codigo) const { return Acha(tpOperac_, codigo); }
    const Registro& TpDocto(const QString& codigo) const { return Acha(tpDoctos_, codigo); }
    const Registro& TpLanc(const QString& codigo) const { return Acha(tpLanc_, codigo); }
    const Registro& P_Duplic(const QString& empresa) const { return Acha(pDuplic_, empresa); }
    const Registro& P_CxBco(const QString& empresa) const { return Acha(pCxBco_, empresa); }
    // The slip configuration of an account and entry type.
    const Registro& ConfBol(const QString& conta, const QString& tipo) const {
        return Acha(confBol_, conta + QLatin1Char('\x1f') + tipo);
    }

private:
    static const Registro& Acha(const QHash<QString, Registro>& mapa, const QString& chave);

    QHash<QString, Registro> contas_, contasPorNumero_, plContas_, cCustos_, empresas_, tpOperac_,
        tpDoctos_, tpLanc_, pDuplic_, pCxBco_, confBol_;
};

}  // namespace lumo::retorno
