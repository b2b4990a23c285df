/*
 * Builds the remittance folder under the application folder, or the current directory when that is
 * unset. It creates the folder, hands it to the engine, and chooses a file name not yet present
 * there. Names come from NomePara per bank type, with letters tried from A to Z; an empty name
 * leaves the choice to the engine.
 */
#include "issuing/remessa/nome_arquivo_remessa.h"

#include <QDir>
#include <QFileInfo>

#include "data/cds/client_data_set.h"
#include "engine/boleto/boleto.h"
#include "issuing/comum/erro_emissao.h"
#include "issuing/comum/lote_emissao.h"

namespace lumo {

QString TNomeArquivoRemessa::PastaDoBanco(int tipo) {
    // An out-of-range type gives an empty folder name, and cleanPath then reduces the path to
    // Remessa/<account>.
    if (tipo < 0 || tipo >= kTipoCobrancaCount) return {};
    return QString::fromLatin1(kTipoCobrancaDescricao[tipo]);
}

bool TNomeArquivoRemessa::TemLetra(int tipo) {
    return tipo == cobBancoDoBrasil || tipo == cobItau;
}

QString TNomeArquivoRemessa::NomePara(int tipo, const QString& conta, QChar letra,
                                      int numeroRemessa, const QDate& data) {
    switch (tipo) {
        case cobBancoDoBrasil:
            // Example: account 123, month 03, day 05 and letter B give 123_REM03_05B.BB.
            return conta + QStringLiteral("_REM") + data.toString(QStringLiteral("MM_dd")) + letra +
                   QStringLiteral(".BB");
        case cobCaixaSicob:
            // Day plus the remittance number padded to five digits, with no letter: day 07 and
            // remittance 42 give 123_E0700042.REM.
            return conta + QStringLiteral("_E") + data.toString(QStringLiteral("dd")) +
                   QStringLiteral("%1").arg(numeroRemessa, 5, 10, QLatin1Char('0')) +
                   QStringLiteral(".REM");
        case cobItau:
            return conta + QStringLiteral("_C") + data.toString(QStringLiteral("yyMMdd")) + letra +
                   QStringLiteral(".TXT");
        default:
            return {};
    }
}

QString TNomeArquivoRemessa::Executa() {
    TLbBoleto& b = lote_.boleto;
    const int tipo = b.Banco.TipoCobranca();
    const QString conta =
        lote_.Cabecalho().FieldByName(QStringLiteral("Codigo_da_Conta")).AsString();
    const QString base =
        lote_.diretorioAplicacao.isEmpty() ? QDir::currentPath() : lote_.diretorioAplicacao;
    pasta_ = QDir::cleanPath(
        QDir(base).filePath(QStringLiteral("Remessa/%1/%2").arg(PastaDoBanco(tipo), conta)));
    // mkpath is attempted only when the folder does not already exist.
    if (!QFileInfo(pasta_).isDir() && !QDir().mkpath(pasta_))
        throw ErroEmissao(QStringLiteral("Não foi possível criar o diretório destino do arquivo"));
    b.DirArqRemessa = QDir::toNativeSeparators(pasta_ + QLatin1Char('/')).toStdString();
    if (tipo == cobNenhum) throw ErroEmissao(QStringLiteral("Banco não informado"));

    const Date hoje = b.Relogio().data;
    // Converts the engine clock's day serial into a QDate by adding it to the base date of the
    // serial count.
    const QDate data = QDate(1899, 12, 30).addDays(hoje.Serial());
    const QDir pasta(pasta_);
    for (QChar letra = QLatin1Char('A'); letra <= QLatin1Char('Z');
         letra = QChar(letra.unicode() + 1)) {
        const QString nome = NomePara(tipo, conta, letra, lote_.NumRemessa, data);
        // An empty name (engine naming) or a free name ends the search. A taken name that carries
        // no letter cannot vary, so the refusal comes at once.
        if (nome.isEmpty() || !QFileInfo::exists(pasta.filePath(nome))) return nome;
        if (!TemLetra(tipo))
            throw ErroEmissao(QStringLiteral("O arquivo de remessa %1 já existe e não será "
                                             "sobrescrito.")
                                  .arg(QDir::toNativeSeparators(pasta.filePath(nome))));
    }
    throw ErroEmissao(QStringLiteral("Já existem 26 arquivos de remessa (letras A a Z) da conta %1 "
                                     "com a data de hoje em %2: nenhum será sobrescrito. Envie ou "
                                     "mova os arquivos antigos e gere a remessa de novo.")
                          .arg(conta, QDir::toNativeSeparators(pasta_)));
}

}  // namespace lumo
