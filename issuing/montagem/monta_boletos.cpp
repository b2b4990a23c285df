/*
 * Turns the batch's selected receivables into engine titles. Executa prepares the engine
 * (beneficiary, layout, interest-type check), locks the selected receivables in DUPLIC and loads
 * every slip field already stored, then walks the items and calls MontaItem for each selected one.
 * MontaItem fills a title from configuration, header, item and the cached client, checks it in
 * Confere and gets its slip number from NossoNumero. NossoNumero writes the outcome back to the
 * receivable through AtualizaDuplic. ReservaNossosNumeros may run first to draw the missing
 * numbers in one request, and camposUsados_ keeps any slip field from being handed out twice.
 */
#include "issuing/montagem/monta_boletos.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>

#include "app/mensagens_lumo.h"
#include "app/modulos/dm_boletos.h"
#include "data/cds/client_data_set.h"
#include "data/db/query.h"
#include "data/db/sessao.h"
#include "data/utilitarios/estado_dataset.h"
#include "data/utilitarios/formata_campo.h"
#include "data/utilitarios/sys.h"
#include "engine/boleto/boleto.h"
#include "engine/core/erro_lb.h"
#include "engine/core/texto.h"
#include "issuing/comum/bloqueio_registros.h"
#include "issuing/comum/duplic_lote.h"
#include "issuing/comum/erro_emissao.h"
#include "issuing/comum/lote_emissao.h"
#include "issuing/comum/progresso.h"
#include "issuing/impressao/boleto_fr.h"
#include "issuing/montagem/configura_cedente.h"

namespace lumo {

namespace {

// Chooses what AtualizaDuplic writes and which key it uses: a freshly drawn number, a stored
// number whose recomputed field differs, or a bank-printed title with no number of ours.
enum Variante { kNovoNumero, kNumeroAlterado, kBancoImprime };

QString Texto(TClientDataSet& ds, const char* campo) {
    return ds.FieldByName(QLatin1String(campo)).AsString();
}
double Numero(TClientDataSet& ds, const char* campo) {
    return ds.FieldByName(QLatin1String(campo)).AsFloat();
}
QVariant Valor(TClientDataSet& ds, const char* campo) {
    return ds.FieldByName(QLatin1String(campo)).Value();
}
void Define(TClientDataSet& ds, const char* campo, const QVariant& valor) {
    ds.FieldByName(QLatin1String(campo)).SetValue(valor);
}
std::string Std(const QString& s) {
    return s.toStdString();
}

// The first four characters of a value fitted to four by `tipo` ("N" zeros on the left, "S"
// blanks on the right).
QString Quatro(const QString& valor, const char* tipo) {
    // Example: Quatro("7", "N") is "0007" and Quatro("NF", "S") is "NF  "; the left(4) caps any
    // longer result at four characters.
    return FormataCampo(valor, 4, QLatin1String(tipo)).left(4);
}

// Payment-place texts chosen by the switch at the end of MontaItem on the engine's collection
// type; other types keep the engine's own text.
const char* const kLocalItau =
    "Até o vencimento, preferencialmente no Itaú. Após o vencimento, somente no Itaú.";
const char* const kLocalHsbc =
    "PAGAR EM QUALQUER AG-NCIA BANCARIA AT+ O VENCIMENTO OU CANAIS ELETRONICOS DO HSBC.";
const char* const kLocalSafra = "PAG-VEL EM QUALQUER BANCO DO SISTEMA DE COMPENSAÇ+O.";
const char* const kLocalBancoDoBrasil =
    "PAGÁVEL EM QUALQUER BANCO ATÉ O VENCIMENTO. APÓS O VENCIMENTO, ATUALIZE O BOLETO NO SITE "
    "WWW.BB.COM.BR";
// Set as free text only on cobBancoSafra titles whose characteristic is tcVinculada or
// tcCaucionada.
const char* const kTextoSafra =
    "ESTE BOLETO REPRESENTA DUPLICATA CEDIDA FIDUCIARIAMENTE AO BANCO SAFRA S/A, FICANDO VEDADO "
    "O PAGAMENTO DE QUALQUER OUTRA FORMA QUE N+O ATRAV+S DO PRESENTE BOLETO.";

}  // namespace

// What a client and its collection address give a title.
struct TMontaBoletos::Sacado {
    // When false, MontaItem copies nothing from this entry, even if a collection address was
    // found.
    bool encontrado = false;
    std::string logradouro, bairro, cidade, uf, cep, cnpjCpf, email;
    TLbPessoa pessoa = pFisica;
};

TMontaBoletos::TMontaBoletos(TLoteEmissao& lote) : lote_(lote) {}

TMontaBoletos::~TMontaBoletos() = default;

// Caches each client code for one Executa run (sacados_ is cleared there), so a client with many
// titles is read once. The shared_ptr keeps the returned reference valid while the hash grows.
const TMontaBoletos::Sacado& TMontaBoletos::SacadoDoCliente(const QString& codigo) {
    auto it = sacados_.constFind(codigo);
    if (it != sacados_.constEnd()) return **it;
    auto s = std::make_shared<Sacado>();
    QVariant dados;
    TCAD_DESTINATController clientes(lote_.sessao);
    clientes.daoDESTINAT->BuscaValores({QStringLiteral("Codigo")}, {codigo}, false, dados);
    TClientDataSet& c = *clientes.daoDESTINAT->cdsTabela;
    if (!c.IsEmpty()) {
        s->encontrado = true;
        // The register street is fitted to 40 characters with type S; a collection street found
        // below replaces it unfitted.
        s->logradouro = Std(FormataCampo(Texto(c, "Endereco"), 40, QStringLiteral("S")));
        s->bairro = Std(Texto(c, "Bairro"));
        s->cidade = Std(Texto(c, "Cidade"));
        s->uf = Std(Texto(c, "UF"));
        s->cep = ApenasDigitos(Std(Texto(c, "CEP")));
        s->cnpjCpf = ApenasDigitos(Std(Texto(c, "CGC")));
        s->pessoa = Texto(c, "Tipo_Pessoa") == QLatin1String("JURIDICA") ? pJuridica : pFisica;
        s->email = Std(Texto(c, "Endereco_Eletronico"));
    }
    TCAD_END_COBController enderecos(lote_.sessao);
    enderecos.daoEND_COB->BuscaValores({QStringLiteral("Codigo")}, {codigo}, false, dados);
    TClientDataSet& e = *enderecos.daoEND_COB->cdsTabela;
    if (!e.IsEmpty()) {
        const QString rua = Texto(e, "Endereco_de_Cobranca");
        // A blank collection street, or the literal "O MESMO", keeps the register address.
        if (!rua.isEmpty() && rua != QLatin1String("O MESMO")) {
            s->logradouro = Std(rua);
            s->bairro = Std(Texto(e, "Bairro_de_Cobranca"));
            s->cidade = Std(Texto(e, "Cidade_de_Cobranca"));
            s->uf = Std(Texto(e, "UF_de_Cobranca"));
            s->cep = ApenasDigitos(Std(Texto(e, "CEP_de_Cobranca")));
        }
    }
    return **sacados_.insert(codigo, s);
}

// Draws in one call a slip number for each selected item lacking Documento_no_Banco, and keeps
// them in reservados_ for NossoNumero to use in order. Returns the count drawn. It returns 0 with
// no configuration, with bank printing or with nothing missing. Example: five selected items, two
// already numbered, draws three.
int TMontaBoletos::ReservaNossosNumeros() {
    TLoteEmissao& l = lote_;
    reservados_.clear();
    proximoReservado_ = 0;
    if (!l.LocalizaConfiguracao()) return 0;
    TClientDataSet& conf = l.Configuracoes();
    if (Texto(conf, "Impressao_pelo_Banco") == QLatin1String("S")) return 0;
    TClientDataSet& itens = l.Itens();
    // Posts any pending edit so the selection and slip fields read below are current.
    GravaSeNecessario(itens);
    const int selecao = itens.FieldByName(QStringLiteral("Selecao")).Index();
    const int documento = itens.FieldByName(QStringLiteral("Documento_no_Banco")).Index();
    int faltam = 0;
    for (int linha = 0; linha < itens.RecordCount(); ++linha)
        if (itens.ValorEm(linha, selecao).toBool() &&
            itens.ValorEm(linha, documento).toString().isEmpty())
            ++faltam;
    const QString conta = Texto(conf, "Codigo_da_Conta");
    const QString tipo = Texto(conf, "Tipo_do_Lancamento");
    if (faltam == 0) return 0;
    TEtapaProgresso progresso(l.progresso, faltam);
    reservados_ = l.confbol.GetProximosNossosNumeros(conta, tipo, faltam);
    progresso.Posicao(faltam);
    return faltam;
}

// Returns false when the configuration, the beneficiary or the interest type is missing, or when
// MontaItem declines an item. Returns true when nothing is selected. Lock refusals and title
// errors leave as ErroEmissao.
bool TMontaBoletos::Executa() {
    TLoteEmissao& l = lote_;
    l.marcas.Limpa();
    l.boleto.ListadeBoletos.Clear();
    sacados_.clear();
    // Resets the printing component's email flag before each run.
    if (TLbBoletoFCClass* fc = l.boleto.LbBoletoFC()) fc->Email = false;
    TClientDataSet& itens = l.Itens();
    TClientDataSet& cab = l.Cabecalho();
    // Both data sets are posted so unsaved edits to the selection and header are part of what is
    // read below.
    GravaSeNecessario(itens);
    GravaSeNecessario(cab);

    if (!l.LocalizaConfiguracao()) return false;
    if (!TConfiguraCedente(l).Executa()) return false;
    // A rate or value of interest without Tipo_Taxa_de_Juros is refused here, before any lock is
    // taken.
    if ((Numero(cab, "Taxa_de_Juros") > 0 || Numero(cab, "Valor_de_Juros") > 0) &&
        Texto(cab, "Tipo_Taxa_de_Juros").isEmpty()) {
        l.marcas.Marca(QStringLiteral("Tipo_Taxa_de_Juros"),
                       QStringLiteral("Informe o Tipo de Juros"));
        return false;
    }
    TClientDataSet& conf = l.Configuracoes();
    // Any Layout other than 240 is treated as 400.
    l.boleto.LayoutRemessa =
        conf.FieldByName(QStringLiteral("Layout")).AsInteger() == 240 ? c240 : c400;

    const int selecao = itens.FieldByName(QStringLiteral("Selecao")).Index();
    const int lancamento = itens.FieldByName(QStringLiteral("Numero_do_Lancamento")).Index();
    QVariantList marcados;
    for (int linha = 0; linha < itens.RecordCount(); ++linha)
        if (itens.ValorEm(linha, selecao).toBool())
            marcados.append(itens.ValorEm(linha, lancamento));
    // With nothing selected the run succeeds with an empty title list.
    if (marcados.isEmpty()) return true;

    // A lock holder set by the caller in bloqueios_ is reused and keeps its locks after return.
    // Otherwise one is made here, and Devolve clears bloqueios_ on every exit so the pointer never
    // outlives the local holder.
    std::unique_ptr<TBloqueioRegistros> proprios;
    if (!bloqueios_) {
        proprios = std::make_unique<TBloqueioRegistros>(l.sessao);
        bloqueios_ = proprios.get();
    }
    struct Devolve {
        TBloqueioRegistros*& b;
        TBloqueioRegistros* proprio;
        ~Devolve() {
            if (b == proprio) b = nullptr;
        }
    } devolve{bloqueios_, proprios.get()};
    // Trava gives the index in marcados of the first entry another station holds, or a negative
    // value when all were locked; that index names the entry in the error.
    const qsizetype recusado =
        bloqueios_->Trava(QStringLiteral("DUPLIC"), marcados, l.esperaBloqueioMs);
    if (recusado >= 0)
        throw ErroEmissao(
            QStringLiteral("O lançamento ") + marcados[recusado].toString() +
            QStringLiteral(" está sendo utilizado por outro usuário. Tabela: Duplic"));

    // A fresh TDuplicDoLote per run; AtualizaDuplic writes through it, so it must exist before any
    // item is built.
    duplic_ = std::make_unique<TDuplicDoLote>(l.sessao);
    camposUsados_.clear();
    {
        // Every Documento no Banco already stored in Duplic; NossoNumero rejects a newly built
        // field that matches one of them.
        db::Consulta q(l.sessao, QStringLiteral("N_CTAREC"));
        q.Add(
            QStringLiteral("select Duplic.\"Documento no Banco\" from \":N_CTAREC:Duplic\" "
                           "where Duplic.\"Documento no Banco\" is not null"));
        q.Open();
        for (; !q.Eof(); q.Next())
            camposUsados_.insert(q.Fields()[0].AsString());
    }
    // temTpPagtoBoleto_ tells whether a boleto payment type was found; only then does
    // AtualizaDuplic set Tipo do Pagamento to BO.
    tpPagtoBoleto_ = TDuplicDoLote::DescricaoTipoPagamentoBoleto(l.sessao, &temTpPagtoBoleto_);

    const int loteAtual = cab.FieldByName(QStringLiteral("Numero_do_Lote")).AsInteger();
    // Set by MontaItem when the AoMontarTitulo hook returns false.
    interrompido_ = false;
    TEtapaProgresso progresso(l.progresso, itens.RecordCount());
    bool resultado = true;
    // Every exit below cancels a half-done edit and re-enables controls, also when an exception
    // passes through.
    itens.DisableControls();
    try {
        for (itens.First(); !itens.Eof(); itens.Next()) {
            if (itens.FieldByName(QStringLiteral("Selecao")).AsBoolean()) {
                if (!MontaItem(itens, loteAtual)) {
                    resultado = false;
                    break;
                }
                // An interruption stops after the current item, which was already posted; the
                // result stays true.
                if (interrompido_) break;
            }
            progresso.Posicao(itens.RecNo());
        }
    } catch (...) {
        CancelaSeNecessario(itens);
        itens.EnableControls();
        throw;
    }
    CancelaSeNecessario(itens);
    itens.EnableControls();
    return resultado;
}

// Builds one title from the current item row and posts the row. Returns false, with the edit
// cancelled, only when NossoNumero declines. An EErroLb comes out as ErroEmissao prefixed with the
// title's identification. An ErroEmissao from Confere leaves the row in edit, and Executa cancels
// it.
bool TMontaBoletos::MontaItem(TClientDataSet& item, int loteAtual) {
    TLoteEmissao& l = lote_;
    TClientDataSet& cab = l.Cabecalho();
    TClientDataSet& conf = l.Configuracoes();
    TLbBoleto& b = l.boleto;
    const QString lancamento = Texto(item, "Numero_do_Lancamento");
    const QString documento = Texto(item, "Numero_do_Documento");
    try {
        // For individual printing or email each title goes out alone, so the engine list is
        // emptied and holds only the current one.
        if (l.impBoletosindividual || l.EnviaEmail) b.ListadeBoletos.Clear();
        const QString versaoArquivo = Texto(conf, "Numero_Layout_Arquivo");
        const QString versaoLote = Texto(conf, "Numero_Layout_Lote");
        if (!versaoArquivo.isEmpty()) b.Banco.SetLayoutVersaoArquivo(versaoArquivo.toInt());
        if (!versaoLote.isEmpty()) b.Banco.SetLayoutVersaoLote(versaoLote.toInt());
        // The template is looked up in the application's Boletos folder. Script_Impressao.lrt wins
        // when set and present, then the bank's own Banco.lrt, then Padrao.lrt if present; when
        // none exists the bank's path is kept.
        if (auto* fr = dynamic_cast<TLbBoletoFCFR*>(b.LbBoletoFC())) {
            const QDir boletos(QDir(l.diretorioAplicacao).filePath(QStringLiteral("Boletos")));
            const QString script = Texto(conf, "Script_Impressao");
            const QString proprio = boletos.filePath(script + QStringLiteral(".lrt"));
            QString modelo = !script.isEmpty() && QFileInfo::exists(proprio)
                                 ? proprio
                                 : boletos.filePath(Texto(conf, "Banco") + QStringLiteral(".lrt"));
            // Without a template of the bank's own, the program's default, which draws any bank.
            const QString padrao = boletos.filePath(QStringLiteral("Padrao.lrt"));
            if (!QFileInfo::exists(modelo) && QFileInfo::exists(padrao)) modelo = padrao;
            fr->FastReportFile = Std(modelo);
        }
        // Edit opens before the title is built so Juros and NossoNumero can write back to the row.
        item.Edit();
        TLbTitulo& t = b.CriarTituloNaLista();
        t.Aceite = Texto(conf, "Aceite") == QLatin1String("S") ? atSim : atNao;
        Juros(t, item);

        const Sacado& s = SacadoDoCliente(Texto(item, "Codigo_do_Destinatario"));
        if (s.encontrado) {
            t.Sacado.Logradouro = s.logradouro;
            t.Sacado.Bairro = s.bairro;
            t.Sacado.Cidade = s.cidade;
            t.Sacado.UF = s.uf;
            t.Sacado.CEP = s.cep;
            t.Sacado.CNPJCPF = s.cnpjCpf;
            t.Sacado.Pessoa = s.pessoa;
            t.Sacado.Email = s.email;
        }

        const Date vencimento = DataDoMotor(Valor(item, "Data_de_Vencimento"));
        t.SetVencimento(vencimento);
        t.DataDocumento = DataDoMotor(Valor(item, "Data_de_Emissao"));
        // The configured carteira is cut to the bank's carteira length and zero-filled to it.
        // Example with length 3: "9" becomes "009" and "1090" becomes "109".
        const int tamCarteira = b.Banco.TamanhoCarteira();
        t.SetCarteira(Std(FormataCampo(Texto(conf, "Carteira").left(tamCarteira), tamCarteira,
                                       QStringLiteral("N"))));
        t.NumeroDocumento = Std(FormataCampo(documento, 6, QStringLiteral("N")));
        // Set on the title and also added to its document value below.
        const Currency outrasDespesas = Currency::FromDouble(Numero(conf, "Outras_Despesas"));
        t.ValorOutrasDespesas = outrasDespesas;
        const QString tipoConf = Texto(conf, "Tipo_do_Lancamento");
        if (tipoConf == QLatin1String("C")) t.CaracTitulo = tcCaucionada;
        if (tipoConf == QLatin1String("A")) t.CaracTitulo = tcDescontada;
        if (tipoConf == QLatin1String("I")) t.CaracTitulo = tcVinculada;
        const int banco = conf.FieldByName(QStringLiteral("Banco")).AsInteger();
        const bool bancoImprime = Texto(conf, "Impressao_pelo_Banco") == QLatin1String("S");
        // For cobSantander the two instruction codes depend on NDias_Protestar and on the client
        // code, and the carteira type is set to tctRegistrada.
        if (banco == cobSantander && !bancoImprime) t.CaracTitulo = tcVinculada;
        if (banco == cobSantander) {
            t.Instrucao1 = Texto(conf, "NDias_Protestar").toInt() >= 1 ? "1" : "0";
            t.Instrucao2 = TSys.Codigo_do_Cliente == QLatin1String("0404") ? "04" : "3";
            b.Cedente.TipoCarteira = tctRegistrada;
        }
        if (banco == cobBancoSafra && Numero(cab, "Multa") > 0) t.Instrucao1 = "16";
        if (banco == cobBancoSafra &&
            (t.CaracTitulo == tcVinculada || t.CaracTitulo == tcCaucionada))
            t.TextoLivre = kTextoSafra;
        // Messages are added only when printing: first a "[REF NF ...]" reference taken from the
        // receivable's notes, then each non-empty configured line of the six.
        if (l.impBoletos) {
            if (TField* obs = item.FindField(QStringLiteral("Observacoes"))) {
                const QString ref = TDm_Boletos::TirarMensagemObsDuplic(
                    QStringLiteral("[REF NF"), QStringLiteral("]"), obs->AsString());
                if (!ref.isEmpty()) t.Mensagem.push_back(Std(ref));
            }
            for (const char* m :
                 {"Mensagem", "Mensagem2", "Mensagem3", "Mensagem4", "Mensagem5", "Mensagem6"})
                if (const QString linha = Texto(conf, m); !linha.isEmpty())
                    t.Mensagem.push_back(Std(linha));
        }
        if (Numero(item, "Valor_Do_Desconto") > 0) {
            t.DataDesconto = DataDoMotor(Valor(item, "Data_Limite_Desconto"));
            t.ValorDesconto = Currency::FromDouble(Numero(item, "Valor_Do_Desconto"));
        }
        // The header's Multa wins over the item's when positive, and the penalty date is the day
        // after the due date. Example: due on the 10th, with header 2 and item 1, gives 2 from the
        // 11th.
        const double multa =
            Numero(cab, "Multa") > 0 ? Numero(cab, "Multa") : Numero(item, "Multa");
        if (multa > 0) {
            t.PercentualMulta = multa;
            t.DataMulta = vencimento + 1;
        }
        t.EspecieDoc = Std(Texto(conf, "Sigla_da_Especie"));
        t.EspecieMod = Std(Texto(conf, "Codigo_da_Especie"));
        t.DataProcessamento = b.Relogio().data;
        // The document value includes outrasDespesas; Confere refuses a value that is not above
        // zero.
        t.ValorDocumento =
            Currency::FromDouble(Numero(item, "Valor_do_Documento")) + outrasDespesas;
        t.Sacado.NomeSacado = Std(Texto(item, "Razao_Social"));
        Confere(t, item);

        // Placeholder before NossoNumero; for bank printing it returns without setting another
        // number, so this one stays.
        t.SetNossoNumero("0");
        if (!NossoNumero(t, item, loteAtual)) {
            item.Cancel();
            return false;
        }

        // Guarantor fields were set on the batch by TConfiguraCedente.
        if (!l.NomeAvalista.isEmpty()) {
            t.Sacado.SacadoAvalista.NomeAvalista = Std(l.NomeAvalista);
            t.Sacado.SacadoAvalista.CNPJCPF = Std(l.CNPJCPFAvalista);
            t.Sacado.SacadoAvalista.Pessoa =
                l.TipoPessoaAvalista == QLatin1String("F") ? pFisica : pJuridica;
        }
        const int diasProtesto = Texto(conf, "NDias_Protestar").toInt();
        if (diasProtesto > 0) t.SetDataProtesto(vencimento + diasProtesto);
        switch (b.Banco.TipoCobranca()) {
            case cobItau:
                t.LocalPagamento = kLocalItau;
                break;
            case cobHSBC:
                t.LocalPagamento = kLocalHsbc;
                break;
            case cobBancoSafra:
                t.LocalPagamento = kLocalSafra;
                break;
            case cobBancoDoBrasil:
                t.LocalPagamento = kLocalBancoDoBrasil;
                break;
            default:
                break;
        }
        // Twelve characters: company code zero-filled to four, document type blank-filled to four,
        // client code zero-filled to four. Example: company 1, type NF, client 25 gives "0001NF
        // 0025".
        t.SeuNumero = Std(Quatro(Texto(item, "Codigo_da_Empresa"), "N") +
                          Quatro(Texto(item, "Tipo_do_Documento"), "S") +
                          Quatro(Texto(item, "Codigo_do_Destinatario"), "N"));
        if (AoMontarTitulo && !AoMontarTitulo(t, item)) interrompido_ = true;
    } catch (const EErroLb& e) {
        throw ErroEmissao(IdentificaTitulo(lancamento, documento) + QString::fromUtf8(e.what()));
    }
    item.Post();
    return true;
}

// Takes the rate from the header when positive, otherwise from the item; with neither, the title
// gets no interest. The mora code is 1 for type D, 2 for M and 0 for anything else.
void TMontaBoletos::Juros(TLbTitulo& t, TClientDataSet& item) {
    TLoteEmissao& l = lote_;
    TClientDataSet& cab = l.Cabecalho();
    double taxa = 0;
    std::string codigo;
    if (Numero(cab, "Taxa_de_Juros") > 0) {
        taxa = Numero(cab, "Taxa_de_Juros");
        const QString tipo = Texto(cab, "Tipo_Taxa_de_Juros");
        codigo = tipo == QLatin1String("D") ? "1" : tipo == QLatin1String("M") ? "2" : "0";
    } else if (Numero(item, "Taxa_de_Juros") > 0) {
        taxa = Numero(item, "Taxa_de_Juros");
        const QString tipo = Texto(item, "Tipo_Taxa_de_Juros");
        codigo = tipo == QLatin1String("D") ? "1" : tipo == QLatin1String("M") ? "2" : "0";
    }
    if (taxa <= 0) return;
    t.SetCodigoMora(codigo);
    // The document value times the rate, divided by 100. Example: 1000.00 at 2 gives 20.00.
    const Currency valor = Currency::FromDouble(Numero(item, "Valor_do_Documento"))
                               .Multiplicar(Currency::FromDouble(taxa))
                               .MulDiv(1, 100);
    // When the header's rate was used, the item is rewritten with it and its type so the stored
    // receivable matches the printed slip.
    if (Numero(item, "Taxa_de_Juros") != taxa) {
        Define(item, "Taxa_de_Juros", taxa);
        if (codigo == "1") Define(item, "Tipo_Taxa_de_Juros", QStringLiteral("D"));
        if (codigo == "2") Define(item, "Tipo_Taxa_de_Juros", QStringLiteral("M"));
    }
    t.ValorMoraJuros = valor;
    t.TaxaMoraJuros = Currency::FromDouble(taxa);
    t.Decimais =
        Currency::FromInteiro(TSys.Codigo_do_Cliente == QLatin1String("0361") ? 100 : 100000);
    const TLbTipoCobranca banco = l.boleto.Banco.TipoCobranca();
    const Date vencimento = DataDoMotor(Valor(item, "Data_de_Vencimento"));
    // cobItau with carteira 109 gets an empty mora date; cobBancoob starts the day after the due
    // date; every other bank uses the due date itself.
    if (banco == cobItau && Texto(l.Configuracoes(), "Carteira") == QLatin1String("109"))
        t.DataMoraJuros = Date();
    else
        t.DataMoraJuros = banco == cobBancoob ? vencimento + 1 : vencimento;
}

// Each failed check throws ErroEmissao naming the title and the client: a missing tax number, an
// incomplete address (trimmed street, city, UF or CEP empty), or a document value not above zero.
void TMontaBoletos::Confere(const TLbTitulo& t, TClientDataSet& item) const {
    const QString titulo =
        IdentificaTitulo(Texto(item, "Numero_do_Lancamento"), Texto(item, "Numero_do_Documento"));
    const QString cliente = Texto(item, "Codigo_do_Destinatario");
    const QString nome = Texto(item, "Razao_Social");
    if (t.Sacado.CNPJCPF.empty())
        throw ErroEmissao(titulo + QStringLiteral("o sacado %1 não tem CPF/CNPJ no cadastro do "
                                                  "cliente %2")
                                       .arg(nome, cliente));
    const QString rua = QString::fromStdString(t.Sacado.Logradouro).trimmed();
    if (rua.isEmpty() || t.Sacado.Cidade.empty() || t.Sacado.UF.empty() || t.Sacado.CEP.empty())
        throw ErroEmissao(titulo + QStringLiteral("o sacado %1 não tem endereço completo "
                                                  "(logradouro, cidade, UF e CEP) no cadastro do "
                                                  "cliente %2")
                                       .arg(nome, cliente));
    if (t.ValorDocumento <= Currency())
        throw ErroEmissao(titulo + QStringLiteral("o valor do documento é zero"));
}

// True when no stored receivable and no earlier title of this run holds that slip field.
bool TMontaBoletos::CampoNossoNumeroLivre(const QString& campo) const {
    return !camposUsados_.contains(campo);
}

// Three paths. A bank-printed configuration writes the receivable without a number. An item that
// already holds Documento_no_Banco recomputes its field from Seq_Nosso_Numero and, if it changed,
// asks before replacing it. Otherwise numbers are drawn until the bank's field is unused. Returns
// false when the user declines or no free field turns up within kTentativasNossoNumero tries.
bool TMontaBoletos::NossoNumero(TLbTitulo& t, TClientDataSet& item, int loteAtual) {
    TLoteEmissao& l = lote_;
    TClientDataSet& conf = l.Configuracoes();
    TClientDataSet& cab = l.Cabecalho();
    TLbBoleto& b = l.boleto;
    if (Texto(conf, "Impressao_pelo_Banco") == QLatin1String("S")) {
        AtualizaDuplic(item, kBancoImprime, loteAtual);
        return true;
    }
    const QString nome = Texto(item, "Razao_Social");
    auto ajusta = [&nome](const QString& v) {
        return FormataCampo(v, static_cast<int>(nome.size()), QStringLiteral("P"));
    };
    const QString documento = Texto(item, "Numero_do_Documento");
    const QString antigo = Texto(item, "Documento_no_Banco");
    if (!antigo.isEmpty()) {
        // The stored sequence is rendered without decimals, e.g. 1234.0 becomes "1234".
        t.SetNossoNumero(
            QString::number(item.FieldByName(QStringLiteral("Seq_Nosso_Numero")).AsFloat(), 'f', 0)
                .toStdString());
        const QString campo = QString::fromStdString(b.Banco.MontarCampoNossoNumero(t));
        // An unchanged field writes nothing, and the receivable is not touched.
        if (campo == antigo) return true;
        const QString pergunta =
            QStringLiteral(
                "Atenção foi gerado um novo nosso número para o título: \r\n\r\n"
                "Documento          : ") +
            ajusta(documento) + QStringLiteral("\r\n") + QStringLiteral("Sacado             : ") +
            ajusta(nome) + QStringLiteral("\r\n\r\n") + QStringLiteral("Antigo nosso número: ") +
            ajusta(antigo) + QStringLiteral("\r\n") + QStringLiteral("Novo nosso número  : ") +
            ajusta(campo) + QStringLiteral("\r\n\r\n") +
            QStringLiteral("Se esse boleto já foi impresso, desprezar esse.") +
            QStringLiteral("\r\n") + QStringLiteral("Usar o boleto com o número ") + campo +
            QStringLiteral("\r\n\r\n") + QStringLiteral("Deseja Continuar o Processo?");
        if (!TMensagens::MSG_Conf_Geral(pergunta, 0)) return false;
        Define(item, "Seq_Nosso_Numero", QString::fromStdString(t.NossoNumero()).toDouble());
        Define(item, "Documento_no_Banco", campo);
        camposUsados_.insert(campo);
        AtualizaDuplic(item, kNumeroAlterado, loteAtual);
        return true;
    }

    const QString conta = Texto(conf, "Codigo_da_Conta");
    const QString tipo = Texto(conf, "Tipo_do_Lancamento");
    QString numero, campo;
    bool livre = false;
    for (int tentativa = 0; tentativa < kTentativasNossoNumero && !livre; ++tentativa) {
        // Reserved numbers are used first, in order; once they run out, each try asks ConfBol for
        // one more. A number whose field is already used is dropped and the next is tried.
        numero = proximoReservado_ < reservados_.size()
                     ? reservados_[proximoReservado_++]
                     : l.confbol.GetProximoNossoNumero(conta, tipo);
        // The bank hands out a range of numbers: past five digits it is used up.
        if (conf.FieldByName(QStringLiteral("Banco")).AsInteger() == cobHSBC && numero.size() > 5)
            TMensagens::MSG_Atencao(QStringLiteral(
                "Fim da faixa de Range!\r\nSolicitar novo Numero de range no banco"));
        t.SetNossoNumero(numero.toStdString());
        campo = QString::fromStdString(b.Banco.MontarCampoNossoNumero(t));
        livre = CampoNossoNumeroLivre(campo);
    }
    if (!livre) {
        TMensagens::MSG_Erro(
            QStringLiteral("Atenção não foi possível gerar o nosso número para o título: "
                           "\r\n\r\nDocumento: ") +
            ajusta(documento) + QStringLiteral("\r\n") + QStringLiteral("Sacado   : ") +
            ajusta(nome) + QStringLiteral("\r\n\r\n") + QStringLiteral("Verificar ERRO") +
            QStringLiteral("\r\n") +
            QStringLiteral("Tente fechar e abrir novamente o LumoBoletos"));
        return false;
    }
    camposUsados_.insert(campo);
    // On a new number the item takes the header's account and slip type, and for client code 0232
    // its company too. Interest fields are taken only where the header holds positive values; cost
    // centre and account plan only where the header has them set.
    for (const char* c :
         {"Codigo_da_Conta", "Descricao_da_Conta", "Tipo_do_Lancamento", "Descricao_do_Lancamento"})
        Define(item, c, Valor(cab, c));
    if (TSys.Codigo_do_Cliente == QLatin1String("0232")) {
        Define(item, "Codigo_da_Empresa", Valor(cab, "Codigo_da_Empresa"));
        Define(item, "Nome_Fantasia_Empresa", Valor(cab, "Nome_Fantasia_Empresa"));
    }
    for (const char* c : {"Multa", "NDias_Taxa_de_Juros", "Taxa_de_Juros", "Valor_de_Juros"})
        if (Numero(cab, c) > 0) Define(item, c, Valor(cab, c));
    if (!Texto(cab, "Tipo_Taxa_de_Juros").isEmpty())
        Define(item, "Tipo_Taxa_de_Juros", Valor(cab, "Tipo_Taxa_de_Juros"));
    if (!Texto(cab, "Codigo_CCusto").isEmpty()) {
        Define(item, "Codigo_CCusto", Valor(cab, "Codigo_CCusto"));
        Define(item, "Descricao_CCusto", Valor(cab, "Descricao_CCusto"));
    }
    if (!Texto(cab, "Codigo_Plano_Conta").isEmpty()) {
        Define(item, "Codigo_Plano_Conta", Valor(cab, "Codigo_Plano_Conta"));
        Define(item, "Descricao_Plano_Conta", Valor(cab, "Descricao_Plano_Conta"));
    }
    Define(item, "Seq_Nosso_Numero", numero.toDouble());
    Define(item, "Documento_no_Banco", campo);
    AtualizaDuplic(item, kNovoNumero, loteAtual);
    return true;
}

// Writes the item's slip data back to its receivable through duplic_, and does nothing when
// deixaReceberParaOLote_ is set. The key is the entry number alone for new numbers and bank
// printing. For a changed number it is the entry number with document type and number, plus the
// company code unless the client code is 0232.
void TMontaBoletos::AtualizaDuplic(TClientDataSet& item, int variante, int loteAtual) {
    if (deixaReceberParaOLote_) return;
    TLoteEmissao& l = lote_;
    TClientDataSet& cab = l.Cabecalho();
    const bool instalacao0232 = TSys.Codigo_do_Cliente == QLatin1String("0232");
    const QString lancamento = Texto(item, "Numero_do_Lancamento");
    const QString documento = Texto(item, "Numero_do_Documento");

    TColunas chave;
    if (variante == kNumeroAlterado && instalacao0232) {
        chave = {{QStringLiteral("Numero do Lancamento"), lancamento},
                 {QStringLiteral("Tipo do Documento"), Texto(item, "Tipo_do_Documento")},
                 {QStringLiteral("Numero do Documento"), documento}};
    } else if (variante == kNumeroAlterado) {
        chave = {{QStringLiteral("Codigo da Empresa"), Texto(item, "Codigo_da_Empresa")},
                 {QStringLiteral("Tipo do Documento"), Texto(item, "Tipo_do_Documento")},
                 {QStringLiteral("Numero do Documento"), documento},
                 {QStringLiteral("Numero do Lancamento"), lancamento}};
    } else {
        chave = {{QStringLiteral("Numero do Lancamento"), lancamento}};
    }

    TColunas v;
    // poe replaces a column already queued instead of adding it twice, so a later poe wins and the
    // order of calls below decides precedence.
    auto poe = [&v](const char* coluna, const QVariant& valor) {
        for (auto& par : v)
            if (par.first == QLatin1String(coluna)) {
                par.second = valor;
                return;
            }
        v.append({QLatin1String(coluna), valor});
    };
    poe("Seq_Nosso_Numero", Valor(item, "Seq_Nosso_Numero"));
    poe("Documento no Banco", Valor(item, "Documento_no_Banco"));
    poe("Codigo da Conta", Valor(item, "Codigo_da_Conta"));
    poe("Descricao da Conta", Valor(item, "Descricao_da_Conta"));
    const QString contaCab = Texto(cab, "Codigo_da_Conta");
    const bool contaDifere = contaCab != Texto(item, "Codigo_da_Conta");
    const bool contaNaLista = !l.contas.daoCONTA->cdsTabela
                                   ->Lookup(QStringLiteral("Codigo_da_Conta"), {contaCab},
                                            QStringLiteral("Codigo_da_Conta"))
                                   .isNull();
    // The header's account replaces the item's only when they differ and either the title is
    // bank-printed or its number changed and the header's account is in the account list.
    if (contaDifere &&
        (variante == kBancoImprime || (variante == kNumeroAlterado && contaNaLista))) {
        poe("Codigo da Conta", contaCab);
        poe("Descricao da Conta", Valor(cab, "Descricao_da_Conta"));
    }
    if (instalacao0232) {
        poe("Codigo da Empresa", Valor(item, "Codigo_da_Empresa"));
        poe("Nome Fantasia Empresa", Valor(item, "Nome_Fantasia_Empresa"));
    }
    poe("Tipo do Lancamento", Valor(item, "Tipo_do_Lancamento"));
    poe("Descricao do Lancamento", Valor(item, "Descricao_do_Lancamento"));
    if (variante == kBancoImprime &&
        Texto(cab, "Tipo_do_Lancamento") != Texto(item, "Tipo_do_Lancamento")) {
        poe("Tipo do Lancamento", Valor(cab, "Tipo_do_Lancamento"));
        poe("Descricao do Lancamento", Valor(cab, "Descricao_do_Lancamento"));
    }
    if (temTpPagtoBoleto_) {
        poe("Tipo do Pagamento", QStringLiteral("BO"));
        poe("Descricao Tipo Pagamento", tpPagtoBoleto_);
    }
    auto naoVazio = [](const QVariant& x) { return !x.isNull() && !x.toString().isEmpty(); };
    // A new number copies the item's interest, cost-centre and account-plan values as they are,
    // nulls included. The other variants take header values only where set. For a changed number,
    // the item's non-empty interest values then override those header values.
    if (variante == kNovoNumero) {
        poe("Multa", Valor(item, "Multa"));
        poe("Tipo Taxa de Juros", Valor(item, "Tipo_Taxa_de_Juros"));
        poe("NDias Taxa de Juros", Valor(item, "NDias_Taxa_de_Juros"));
        poe("Taxa de Juros", Valor(item, "Taxa_de_Juros"));
        poe("Valor de Juros", Valor(item, "Valor_de_Juros"));
        poe("Codigo CCusto", Valor(item, "Codigo_CCusto"));
        poe("Descricao CCusto", Valor(item, "Descricao_CCusto"));
        poe("Codigo Plano_Conta", Valor(item, "Codigo_Plano_Conta"));
        poe("Descricao Plano_Conta", Valor(item, "Descricao_Plano_Conta"));
    } else {
        if (Numero(cab, "Multa") > 0) poe("Multa", Valor(cab, "Multa"));
        if (naoVazio(Valor(cab, "Tipo_Taxa_de_Juros")))
            poe("Tipo Taxa de Juros", Valor(cab, "Tipo_Taxa_de_Juros"));
        if (Numero(cab, "NDias_Taxa_de_Juros") > 0)
            poe("NDias Taxa de Juros", Valor(cab, "NDias_Taxa_de_Juros"));
        if (Numero(cab, "Taxa_de_Juros") > 0) poe("Taxa de Juros", Valor(cab, "Taxa_de_Juros"));
        if (variante == kBancoImprime) {
            if (Numero(cab, "Valor_de_Juros") > 0)
                poe("Valor de Juros", Valor(cab, "Valor_de_Juros"));
        } else {
            if (naoVazio(Valor(cab, "Valor_de_Juros")))
                poe("Valor de Juros", Valor(cab, "Valor_de_Juros"));
            if (naoVazio(Valor(item, "Tipo_Taxa_de_Juros")))
                poe("Tipo Taxa de Juros", Valor(item, "Tipo_Taxa_de_Juros"));
            if (naoVazio(Valor(item, "Taxa_de_Juros")))
                poe("Taxa de Juros", Valor(item, "Taxa_de_Juros"));
            if (naoVazio(Valor(item, "Valor_de_Juros")))
                poe("Valor de Juros", Valor(item, "Valor_de_Juros"));
        }
        if (!Texto(cab, "Codigo_CCusto").isEmpty()) {
            poe("Codigo CCusto", Valor(cab, "Codigo_CCusto"));
            poe("Descricao CCusto", Valor(cab, "Descricao_CCusto"));
        }
        if (!Texto(cab, "Codigo_Plano_Conta").isEmpty()) {
            poe("Codigo Plano_Conta", Valor(cab, "Codigo_Plano_Conta"));
            poe("Descricao Plano_Conta", Valor(cab, "Descricao_Plano_Conta"));
        }
    }
    // duplic_ is created in Executa, so this write is valid only inside an Executa run.
    duplic_->Grava(v, chave, loteAtual, lancamento, documento);
}

}  // namespace lumo
