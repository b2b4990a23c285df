#pragma once

#include <QDate>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>

namespace lumo {

// The answers of the filter dialog ("Seleção de Boletos"): a `..._Todos` flag drops its
// condition; a document number replaces the period and the type conditions.
struct TFiltroBol {
    QString Codigo_da_Conta;
    bool Codigo_da_Conta_Todos = false;
    QString Tipo_Carteira;
    bool Tipo_Carteira_Todos = false;
    QString Tipo_Pagamento;
    bool Tipo_Pagamento_Todos = false;
    QString Codigo_do_Documento;
    bool Codigo_do_Documento_Todos = false;
    QString Codigo_do_Destinatario = QStringLiteral("..");  // ".." is every client
    QDate DataInicio = QDate::currentDate();
    QDate DataFim = QDate::currentDate();
    bool OPDataEmi = true;  // exactly one of the two is true
    bool OPDataVenc = false;
    QString NumDocto;
};

// "Seleção": receivables without a slip yet. "Pendentes p/ Gerar Remessa": receivables whose
// slip was numbered but never sent.
enum class TTipoSelecao { Selecao, Pendentes };

// A statement on Duplic in the suite's dialect with its parameter values: every value of the
// filter travels as a parameter, none is written into the text.
struct TInstrucaoSelecao {
    QStringList linhas;
    QVector<QPair<QString, QVariant>> parametros;  // name (without ':'), value
};

// The selection statement of a filter. `codigoEmpresa` is the batch header's company; with
// `todasEmpresas` (installation "0232") "Seleção" finds the titles of every company.
TInstrucaoSelecao MontaInstrucaoSelecao(TTipoSelecao tipo, const TFiltroBol& filtro,
                                        const QString& codigoEmpresa, bool todasEmpresas);

}  // namespace lumo
