/*
 * Reads a bank return file through the shared slip component, matches each returned title to a
 * receivable and decides what posting will do with it. Carrega clears earlier results and builds a
 * per-load cache of accounts, customers and receivables. It then calls Le, which reads the file,
 * refuses one whose bank differs from the chosen one, prefetches receivables by document number
 * and calls Examina for each title. Examina finds the receivable by several keys in turn, fills
 * the payer data, appends a display row, gets the decision from DecideTitulo and copies the
 * receivable to the processing set when the title is to be processed. The cache lives only until
 * Finaliza, which drops it whether or not the read threw.
 */
#include "returns/importacao/importa_retorno.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QSet>

#include "app/mensagens_lumo.h"
#include "app/shell.h"
#include "app/utilitarios/log.h"
#include "data/controllers/controller.h"
#include "data/utilitarios/normaliza_nome.h"
#include "data/utilitarios/sys.h"
#include "engine/boleto/boleto.h"
#include "engine/core/erro_lb.h"
#include "returns/comum/registro_banco.h"
#include "returns/comum/textos_retorno.h"

namespace lumo::retorno {

namespace {

const QString REC = QStringLiteral("N_CTAREC");

QString Q(const std::string& s) {
    return QString::fromStdString(s);
}

// Positions count from 1, as the own-number layout is described.
QString Trecho(const QString& s, int inicio, int tamanho) {
    // Positions past the end give a shorter or empty text. Trecho("0001DUP 0042", 5, 4) gives
    // "DUP".
    return s.mid(inicio - 1, tamanho).trimmed();
}

// Compares saldo and title value as text, at two decimals rounded half up, so values that differ
// only past the cents are equal.
QString DoisDecimais(Currency c) {
    return QString::fromStdString(c.Formatar(2, ',', '.', Arredondamento::MeioParaCima));
}

}  // namespace

// The checks run in a fixed order and the first that applies decides. Every early return sets its
// own flag. The processar computed first only chooses between PROCESSAR and NÃO PROCESSA at the
// end.
TDecisao DecideTitulo(const TEntradaDecisao& e) {
    const TLbTipoOcorrencia oc = e.ocorrencia;
    TDecisao d;
    if (EhLiquidacao(oc) || oc == toRetornoLiquidadoSemRegistro ||
        oc == toRetornoLiquidadoAposBaixaOuNaoRegistro || EhTransferencia(oc))
        d.processar = true;
    // A charged-back liquidation is refused before the lookup result is consulted, so it wins even
    // when no receivable was found.
    if (EhLiquidacao(oc) && ComandadaBanco(e.motivo)) {
        d = {kDescontadoNaoPago, false};
        return d;
    }
    if (!e.achou) return {kNaoEncontrado, false};
    // A zero or negative saldo counts as already settled.
    if (e.saldo <= Currency{}) return {kBaixadoAnteriormente, false};
    // A transfer or agency write-off on a receivable whose entry type is already "A" is reported
    // as done and not processed.
    if ((EhTransferencia(oc) || oc == toRetornoBaixadoInstAgencia) &&
        e.tipoLancamento == QLatin1String("A"))
        return {kAlteracaoJaFeita, false};
    // This is checked only for an account found in the per-load table; an account missing from it
    // passes.
    if (e.contaAchada && e.tipoConta != QLatin1String("C")) return {kContaNaoBanco, false};
    // A saldo of 150,00 against a returned 150,00 with the same due date passes. Against 149,90,
    // or with any other date, the result is TITULO NÃO CONFERE.
    if (DoisDecimais(e.saldo) != DoisDecimais(e.valorTitulo) ||
        e.vencimento != DataDe(e.vencimentoTitulo))
        return {kNaoConfere, false};
    // A toRetornoDebitoTarifas with other expenses is processed unless the receivable's document
    // code is DCC.
    if (e.outrasDespesas > Currency{} && oc == toRetornoDebitoTarifas)
        return {kCustasCartorio, e.codigoDocumento != QLatin1String("DCC")};
    // processar is true here only for the five liquidations, the two unregistered ones and the
    // transfers. Any other occurrence ends as NÃO PROCESSA.
    return {d.processar ? kProcessar : kNaoProcessa, d.processar};
}

// Two layouts. Normally the company is in positions 1–4, the type in 5–8 and the customer in 9–12.
// When position 5 is '-', the type is in 6–9 and an old document number in 14–25. For example,
// "0001DUP 0042" gives company 0001, type DUP and customer 0042.
TSeuNumero LeSeuNumero(const QString& seuNumero) {
    TSeuNumero n;
    n.empresa = Trecho(seuNumero, 1, 4);
    n.tipo = Trecho(seuNumero, 5, 4);
    if (n.tipo.startsWith(QLatin1Char('-'))) {
        n.antigo = true;
        n.tipo = Trecho(seuNumero, 6, 4);
        n.numeroAntigo = Trecho(seuNumero, 14, 12);
    } else {
        n.cliente = Trecho(seuNumero, 9, 4);
    }
    return n;
}

// Accounts and customers read once per load.
struct TImportaRetorno::Cache {
    // Reads every account once. Examina takes account types from this map instead of querying for
    // each title.
    explicit Cache(const AcessoBanco& banco) {
        for (const Registro& c :
             banco.Todos(QStringLiteral("N_CTACOR"), QStringLiteral("CONTA"), {}))
            contas.insert(c.Texto(QStringLiteral("Codigo da Conta")),
                          c.Texto(QStringLiteral("Tipo da Conta")));
    }
    const Registro& Cliente(const AcessoBanco& banco, const QString& codigo) {
        // Empty results are cached too, so a customer code that is not found is queried only once
        // per load.
        auto it = clientes.find(codigo);
        if (it == clientes.end())
            it = clientes.insert(
                codigo, banco.Primeiro(QStringLiteral("N_CADASTRO"), QStringLiteral("DESTINAT"),
                                       {{QStringLiteral("Codigo"), codigo}}));
        return *it;
    }
    // The accounts whose slip configuration is of the file's bank.
    void CarregaContasDoBanco(const AcessoBanco& banco, TLbTipoCobranca tipo) {
        // The bank's TLbTipoCobranca is the filter value, as a number. PeloNossoNumero accepts
        // only receivables on these accounts.
        for (const Registro& c :
             banco.Todos(REC, QStringLiteral("CONFBOL"),
                         {{QStringLiteral("Banco"), static_cast<double>(tipo)}}))
            contasDoBanco.insert(c.Texto(QStringLiteral("Codigo da Conta")));
    }
    // The receivables the file's document numbers name, read a few hundred numbers per
    // statement instead of one statement per title (a scan of Duplic each on a large suite).
    void CarregaRecebiveis(const AcessoBanco& banco, QStringList numeros) {
        // Empty and repeated numbers are dropped, so each number is sent once. For example, 1200
        // numbers make three statements of 500, 500 and 200.
        numeros.removeAll(QString());
        numeros.removeDuplicates();
        constexpr qsizetype kPorConsulta = 500;
        for (qsizetype i = 0; i < numeros.size(); i += kPorConsulta) {
            const QStringList parte = numeros.mid(i, kPorConsulta);
            // Numbers are marked as searched even when no row comes back, so a later miss is final
            // and not queried again by that key.
            pesquisados.unite(QSet<QString>(parte.begin(), parte.end()));
            // In entry-number order: the first receivable of a key wins, as a single lookup's.
            for (const Registro& r :
                 banco.TodosEm(REC, QStringLiteral("DUPLIC"), QStringLiteral("Numero do Documento"),
                               parte, QStringLiteral("\"Numero do Lancamento\""))) {
                const QString chave = Chave(r.Texto(QStringLiteral("Codigo da Empresa")),
                                            r.Texto(QStringLiteral("Tipo do Documento")),
                                            r.Texto(QStringLiteral("Numero do Documento")));
                if (!recebiveis.contains(chave)) recebiveis.insert(chave, r);
                // Every row is kept here, whatever its company or type, for the slip-number
                // lookup.
                porNumero[r.Texto(QStringLiteral("Numero do Documento"))].append(r);
            }
        }
    }
    // The receivable of company, document type and number; false when the number was not read
    // ahead (the caller then asks the database).
    bool Recebivel(const QString& empresa, const QString& tipo, const QString& numero,
                   Registro& rec) const {
        // For a prefetched number whose key is missing, rec comes back empty and the result is
        // true, so the caller does not query again.
        if (!pesquisados.contains(numero)) return false;
        rec = recebiveis.value(Chave(empresa, tipo, numero));
        return true;
    }
    // The receivable of a slip number and a document number on an account of the file's bank:
    // the one a return that carries no room for the title's own number names. Two candidates
    // match nothing rather than post the wrong one.
    Registro PeloNossoNumero(const AcessoBanco& banco, qint64 seq, const QString& numero) const {
        QVector<Registro> candidatos;
        // Candidates come from the prefetch when the number was read, and otherwise from one query
        // by slip number and document number.
        if (pesquisados.contains(numero))
            candidatos = porNumero.value(numero);
        else
            candidatos =
                banco.Todos(REC, QStringLiteral("DUPLIC"),
                            {{QStringLiteral("Seq_Nosso_Numero"), static_cast<double>(seq)},
                             {QStringLiteral("Numero do Documento"), numero}},
                            QStringLiteral("\"Numero do Lancamento\""));
        Registro achado;
        for (const Registro& r : candidatos) {
            // Each candidate is checked again for the slip number and an account of the file's
            // bank, because the prefetched rows were filtered by document number only.
            if (qRound64(r.Valor(QStringLiteral("Seq_Nosso_Numero")).toDouble()) != seq ||
                !contasDoBanco.contains(r.Texto(QStringLiteral("Codigo da Conta"))))
                continue;
            // A second match returns empty. Two receivables with slip 77 and number 1234 on bank
            // accounts leave the title not found.
            if (!achado.Vazio()) return {};
            achado = r;
        }
        return achado;
    }
    static QString Chave(const QString& empresa, const QString& tipo, const QString& numero) {
        // The 0x1F separator keeps the parts apart, so ("AB", "C") and ("A", "BC") give different
        // keys.
        return empresa + QChar(0x1f) + tipo + QChar(0x1f) + numero;
    }
    QHash<QString, QString> contas;  // code -> "Tipo da Conta"
    QHash<QString, Registro> clientes;
    QHash<QString, Registro> recebiveis;
    QSet<QString> pesquisados;
    QHash<QString, QVector<Registro>> porNumero;  // every row read ahead, by document number
    QSet<QString> contasDoBanco;
};

namespace {

// The slip number a title returns, as the remittance stored it ("Seq_Nosso_Numero"); 0 when
// it is not a number.
qint64 SequenciaNossoNumero(const TLbTitulo& titulo) {
    // " 00123" gives 123. "12A" or "0" gives 0, which turns the slip-number lookup off.
    const QString nn = Q(titulo.NossoNumero()).trimmed();
    bool ok = false;
    const qint64 seq = nn.toLongLong(&ok);
    return ok && seq > 0 ? seq : 0;
}

}  // namespace

TImportaRetorno::TImportaRetorno(db::Sessao& sessao, TLbBoleto& boleto)
    : sessao_(sessao),
      boleto_(boleto),
      exibicao_(std::make_unique<TREC_RM_1401Controller>(sessao)),
      processamento_(std::make_unique<TREC_DUPLICController>(sessao)) {
    // The display set gains three 100-character text fields for the occurrence and motive texts.
    for (const char* campo : {"Ocorrencia", "OcorrenciaDescricao", "DescricaoMotivoRejeicao"})
        exibicao_->daoRM_1401->AddFieldString(QLatin1String(campo), 100);
    // indice links each processing row to the title's position in the file, which is also its
    // display row.
    processamento_->daoDUPLIC->AddFieldInteger(QStringLiteral("indice"));
}

TImportaRetorno::~TImportaRetorno() = default;

TClientDataSet& TImportaRetorno::Exibicao() {
    return *exibicao_->daoRM_1401->cdsTabela;
}

TClientDataSet& TImportaRetorno::Processamento() {
    return *processamento_->daoDUPLIC->cdsTabela;
}

QString TImportaRetorno::PastaRetorno(const QString& conta) const {
    const AcessoBanco banco(sessao_);
    QString pasta;
    // The first configuration of the account with a non-empty return folder wins. Without one, the
    // Retorno folder under the application directory is used.
    for (const Registro& c :
         banco.Todos(REC, QStringLiteral("CONFBOL"), {{QStringLiteral("Codigo da Conta"), conta}}))
        if (pasta.isEmpty()) pasta = c.Texto(QStringLiteral("Local_Arq_Retorno")).trimmed();
    if (pasta.isEmpty()) pasta = QDir(DiretorioAplicacao()).filePath(QStringLiteral("Retorno"));
    return pasta;
}

void TImportaRetorno::Limpa() {
    if (!Exibicao().IsEmpty()) Exibicao().EmptyDataSet();
    if (!Processamento().IsEmpty()) Processamento().EmptyDataSet();
    titulos_.clear();
}

void TImportaRetorno::Carrega(const QString& arquivo) {
    Limpa();
    const QFileInfo info(arquivo);
    // The chosen bank is taken before reading, because Le compares it with the bank the file
    // header leaves on the component.
    const TLbTipoCobranca escolhido = boleto_.Banco.TipoCobranca();
    boleto_.LeCedenteRetorno = true;
    boleto_.DirArqRetorno = info.absolutePath().toStdString();
    boleto_.NomeArqRetorno = info.fileName().toStdString();
    // A fresh cache for each load: accounts are read now, receivables in Le.
    cache_ = std::make_unique<Cache>(AcessoBanco(sessao_));
    try {
        Le(escolhido);
    } catch (...) {
        // Finaliza runs on both paths. The cache is dropped and the user warned about an empty
        // result even when reading fails, and then the error goes on to the caller.
        Finaliza();
        throw;
    }
    Finaliza();
}

void TImportaRetorno::Finaliza() {
    cache_.reset();
    // This also shows after a failed read, because the display set is empty then.
    if (Exibicao().IsEmpty())
        TMensagens::MSG_Atencao(QStringLiteral("Não há Títulos neste retorno a processar !"));
    if (ProgressoPosicao) ProgressoPosicao(0);
    if (Log) Log->Texto().Simples(QStringLiteral("Carga do Retorno Finalizado !"));
}

void TImportaRetorno::Le(TLbTipoCobranca escolhido) {
    try {
        boleto_.LerRetorno();
        // The header may name another bank: the window's choice holds, the file is refused.
        if (escolhido != cobNenhum && boleto_.Banco.TipoCobranca() != escolhido) {
            boleto_.ListadeBoletos.Clear();
            boleto_.Banco.SetTipoCobranca(escolhido);
            throw EErroLb("Arquivo de retorno de banco diferente do Cedente");
        }
    } catch (...) {
        // Any read error leaves no titles behind.
        boleto_.ListadeBoletos.Clear();
        throw;
    }
    const int total = boleto_.ListadeBoletos.Count();
    if (ProgressoMaximo) ProgressoMaximo(total);
    if (Log) {
        // Reached only after a successful read, so a refused file leaves the log as it was.
        Log->Clear();
        Log->Texto().Simples(QStringLiteral("Aguarde, Carregando Retorno.."));
    }
    TClientDataSet& exibicao = Exibicao();
    // Controls stay off while rows are appended; the guard turns them back on even if Examina
    // throws.
    exibicao.DisableControls();
    struct Liga {
        TClientDataSet& ds;
        ~Liga() { ds.EnableControls(); }
    } liga{exibicao};
    QStringList numeros;
    for (int i = 0; i < total; ++i)
        numeros.append(Q(boleto_.ListadeBoletos[i].NumeroDocumento).trimmed());
    // All document numbers are prefetched before the loop. The bank's accounts are read after the
    // file has fixed the bank.
    cache_->CarregaRecebiveis(AcessoBanco(sessao_), numeros);
    cache_->CarregaContasDoBanco(AcessoBanco(sessao_), boleto_.Banco.TipoCobranca());
    for (int i = 0; i < total; ++i) {
        if (ProgressoPosicao) ProgressoPosicao(i + 1);
        Examina(i, boleto_.ListadeBoletos[i]);
    }
}

void TImportaRetorno::AdicionaAoProcessamento(const Registro& receivable, int indice) {
    TClientDataSet& lista = Processamento();
    lista.Append();
    // Each receivable column whose normalized name matches a field of the processing set is
    // copied; other columns are skipped.
    for (const auto& [coluna, valor] : receivable.Valores()) {
        TField* f = lista.FindField(NormalizaNome(coluna));
        if (f) f->SetValue(valor);
    }
    lista.FieldByName(QStringLiteral("indice")).SetValue(indice);
    lista.Post();
}

void TImportaRetorno::Examina(int indice, TLbTitulo& titulo) {
    const AcessoBanco banco(sessao_);
    TSeuNumero seu = LeSeuNumero(Q(titulo.SeuNumero));
    QString numero = Q(titulo.NumeroDocumento).trimmed();
    const QString referencia = seu.tipo + QLatin1Char('/') + numero;

    auto busca = [&](const Colunas& filtro) {
        return banco.Primeiro(REC, QStringLiteral("DUPLIC"), filtro,
                              QStringLiteral("\"Numero do Lancamento\""));
    };
    Registro rec;
    // Lookup order: first company, type and number, from the prefetch when possible. Then the
    // reference "type/number". Then the old number, for the compared client code and an old-layout
    // own number. Last, the slip number and document number.
    if (!cache_->Recebivel(seu.empresa, seu.tipo, numero, rec))
        rec = busca({{QStringLiteral("Codigo da Empresa"), seu.empresa},
                     {QStringLiteral("Tipo do Documento"), seu.tipo},
                     {QStringLiteral("Numero do Documento"), numero}});
    if (rec.Vazio()) rec = busca({{QStringLiteral("Documento Referente"), referencia}});
    if (rec.Vazio() && TSys.Codigo_do_Cliente == QLatin1String("0232") && seu.antigo) {
        rec = busca({{QStringLiteral("Codigo da Empresa"), seu.empresa},
                     {QStringLiteral("Tipo do Documento"), seu.tipo},
                     {QStringLiteral("Numero do Documento"), seu.numeroAntigo}});
        // When found this way, the old number replaces the document number shown and stored for
        // the title.
        if (!rec.Vazio()) numero = seu.numeroAntigo;
    }
    // Some returns (341's CNAB 240) have no room for the own number: the slip number and the
    // document number name the receivable, which then gives what the own number would have.
    if (const qint64 seq = SequenciaNossoNumero(titulo);
        rec.Vazio() && seq > 0 && !numero.isEmpty()) {
        rec = cache_->PeloNossoNumero(banco, seq, numero);
        if (!rec.Vazio()) {
            // The receivable then supplies the company, type and customer the own number could
            // not.
            seu.empresa = rec.Texto(QStringLiteral("Codigo da Empresa"));
            seu.tipo = rec.Texto(QStringLiteral("Tipo do Documento"));
            seu.cliente = rec.Texto(QStringLiteral("Codigo do Destinatario"));
        }
    }

    // A customer code read from the own number takes precedence over the receivable's.
    QString cliente = seu.cliente;
    if (cliente.isEmpty() && !rec.Vazio())
        cliente = rec.Texto(QStringLiteral("Codigo do Destinatario"));
    const Registro& dest = cache_->Cliente(banco, cliente);
    QString fantasia;
    // An unknown customer leaves the title's payer data as the file gave it and the shown name
    // empty.
    if (!dest.Vazio()) {
        titulo.Sacado.NomeSacado = dest.Texto(QStringLiteral("Razao Social")).toStdString();
        titulo.Sacado.CNPJCPF = dest.Texto(QStringLiteral("CGC")).toStdString();
        fantasia = dest.Texto(QStringLiteral("Nome Fantasia EmitDest"));
    }

    const QString ocorrencia =
        Q(boleto_.Banco.TipoOcorrenciaToDescricao(titulo.OcorrenciaOriginal.Tipo));
    const QString motivo = MotivoDoTitulo(titulo);
    TClientDataSet& ex = Exibicao();
    // One row is appended per title in file order, so title indice is display record indice + 1.
    // The dialog's posting callback relies on this. Operacao is set by a second edit once the
    // decision is made.
    ex.Append();
    ex.FieldByName(QStringLiteral("Codigo_da_Empresa")).SetValue(seu.empresa);
    ex.FieldByName(QStringLiteral("TpDocto")).SetValue(seu.tipo);
    ex.FieldByName(QStringLiteral("Numero_Ordem")).SetValue(numero);
    ex.FieldByName(QStringLiteral("Numero_Banco")).SetValue(Q(titulo.NossoNumero()));
    ex.FieldByName(QStringLiteral("Sacado")).SetValue(fantasia);
    ex.FieldByName(QStringLiteral("Valor")).SetValue(titulo.ValorDocumento.ToDouble());
    ex.FieldByName(QStringLiteral("Data")).SetValue(DataDe(titulo.DataOcorrencia));
    ex.FieldByName(QStringLiteral("Ocorrencia")).SetValue(ocorrencia);
    ex.FieldByName(QStringLiteral("OcorrenciaDescricao")).SetValue(ocorrencia);
    ex.FieldByName(QStringLiteral("DescricaoMotivoRejeicao")).SetValue(motivo);
    ex.Post();

    TEntradaDecisao e;
    e.ocorrencia = titulo.OcorrenciaOriginal.Tipo;
    e.motivo = motivo;
    e.achou = !rec.Vazio();
    // For a receivable that was not found, these come from an empty record. DecideTitulo returns
    // at achou before comparing them.
    e.saldo = rec.Dinheiro(QStringLiteral("Saldo do Documento"));
    e.tipoLancamento = rec.Texto(QStringLiteral("Tipo do Lancamento"));
    const QString conta = rec.Texto(QStringLiteral("Codigo da Conta"));
    // contaAchada tells an account missing from the table apart from one whose type is empty.
    e.contaAchada = cache_->contas.contains(conta);
    e.tipoConta = cache_->contas.value(conta);
    e.vencimento = rec.Data(QStringLiteral("Data de Vencimento"));
    e.codigoDocumento = rec.Texto(QStringLiteral("Codigo do Documento"));
    e.valorTitulo = titulo.ValorDocumento;
    e.vencimentoTitulo = titulo.Vencimento();
    e.outrasDespesas = titulo.ValorOutrasDespesas;
    const TDecisao d = DecideTitulo(e);

    ex.Edit();
    ex.FieldByName(QStringLiteral("Operacao")).SetValue(d.texto);
    ex.Post();

    // Only titles decided for processing reach the processing set, and that set enables the
    // dialog's Processar action.
    if (d.processar) AdicionaAoProcessamento(rec, indice);

    // titulos_ keeps a summary of each title in file order, alongside its display row.
    TTituloCarregado t;
    t.indice = indice;
    t.empresa = seu.empresa;
    t.tipo = seu.tipo;
    t.numero = numero;
    t.nossoNumero = Q(titulo.NossoNumero());
    t.sacado = fantasia;
    t.ocorrencia = ocorrencia;
    t.motivo = motivo;
    t.lancamento = rec.Texto(QStringLiteral("Numero do Lancamento"));
    t.valor = titulo.ValorDocumento;
    t.data = DataDe(titulo.DataOcorrencia);
    t.decisao = d;
    titulos_.append(t);
}

}  // namespace lumo::retorno
