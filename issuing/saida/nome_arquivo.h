#pragma once

#include <QString>

namespace lumo {

// A name that stays one file inside its folder whatever a customer's name or a document number
// holds, and stays readable: "/", "\" and the characters Windows refuses in names become "-",
// control and invisible formatting characters go, runs of dots become one dot, blanks and dots
// at the ends go, a Windows device name (CON, NUL, COM1...) gets a "_" in front and the name is
// cut to 150 characters. An empty result is "_".
QString NomeArquivoSeguro(const QString& nome);

// The per-slip PDF of a batch item: document number with every "/" as "-", "_", the customer's
// trade name, made safe, + ".pdf" ("123/1", "LOJA CENTRO" -> "123-1_LOJA CENTRO.pdf").
QString NomePdfIndividual(const QString& numeroDocumento, const QString& nomeFantasia);

}  // namespace lumo
