/*
 * Loads the receivables that match a TFiltroBol into the emission batch and manages the marks on
 * the batch items. Executa builds the statement with MontaInstrucaoSelecao, runs it through the
 * receivables DAO, stamps the batch header and hands over to CopiaParaItens. CopiaParaItens
 * appends each found entry that is not listed yet. TItensLote works on the same Itens data set: it
 * marks every row, removes marked rows, counts and sums the marked values, lists their entry
 * numbers and formats the confirmation summary. Each routine posts a pending item edit first. The
 * bulk loops run between DisableControls and EnableControls and re-enable the controls before
 * rethrowing an exception.
 */
#include "issuing/selecao/selecao_titulos.h"

#include <QDateTime>

#include "app/utilitarios/log.h"
#include "data/cds/client_data_set.h"
#include "data/utilitarios/estado_dataset.h"
#include "data/utilitarios/sys.h"
#include "engine/boleto/boleto.h"
#include "issuing/comum/lote_emissao.h"
#include "issuing/comum/progresso.h"

namespace lumo {

namespace {

// Fields copied from the receivable into a new item (same names on both sides).
const char* const kCamposItem[] = {"Numero_do_Lancamento",
                                   "Codigo_do_Documento",
                                   "Tipo_do_Documento",
                                   "Serie_do_Documento",
                                   "Numero_do_Documento",
                                   "Tipo",
                                   "Codigo_do_Destinatario",
                                   "Nome_Fantasia_EmitDest",
                                   "Razao_Social",
                                   "Saldo_do_Documento",
                                   "Data_de_Emissao",
                                   "Data_de_Vencimento",
                                   "Valor_do_Documento",
                                   "Codigo_da_Conta",
                                   "Descricao_da_Conta",
                                   "Codigo_da_Empresa",
                                   "Nome_Fantasia_Empresa",
                                   "Tipo_do_Lancamento",
                                   "Descricao_do_Lancamento",
                                   "Documento_no_Banco",
                                   "Seq_Nosso_Numero",
                                   "Observacoes",
                                   "Multa",
                                   "Tipo_Taxa_de_Juros",
                                   "NDias_Taxa_de_Juros",
                                   "Taxa_de_Juros",
                                   "Valor_de_Juros",
                                   "Data_Limite_Desconto",
                                   "Valor_Do_Desconto"};
// Copied only by "Seleção".
const char* const kCamposSoSelecao[] = {"Numero_do_Lote", "Codigo_Plano_Conta",
                                        "Descricao_Plano_Conta", "Codigo_CCusto",
                                        "Descricao_CCusto"};

const QString kCarregados = QStringLiteral("Registros carregados");

}  // namespace

const char* TSelecaoTitulos::ProdutorPrimeiraVia() {
    // Set on the boleto component's SoftwareHouse by Executa: this one for "Seleção", the
    // second-copy text for any other selection type.
    return "Lumo Sistemas - 1ª Via";
}

const char* TSelecaoTitulos::ProdutorSegundaVia() {
    return "Lumo Sistemas - 2ª Via";
}

void TSelecaoTitulos::Cancelada() {
    // A cancelled dialog leaves the same closing log line as a finished load.
    lote_.log.Texto().Atencao(kCarregados);
}

TSelecaoTitulos::Resultado TSelecaoTitulos::Executa(TTipoSelecao tipo, const TFiltroBol& filtro) {
    Resultado r;
    TClientDataSet& cab = lote_.Cabecalho();
    // When the header has no row, the statement gets an empty company code.
    const QString empresa =
        cab.IsEmpty() ? QString() : cab.FieldByName(QStringLiteral("Codigo_da_Empresa")).AsString();
    const TInstrucaoSelecao instrucao = MontaInstrucaoSelecao(
        tipo, filtro, empresa, TSys.Codigo_do_Cliente == QLatin1String("0232"));

    // The closing line and the progress at 0 also after an error.
    struct Fim {
        TLoteEmissao& lote;
        // Runs on every exit from Executa: the early return when nothing is found, the normal
        // return and an exception.
        ~Fim() {
            lote.progresso.Termina();
            lote.log.Texto().Atencao(kCarregados);
        }
    } fim{lote_};

    TREC_DUPLICDaoBDE& dao = *lote_.duplic.daoDUPLIC;
    // The log is cleared so that only this run's messages show.
    lote_.log.Clear();
    lote_.log.Texto().Atencao(QStringLiteral("Aguarde Carregando registros"));
    // The statement text is rebuilt on every run. Parameters are bound by name after the text is
    // in place.
    dao.Query->Clear();
    for (const QString& linha : instrucao.linhas)
        dao.Query->Add(linha);
    for (const auto& [nome, valor] : instrucao.parametros)
        dao.Query->ParamByName(nome).SetValue(valor);
    dao.Query->Open();
    // Copies the opened query into cdsTabela: field definitions first, then values.
    dao.SetClientDataSetFields();
    dao.SetClientDataSetValues();

    r.encontrados = dao.cdsTabela->RecordCount();
    // With no match the header and the items are left untouched.
    if (r.encontrados == 0) {
        lote_.log.Texto().Atencao(QStringLiteral("Sem registros conforme a seleção"));
        return r;
    }
    // The header is initialised and stamped only when something was found. Numero_do_Lote is
    // cleared before Post saves the header.
    IniciaCabecalho(cab);
    cab.FieldByName(QStringLiteral("Data_da_Operacao")).SetValue(QDateTime::currentDateTime());
    cab.FieldByName(QStringLiteral("Numero_do_Lote")).Clear();
    cab.Post();
    // The producer text is set only when the boleto component exists.
    if (TLbBoletoFCClass* fc = lote_.boleto.LbBoletoFC())
        fc->SoftwareHouse =
            tipo == TTipoSelecao::Selecao ? ProdutorPrimeiraVia() : ProdutorSegundaVia();
    r.incluidos = CopiaParaItens(tipo);
    return r;
}

int TSelecaoTitulos::CopiaParaItens(TTipoSelecao tipo) {
    TClientDataSet& origem = *lote_.duplic.daoDUPLIC->cdsTabela;
    TClientDataSet& itens = lote_.Itens();
    const QVariant dataOperacao =
        lote_.Cabecalho().FieldByName(QStringLiteral("Data_da_Operacao")).Value();

    // Pairs of (source, item) fields, resolved once; fields an item does not have are skipped.
    QVector<std::pair<TField*, TField*>> copia;
    auto liga = [&](const char* nome) {
        TField* de = origem.FindField(QLatin1String(nome));
        TField* para = itens.FindField(QLatin1String(nome));
        // A name missing on either side is skipped silently rather than failing the copy.
        if (de && para) copia.append(std::make_pair(de, para));
    };
    for (const char* nome : kCamposItem)
        liga(nome);
    // "Pendentes" copies only the common list.
    if (tipo == TTipoSelecao::Selecao)
        for (const char* nome : kCamposSoSelecao)
            liga(nome);
    // These three fields are required on their data sets, unlike the optional copy list.
    TField& lancamento = origem.FieldByName(QStringLiteral("Numero_do_Lancamento"));
    TField& selecao = itens.FieldByName(QStringLiteral("Selecao"));
    TField& dataItem = itens.FieldByName(QStringLiteral("Data_da_Operacao"));

    // The progress step is sized to the number of source rows.
    TEtapaProgresso progresso(lote_.progresso, origem.RecordCount());
    int incluidos = 0;
    // Posts a pending item edit, so Append does not start from a record still in edit.
    GravaSeNecessario(itens);
    itens.DisableControls();
    try {
        for (origem.First(); !origem.Eof(); origem.Next()) {
            // Deduplicates by entry number. Listed items keep their values and marks; for example,
            // 10 found rows with 3 already listed give incluidos = 7.
            if (!itens.Locate(QStringLiteral("Numero_do_Lancamento"), {lancamento.Value()})) {
                itens.Append();
                for (auto& [de, para] : copia)
                    para->SetValue(de->Value());
                dataItem.SetValue(dataOperacao);
                // Items added by "Pendentes" start marked; items added by "Seleção" start
                // unmarked.
                selecao.SetValue(tipo == TTipoSelecao::Pendentes);
                itens.Post();
                ++incluidos;
            }
            // Progress advances for every source row, including the skipped ones.
            progresso.Posicao(origem.RecNo());
        }
        // Leaves the cursor on the first item for the grid.
        itens.First();
    } catch (...) {
        // Discards a half-filled appended record, re-enables the controls and rethrows.
        CancelaSeNecessario(itens);
        itens.EnableControls();
        throw;
    }
    itens.EnableControls();
    return incluidos;
}

void TItensLote::MarcaTodos(bool valor) {
    TClientDataSet& itens = lote_.Itens();
    GravaSeNecessario(itens);
    itens.DisableControls();
    try {
        TField& selecao = itens.FieldByName(QStringLiteral("Selecao"));
        for (itens.First(); !itens.Eof(); itens.Next()) {
            // Every row is edited and posted, even one that already holds the value.
            itens.Edit();
            selecao.SetValue(valor);
            itens.Post();
        }
    } catch (...) {
        CancelaSeNecessario(itens);
        itens.EnableControls();
        throw;
    }
    itens.EnableControls();
}

int TItensLote::RemoveMarcados() {
    TClientDataSet& itens = lote_.Itens();
    GravaSeNecessario(itens);
    int removidos = 0;
    itens.DisableControls();
    try {
        TField& selecao = itens.FieldByName(QStringLiteral("Selecao"));
        // From the last row up: a delete never moves the rows still to be looked at.
        for (int linha = itens.RecordCount(); linha >= 1; --linha) {
            // Record numbers are 1-based, from RecordCount down to 1.
            itens.SetRecNo(linha);
            if (!selecao.AsBoolean()) continue;
            itens.Delete();
            ++removidos;
        }
    } catch (...) {
        // Controls are re-enabled before rethrowing. Rows deleted before the error stay deleted.
        itens.EnableControls();
        throw;
    }
    itens.EnableControls();
    return removidos;
}

int TItensLote::Marcados(Currency* total) const {
    TClientDataSet& itens = lote_.Itens();
    GravaSeNecessario(itens);
    const int selecao = itens.FieldByName(QStringLiteral("Selecao")).Index();
    const int valor = itens.FieldByName(QStringLiteral("Valor_do_Documento")).Index();
    int n = 0;
    Currency soma;
    // Rows are read by position through ValorEm rather than by First/Next.
    for (int linha = 0; linha < itens.RecordCount(); ++linha) {
        if (!itens.ValorEm(linha, selecao).toBool()) continue;
        ++n;
        // Each value passes through double into Currency; a null value counts as 0. For example,
        // marked values 10.50 and 5.25 give 2 and 15.75.
        soma += Currency::FromDouble(itens.ValorEm(linha, valor).toDouble());
    }
    // The total is optional, so a caller that needs only the count passes nothing.
    if (total) *total = soma;
    return n;
}

QStringList TItensLote::LancamentosMarcados() const {
    TClientDataSet& itens = lote_.Itens();
    GravaSeNecessario(itens);
    const int selecao = itens.FieldByName(QStringLiteral("Selecao")).Index();
    const int lancamento = itens.FieldByName(QStringLiteral("Numero_do_Lancamento")).Index();
    QStringList r;
    for (int linha = 0; linha < itens.RecordCount(); ++linha)
        if (itens.ValorEm(linha, selecao).toBool())
            r.append(itens.ValorEm(linha, lancamento).toString().trimmed());
    return r;
}

QString TItensLote::Resumo(const QString& pergunta) const {
    Currency total;
    const int marcados = Marcados(&total);
    // The total is written with two decimals as in 1.234,56, with "\r\n" between the lines.
    return QStringLiteral("Títulos selecionados: ") + QString::number(marcados) +
           QStringLiteral("\r\n") + QStringLiteral("Valor Total selecionado: R$ ") +
           QString::fromStdString(total.Formatar(2, ',', '.')) + QStringLiteral("\r\n") +
           QStringLiteral("Verifique filtro aplicado.") + QStringLiteral("\r\n") +
           QStringLiteral("\r\n") + pergunta;
}

}  // namespace lumo
