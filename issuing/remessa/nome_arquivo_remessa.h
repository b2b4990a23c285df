#pragma once

#include <QChar>
#include <QDate>
#include <QString>

namespace lumo {

struct TLoteEmissao;

// NomeArquivoRemessa: the remittance folder ("Remessa/<bank folder>/<account>" under the
// application folder, created when missing and handed to the engine as DirArqRemessa) and the
// file name of the bank type, with the first letter from "A" whose name is still free. An empty
// name lets the engine choose ("cbDDMMNN.rem"). Never names a file that already exists: past "Z"
// (and for the letterless name of bank type 4) it refuses instead of overwriting an earlier
// remittance of the day.
class TNomeArquivoRemessa {
public:
    explicit TNomeArquivoRemessa(TLoteEmissao& lote) : lote_(lote) {}

    // The file name (empty: the engine names it); the folder is in Pasta(). Throws ErroEmissao:
    // "Não foi possível criar o diretório destino do arquivo", "Banco não informado", or a name
    // that is taken.
    QString Executa();
    const QString& Pasta() const { return pasta_; }

    // Folder name of an engine bank type ("Itau" for 6); empty for an unknown type.
    static QString PastaDoBanco(int tipoCobranca);
    // The name of a bank type with one letter; empty for the types the engine names.
    static QString NomePara(int tipoCobranca, const QString& conta, QChar letra, int numeroRemessa,
                            const QDate& data);
    // Whether the bank type's name carries the letter.
    static bool TemLetra(int tipoCobranca);

private:
    TLoteEmissao& lote_;
    QString pasta_;
};

}  // namespace lumo
