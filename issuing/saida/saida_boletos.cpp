/*
 * Drives the batch's output actions over a TLoteEmissao: each action asks for confirmation, holds
 * the hourglass through Ampulheta and runs TMontaBoletos through Monta, then asks the engine's
 * boleto for a print, a PDF or HTML, or hands the e-mail list to EnviaLista. For individual
 * printing and e-mail, the assembly calls GravaPdfDoTitulo per title, which writes one PDF,
 * records it in Arquivos and, for e-mail, appends to ListaEnvioEmail. A failure inside that
 * callback sets parou_, which makes Monta report false. The batch flags are set before Monta,
 * which reads them to choose the per-title path.
 */
#include "issuing/saida/saida_boletos.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "app/mensagens_lumo.h"
#include "app/utilitarios/log.h"
#include "data/cds/client_data_set.h"
#include "data/db/query.h"
#include "engine/boleto/boleto.h"
#include "issuing/comum/lote_emissao.h"
#include "issuing/impressao/boleto_fr.h"
#include "issuing/montagem/monta_boletos.h"
#include "issuing/saida/nome_arquivo.h"
#include "issuing/selecao/selecao_titulos.h"

namespace lumo {

namespace {

const QString kConfirmaImpressao = QStringLiteral("Confirma Impressão ?");
const QString kDiretorioNaoExiste = QStringLiteral("Diretório destino não existe \r\n");
const QString kCopiaSalva = QStringLiteral("Uma cópia do arquivo foi salva em\r\n");

// Reads a field of the item's current record as text; the field name is given as Latin-1.
QString Texto(TClientDataSet& ds, const char* campo) {
    return ds.FieldByName(QLatin1String(campo)).AsString();
}

// The hourglass for the scope of a run, also when an error leaves it.
class Ampulheta {
public:
    // The hourglass goes on at construction; Libera turns it off at most once and the destructor
    // calls it, so an early return or an exception also restores the cursor. Only a reference to
    // the function is kept, so it must outlive the Ampulheta, as the member Ocupado does.
    explicit Ampulheta(const std::function<void(bool)>& ocupado) : ocupado_(ocupado) {
        if (ocupado_) ocupado_(true);
    }
    ~Ampulheta() { Libera(); }
    void Libera() {
        if (ocupado_ && ativa_) ocupado_(false);
        ativa_ = false;
    }

private:
    const std::function<void(bool)>& ocupado_;
    bool ativa_ = true;
};

}  // namespace

// The lambda captures this, which is why the destructor clears AbrirArquivo before the object goes
// away.
TSaidaBoletos::TSaidaBoletos(TLoteEmissao& lote) : lote_(lote) {
    // The desktop opens what the printer writes while this object lives.
    if (TLbBoletoFCFR* fc = Impressora())
        fc->AbrirArquivo = [this](const std::string& arquivo) {
            if (AbreArquivo) AbreArquivo(QString::fromStdString(arquivo));
        };
}

// Email is cleared too, since GravaPdfDoTitulo may have left the printer in e-mail mode.
TSaidaBoletos::~TSaidaBoletos() {
    if (TLbBoletoFCFR* fc = Impressora()) {
        fc->AbrirArquivo = nullptr;
        fc->Email = false;
    }
}

QString TSaidaBoletos::CarimboTempo(const QDateTime& momento) {
    return momento.toString(QStringLiteral("MM_dd_hhmmss"));
}

bool TSaidaBoletos::Confirma(const QString& texto) const {
    // With Confirmar false the answer is yes without calling MSG_Conf_Geral.
    return !Confirmar || TMensagens::MSG_Conf_Geral(texto, 0);
}

TLbBoletoFCFR* TSaidaBoletos::Impressora() const {
    // Null when the engine's printer is not a TLbBoletoFCFR; every caller checks, and then no file
    // name or opener is set on it.
    return dynamic_cast<TLbBoletoFCFR*>(lote_.boleto.LbBoletoFC());
}

QString TSaidaBoletos::Pasta(const QString& escolhida, const char* padrao) const {
    // A chosen folder is made absolute; otherwise the default name goes under diretorioAplicacao,
    // e.g. "PDFs" becomes diretorioAplicacao/PDFs.
    if (!escolhida.isEmpty()) return QDir(escolhida).absolutePath();
    return QDir(lote_.diretorioAplicacao).filePath(QLatin1String(padrao));
}

bool TSaidaBoletos::GaranteDiretorio(const QString& pasta) const {
    // The result of mkpath is ignored; the isDir check decides, so a path that cannot be created
    // or that names a file fails with the log message.
    QDir().mkpath(pasta);
    if (QFileInfo(pasta).isDir()) return true;
    lote_.log.Texto().Erro(kDiretorioNaoExiste + pasta);
    return false;
}

bool TSaidaBoletos::Monta() {
    // Reset so each run reports only its own stop and its own files.
    parou_ = false;
    Arquivos.clear();
    TMontaBoletos monta(lote_);
    // Only individual printing and e-mail get a file per title; the other actions produce a single
    // output after the assembly.
    if (lote_.impBoletosindividual || lote_.EnviaEmail)
        monta.AoMontarTitulo = [this](TLbTitulo& t, TClientDataSet& item) {
            return GravaPdfDoTitulo(t, item);
        };
    const bool montado = monta.Executa();
    // parou_ is checked as well: a title whose PDF could not be written fails the run even if
    // Executa returns true.
    return montado && !parou_;
}

QString TSaidaBoletos::RotuloDocumento(TClientDataSet& item) const {
    // Label for the e-mail. The receivable's generating document wins when it has a type; its
    // number is kept as is. Otherwise the receivable's own type and number are used, or the item's
    // when the receivable is not found, with "/" turned into "-": type "X", number "12/3" gives "X
    // 12-3".
    db::Consulta q(lote_.sessao, QStringLiteral("N_CTAREC"));
    q.Add(QStringLiteral(
        "select Duplic.\"Tipo Docto Gerador\", Duplic.\"Numero Docto Gerador\", "
        "Duplic.\"Tipo do Documento\", Duplic.\"Numero do Documento\" from \":N_CTAREC:Duplic\" "
        "where Duplic.\"Numero do Lancamento\" = :pNumero_do_Lancamento"));
    q.ParamByName(QStringLiteral("pNumero_do_Lancamento"))
        .SetValue(Texto(item, "Numero_do_Lancamento"));
    q.Open();
    QString tipo, numero;
    if (!q.IsEmpty() && !q.Fields()[0].AsString().trimmed().isEmpty())
        return q.Fields()[0].AsString().trimmed() + u' ' + q.Fields()[1].AsString().trimmed();
    if (!q.IsEmpty()) {
        tipo = q.Fields()[2].AsString().trimmed();
        numero = q.Fields()[3].AsString().trimmed();
    } else {
        // A receivable that is gone: the item still names its document.
        tipo = Texto(item, "Tipo_do_Documento").trimmed();
        numero = Texto(item, "Numero_do_Documento").trimmed();
    }
    return tipo + u' ' + numero.replace(u'/', u'-');
}

QString TSaidaBoletos::EmailDoCliente(const QString& codigo, const QString& doCadastro) const {
    // The 'F' address in Destmail wins; when it is missing or blank, the trimmed address from the
    // title's payer is used, and an empty result means no e-mail.
    db::Consulta q(lote_.sessao, QStringLiteral("N_CADASTRO"));
    q.Add(
        QStringLiteral("select Destmail.\"Email\" from \":N_CADASTRO:Destmail\" where "
                       "Destmail.\"Codigo\" = :pCodigo and Destmail.\"EmailTipo\" = 'F'"));
    q.ParamByName(QStringLiteral("pCodigo")).SetValue(codigo);
    q.Open();
    const QString financeiro = q.IsEmpty() ? QString() : q.Fields()[0].AsString().trimmed();
    return financeiro.isEmpty() ? doCadastro.trimmed() : financeiro;
}

bool TSaidaBoletos::GravaPdfDoTitulo(TLbTitulo& titulo, TClientDataSet& item) {
    TTexto& log = lote_.log.Texto();
    const bool email = lote_.EnviaEmail;
    // E-mail runs write into PDF_email, individual printing into PDFs.
    const QString pasta = email ? Pasta(PastaEmail, "PDF_email") : Pasta(PastaPdf, "PDFs");
    if (!GaranteDiretorio(pasta)) {
        parou_ = true;
        return false;
    }
    const QString arquivo = QDir(pasta).filePath(NomePdfIndividual(
        Texto(item, "Numero_do_Documento"), Texto(item, "Nome_Fantasia_EmitDest")));
    // A file of the same name is removed first; if that fails, the run stops through parou_
    // instead of writing over it.
    if (QFileInfo::exists(arquivo) && !QFile::remove(arquivo)) {
        log.Erro(QStringLiteral("Não foi possível gerar arquivo \r\n") + arquivo);
        parou_ = true;
        return false;
    }
    TLbBoletoFCFR* fc = Impressora();
    if (fc) {
        // Mode and name are set on the printer before GerarPDF is asked for the file.
        fc->Email = email;
        fc->SetNomeArquivo(arquivo.toStdString());
    }
    lote_.boleto.GerarPDF();
    Arquivos.append(arquivo);
    if (email) {
        const QString cliente = Texto(item, "Codigo_do_Destinatario");
        const QString endereco =
            EmailDoCliente(cliente, QString::fromStdString(titulo.Sacado.Email));
        // A missing address only logs an error: the PDF stays in Arquivos and the run goes on, so
        // the work list can be shorter than Arquivos.
        if (endereco.isEmpty())
            log.Erro(QStringLiteral("Não foi encontrado endereço de e-mail para cliente ") +
                     cliente + QStringLiteral("\r\n") + QStringLiteral("Verificar cadastro ! "));
        else
            ListaEnvioEmail.append(
                {RotuloDocumento(item), Texto(item, "Nome_Fantasia_EmitDest"), endereco, arquivo});
    }
    log.Simples(QStringLiteral("Abrindo arquivo"));
    log.Ok(kCopiaSalva + arquivo);
    return true;
}

bool TSaidaBoletos::act_Tit_ImprimirExecute() {
    if (!Confirma(kConfirmaImpressao)) return false;
    Ampulheta ampulheta(Ocupado);
    // On failure the destructor releases the hourglass; on success it is released explicitly, so
    // the cursor is normal while Imprimir runs.
    if (!Monta()) return false;
    ampulheta.Libera();
    // The preview (or the printer) takes over from here.
    lote_.boleto.Imprimir();
    return true;
}

bool TSaidaBoletos::GeraArquivos(const std::function<bool()>& depoisDeMontar) {
    TLog& log = lote_.log;
    bool feito = false;
    {
        // The inner scope ends the hourglass before "Processo concluído" is logged. That message
        // follows both outcomes, but an exception skips it.
        Ampulheta ampulheta(Ocupado);
        log.Clear();
        log.Texto().Atencao(QStringLiteral("Aguarde gerando arquivo"));
        if (!Monta())
            log.Texto().Simples(QStringLiteral("Processo Abortado !"));
        else
            feito = depoisDeMontar();
    }
    log.Texto().Atencao(QStringLiteral("Processo concluído"));
    return feito;
}

bool TSaidaBoletos::act_Tit_ExportaPDFExecute() {
    // Set before the confirmation and the assembly, and not cleared afterwards.
    lote_.impBoletos = true;
    if (!Confirma(TItensLote(lote_).Resumo(kConfirmaImpressao))) return false;
    return GeraArquivos([this] {
        const QString pasta = Pasta(PastaPdf, "PDFs");
        if (!GaranteDiretorio(pasta)) return false;
        // One file for the whole batch: at 19 July 17:05:36 it is REM07_19_170536.pdf in the PDF
        // folder. Two runs in the same second get the same name.
        Arquivo = QDir(pasta).filePath(QStringLiteral("REM") + CarimboTempo(Agora()) +
                                       QStringLiteral(".pdf"));
        if (TLbBoletoFCFR* fc = Impressora()) fc->SetNomeArquivo(Arquivo.toStdString());
        lote_.boleto.GerarPDF();
        lote_.log.Texto().Simples(QStringLiteral("Abrindo arquivo"));
        lote_.log.Texto().Ok(kCopiaSalva + Arquivo);
        return true;
    });
}

bool TSaidaBoletos::act_Tit_ImprimirIndividualExecute() {
    // The flag never outlives the run, also when it is declined or fails.
    struct Limpa {
        TLoteEmissao& l;
        ~Limpa() { l.impBoletosindividual = false; }
    } limpa{lote_};
    // Both flags are set before the confirmation; only the individual flag is cleared by Limpa, so
    // impBoletos stays set.
    lote_.impBoletosindividual = true;
    lote_.impBoletos = true;
    if (!Confirma(TItensLote(lote_).Resumo(kConfirmaImpressao))) return false;
    // The assembly has written one file per title.
    return GeraArquivos([] { return true; });
}

bool TSaidaBoletos::act_Tit_ExportaHTMLExecute() {
    if (!Confirma(QStringLiteral("Confirma Exportar p/ HTML ?"))) return false;
    TLog& log = lote_.log;
    Ampulheta ampulheta(Ocupado);
    log.Clear();
    log.Texto().Atencao(QStringLiteral("Aguarde gerando arquivo"));
    if (!Monta()) return false;
    // Each export gets its own folder named like the file, e.g.
    // HTMLs/REM07_19_170536/REM07_19_170536.html.
    const QString nome = QStringLiteral("REM") + CarimboTempo(Agora());
    const QString pasta = QDir(Pasta(PastaHtml, "HTMLs")).filePath(nome);
    if (!GaranteDiretorio(pasta)) return false;
    Arquivo = QDir(pasta).filePath(nome + QStringLiteral(".html"));
    if (TLbBoletoFCFR* fc = Impressora()) fc->SetNomeArquivo(Arquivo.toStdString());
    lote_.boleto.GerarHTML();
    log.Texto().Simples(QStringLiteral("Abrindo arquivo"));
    if (AbreArquivo) AbreArquivo(Arquivo);
    log.Texto().Atencao(QStringLiteral("Uma cópia do arquivo foi salvar em\r\n") + Arquivo);
    return true;
}

bool TSaidaBoletos::act_Tit_EnviaEmailExecute() {
    // EnviaEmail is set before the guard exists, and the guard clears it on every later exit, a
    // declined confirmation included.
    lote_.EnviaEmail = true;
    lote_.impBoletos = true;
    struct Limpa {
        TLoteEmissao& l;
        ~Limpa() { l.EnviaEmail = false; }
    } limpa{lote_};
    if (!Confirma(TItensLote(lote_).Resumo(QStringLiteral("Confirma Envio de e-mail ?"))))
        return false;
    TLog& log = lote_.log;
    // Declared after the confirmation, so a declined run logs nothing. Any later return or
    // exception logs "Processo concluído", after the hourglass has been released because it is
    // destroyed later.
    struct Conclui {
        TLog& log;
        ~Conclui() { log.Texto().Atencao(QStringLiteral("Processo concluído")); }
    } conclui{log};
    Ampulheta ampulheta(Ocupado);
    log.Clear();
    log.Texto().Atencao(QStringLiteral("Aguarde enviando email"));
    // Emptied here; GravaPdfDoTitulo appends to it while Monta runs.
    ListaEnvioEmail.clear();
    if (!Monta()) {
        // Nothing of a stopped run goes out: the customers would get part of their slips.
        log.Texto().Simples(QStringLiteral("Processo Abortado !"));
        return false;
    }
    // Without EnviaLista the list is only built and left in ListaEnvioEmail.
    if (EnviaLista) EnviaLista(ListaEnvioEmail);
    return true;
}

}  // namespace lumo
