/*
 * Creates each controller's in-memory table and hands out slip and remittance numbers from
 * counters stored per account and entry type. The counter getters call SorteiaContador, which
 * reads the configuration row and writes the counter column back only if it still holds the value
 * read, retrying on lock waits and lost races. On success, AtualizaCopia copies the new counter
 * into the loaded data set.
 */
#include "data/controllers/controller.h"

#include <QRandomGenerator>
#include <QThread>

#include "data/db/erros.h"

namespace lumo {

TBaseController::~TBaseController() = default;

void TBaseController::AfterConstruction(std::unique_ptr<TDaoBDE> dao) {
    FDao = std::move(dao);
    TClientDataSet& cds = *FDao->cdsTabela;
    // When CreateDataSet throws (no field, or duplicate names), a table created earlier is emptied
    // and reopened instead. An exception from Open is swallowed as well.
    try {
        cds.Close();
        cds.CreateDataSet();
    } catch (const ErroDataSet&) {
        if (cds.Active()) cds.EmptyDataSet();
        try {
            cds.Open();
        } catch (const ErroDataSet&) {
            // a table without visible columns: nothing to open, nothing to bind
        }
    }
}

namespace {

const QStringList& ChavesConfBol() {
    static const QStringList chaves{QStringLiteral("Codigo da Conta"),
                                    QStringLiteral("Tipo do Lancamento")};
    return chaves;
}

// Turns a column name into its property name, for example "Proximo Nosso Numero" into
// "Proximo_Nosso_Numero".
QString PropriedadeDe(const QString& coluna) {
    QString p = coluna;
    return p.replace(QLatin1Char(' '), QLatin1Char('_'));
}

}  // namespace

// Read, add the quantity, write back only while the counter still holds what was read: a
// station that lost the race reads again, so every value is handed out once. Only the counter's
// column is written: a whole-row write would put a counter drawn meanwhile back to an old value
// and upper-case the row's text (folders, messages).
std::optional<Decimal4> TREC_CONFBOLController::SorteiaContador(const QString& coluna,
                                                                const QString& conta,
                                                                const QString& tipo, int quantidade,
                                                                Decimal4* novo) {
    const QString prop = PropriedadeDe(coluna);
    const QVariantList valores{conta, tipo};
    // At most 2000 rounds, counting both lock waits and lost races. After that the loop ends in
    // the error below.
    for (int rodada = 0; rodada < 2000; ++rodada) {
        std::unique_ptr<TClasseBase> obj;
        try {
            obj = daoCONFBOL->BuscaValor(ChavesConfBol(), valores);
        } catch (const db::ErroBloqueio&) {
            // another station is writing this very row: read again in a moment
            QThread::usleep(QRandomGenerator::global()->bounded(1000, 5000));
            continue;
        }
        // An empty account code on the returned object is taken to mean that the pair has no
        // configuration.
        if (obj->GetStrProp(QStringLiteral("Codigo_da_Conta")).isEmpty()) return std::nullopt;
        const Decimal4 lido = obj->GetCurrProp(prop);
        *novo = lido + Decimal4::DeInteiro(quantidade);
        const int linhas = daoCONFBOL->AtualizarSeIgual(ChavesConfBol(), valores, coluna,
                                                        lido.ToDouble(), novo->ToDouble());
        // A negative count is raised at once, without retrying. Zero means the counter moved since
        // the read, so the loop reads again.
        if (linhas < 0)
            throw db::ErroBanco(
                QString::fromUtf8("Não foi possível avançar o contador \"%1\" da conta %2, tipo "
                                  "%3: o número não foi usado")
                    .arg(coluna, conta, tipo));
        if (linhas > 0) return lido;
        // A random 0.2 to 2 ms pause before rereading after a lost race.
        QThread::usleep(QRandomGenerator::global()->bounded(200, 2000));
    }
    throw db::ErroBanco(QString::fromUtf8("Não foi possível reservar \"%1\" da conta %2, tipo %3: "
                                          "muitas estações disputando o mesmo contador")
                            .arg(coluna, conta, tipo));
}

void TREC_CONFBOLController::AtualizaCopia(const QString& campo, const QString& conta,
                                           const QString& tipo, const QVariant& valor) {
    TClientDataSet& cds = *daoCONFBOL->cdsTabela;
    // Locate moves the cursor to the pair's row, which Edit and Post then change. When the data
    // set is inactive or lacks the row, only the stored counter has moved.
    if (cds.Active() &&
        cds.Locate(QStringLiteral("Codigo_da_Conta;Tipo_do_Lancamento"), {conta, tipo})) {
        cds.Edit();
        cds.FieldByName(campo).SetValue(valor);
        cds.Post();
    }
}

QString TREC_CONFBOLController::GetProximoNossoNumero(const QString& Codigo_da_Conta,
                                                      const QString& Tipo_do_Lancamento) {
    const QStringList numeros = GetProximosNossosNumeros(Codigo_da_Conta, Tipo_do_Lancamento, 1);
    return numeros.isEmpty() ? QStringLiteral("0") : numeros.first();
}

QStringList TREC_CONFBOLController::GetProximosNossosNumeros(const QString& Codigo_da_Conta,
                                                             const QString& Tipo_do_Lancamento,
                                                             int quantidade) {
    // A quantity below one returns an empty list without touching the counter.
    if (quantidade < 1) return {};
    Decimal4 novo;
    const auto lido = SorteiaContador(QStringLiteral("Proximo Nosso Numero"), Codigo_da_Conta,
                                      Tipo_do_Lancamento, quantidade, &novo);
    if (!lido) return {};
    AtualizaCopia(QStringLiteral("Proximo_Nosso_Numero"), Codigo_da_Conta, Tipo_do_Lancamento,
                  novo.ToDouble());
    QStringList numeros;
    numeros.reserve(quantidade);
    for (int i = 0; i < quantidade; ++i)
        numeros.append((*lido + Decimal4::DeInteiro(i)).ToString());
    return numeros;
}

int TREC_CONFBOLController::GetProximoNumeroRemessa(const QString& Codigo_da_Conta,
                                                    const QString& Tipo_do_Lancamento) {
    Decimal4 novo;
    const auto lido = SorteiaContador(QStringLiteral("Proximo Numero Remessa"), Codigo_da_Conta,
                                      Tipo_do_Lancamento, 1, &novo);
    if (!lido) return 0;
    // The copy and the result are both rounded to whole numbers from the Decimal4 counter.
    AtualizaCopia(QStringLiteral("Proximo_Numero_Remessa"), Codigo_da_Conta, Tipo_do_Lancamento,
                  qRound64(novo.ToDouble()));
    return static_cast<int>(qRound64(lido->ToDouble()));
}

}  // namespace lumo
