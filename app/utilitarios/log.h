#pragma once

#include <QColor>
#include <QList>
#include <QString>
#include <QStringList>
#include <QTextBrowser>
#include <QTime>
#include <QUrl>

#include <functional>
#include <iosfwd>
#include <memory>
#include <vector>

namespace lumo {

// A run of one log line in one colour; a non-empty `endereco` makes the run a link to it.
struct TrechoLog {
    QString texto;
    QColor cor;
    QString endereco;
};

// Where the application log shows its lines. Lines are only ever appended at the end; the log
// decides how many to keep.
class IPainelLog {
public:
    virtual ~IPainelLog() = default;
    // Appends one line: `trechos` is what a rich pane shows, `simples` the same line as plain
    // characters (the line the saved log gets).
    virtual void Escreve(const std::vector<TrechoLog>& trechos, const QString& simples) = 0;
    // Drops the oldest lines until at most `maximo` remain.
    virtual void MantemUltimas(int maximo) = 0;
    virtual void Limpa() = 0;
    virtual void DefineCorPadrao(const QColor& cor) = 0;
    virtual void DefineTamanhoFonte(int pontos) = 0;
};

// The log on a plain stream (standard error by default), for the CLI and runs without a
// window: each line exactly as it is saved, without colour. A stream cannot take lines back,
// so nothing is ever dropped from it.
class TPainelLogStream : public IPainelLog {
public:
    TPainelLogStream();
    explicit TPainelLogStream(std::ostream& saida) : saida_(&saida) {}
    void Escreve(const std::vector<TrechoLog>& trechos, const QString& simples) override;
    void MantemUltimas(int) override {}
    void Limpa() override {}
    void DefineCorPadrao(const QColor&) override {}
    void DefineTamanhoFonte(int) override {}

private:
    std::ostream* saida_;
};

// The log pane of the main window: read-only rich text in bold "Courier New", both scroll bars
// always shown, one block per line. Coloured runs keep their colour; links open with the
// desktop's opener (folders and files as local files, http(s) addresses as they are).
class TPainelLogRichText : public QTextBrowser, public IPainelLog {
    Q_OBJECT
public:
    using Abridor = std::function<void(const QUrl&)>;

    explicit TPainelLogRichText(QWidget* parent = nullptr);

    void Escreve(const std::vector<TrechoLog>& trechos, const QString& simples) override;
    void MantemUltimas(int maximo) override;
    void Limpa() override;
    void DefineCorPadrao(const QColor& cor) override;
    void DefineTamanhoFonte(int pontos) override;

    // Lines shown (0 when nothing was written since the last Limpa).
    int Linhas() const;
    // Replaces what a click on a link does (tests record the address instead of opening it).
    void DefineAbridor(Abridor abridor) { abridor_ = std::move(abridor); }
    // The address a link opens: http(s) addresses as given, anything else as a local path.
    static QUrl UrlDoEndereco(const QString& endereco);

private:
    void PreparaDocumento();

    Abridor abridor_;
    QColor corPadrao_;
    bool temLinha_ = false;
};

// Writes the framed lines of the log to its pane and to the list that is saved. Each line
// goes to both; before plain, coloured and link lines the oldest lines are dropped so that the
// pane and the list keep at most MaxAltura lines plus the new one.
class TTexto {
public:
    TTexto(IPainelLog& painel, QStringList& ltLog, int maxLargura, int maxAltura,
           const QColor& corPadrao);

    // "|" + v + spaces + "|", MaxLargura + 1 characters when v fits.
    void Simples(const QString& v);
    // v centred between the two "|".
    void Centralizado(const QString& v);
    // The Simples line of v, then a line of "-" under it.
    void Sublinhado(const QString& v);
    void Atencao(const QString& v);  // "Atenção: " + v, orange
    void Erro(const QString& v);     // "Erro   : " + v, red
    void Ok(const QString& v);       // "Ok     : " + v + " com sucesso", green
    // A framed line carrying the address v (a folder, a file or a web address); on a rich pane
    // the address is a link.
    void Link(const QString& v);
    // "|", each text followed by one space in its colour (the default colour when `cores` is
    // shorter), then the closing "|" at the frame width. Appended at the end of the pane.
    void Colorido(const QStringList& textos, const QList<QColor>& cores);

    int MaxLargura() const { return maxLargura_; }
    void SetMaxLargura(int v) { maxLargura_ = v; }
    int MaxAltura() const { return maxAltura_; }
    void SetMaxAltura(int v) { maxAltura_ = v; }
    const QColor& CorPadrao() const { return corPadrao_; }
    void SetCorPadrao(const QColor& v) { corPadrao_ = v; }

    static const QColor kCorAtencao;
    static const QColor kCorErro;
    static const QColor kCorOk;

private:
    void Corta();
    void Grava(const std::vector<TrechoLog>& trechos);

    IPainelLog& painel_;
    QStringList& ltLog_;
    int maxLargura_;
    int maxAltura_;
    QColor corPadrao_;
};

// The application log: a pane, the list of its lines (saved by Salvar) and the line writer
// Texto. Width, height and colour set here also apply to Texto. The pane is not owned and
// must outlive the log.
class TLog {
public:
    explicit TLog(IPainelLog& painel);
    TLog(const TLog&) = delete;
    TLog& operator=(const TLog&) = delete;

    TTexto& Texto() { return *texto_; }
    const QStringList& LtLog() const { return ltLog_; }

    int MaxAltura() const { return texto_->MaxAltura(); }
    void SetMaxAltura(int v) { texto_->SetMaxAltura(v); }
    int MaxLargura() const { return texto_->MaxLargura(); }
    void SetMaxLargura(int v) { texto_->SetMaxLargura(v); }
    const QColor& CorPadrao() const { return texto_->CorPadrao(); }
    void SetCorPadrao(const QColor& cor);
    int FontSize() const { return fontSize_; }
    void SetFontSize(int pontos);

    // Empties the pane and the list.
    void Clear();
    // "+---...---+" on the pane, "|---...---|" in the list.
    void Linha();
    // A framed empty line.
    void Espaco();
    // An empty line.
    void Branco();
    // Empty line, Linha, the centred text, with `msgAguarde` the centred "Aguarde essa operação
    // pode levar alguns minutos", Linha.
    void Cabecalho(const QString& texto, bool msgAguarde);
    // "Número de registros: " + n.
    void NumeroRegistros(int n);
    // "|Número de registros: 0007 - Tempo gasto: 00:01:05" framed, Linha, an empty line.
    void Rodape(int numeroRegistros, const QTime& tempo);

    // Saves the list (UTF-8, CR LF) as "Logs/ddMMyyyyhhmmss.txt" under the base folder,
    // creating "Logs" when missing, and returns the file's path. When the folder or the file
    // cannot be written, shows the error dialog and returns "".
    QString Salvar();
    QString Inserir() { return Salvar(); }
    // The folder that holds "Logs"; empty (the default) means the application folder.
    void SetDiretorioBase(const QString& diretorio) { diretorioBase_ = diretorio; }

    static const QColor kCorPadraoInicial;

private:
    void Grava(const std::vector<TrechoLog>& trechos, const QString& simples);

    IPainelLog& painel_;
    QStringList ltLog_;
    std::unique_ptr<TTexto> texto_;
    int fontSize_ = 11;
    QString diretorioBase_;
};

}  // namespace lumo
