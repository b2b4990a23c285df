/*
 * Writes a small, consistent demonstration data set into a suite that has no company yet. Gravador
 * builds one parameterised insert per row and counts rows per "ALIAS:TABLE". Modulo11 and Modulo10
 * produce the check digits of tax numbers and bank accounts. Bancos assembles the bank accounts,
 * and their order fixes the beneficiary ids and decides which accounts get receivables.
 * PreencheDemo checks both passwords first, then takes TravaSchema, returns at once when a company
 * already exists, and otherwise writes every row inside a single Transacao that it commits at the
 * end.
 */
#include "data/schema/demo.h"

#include <QDate>
#include <QVariant>

#include "data/db/erros.h"
#include "data/db/query.h"
#include "data/db/sessao.h"
#include "data/schema/ddl.h"

namespace lumo::schema {

namespace {

using Linha = QVector<std::pair<const char*, QVariant>>;

// Digit of a weighted modulus-11 sum, weights 2..`maximo` from the right; remainders 0 and 1
// give 0, as CPF, CNPJ and the banks' account digits do.
int Modulo11(const QString& numero, int maximo) {
    // Weights cycle 2, 3, …, maximo, 2, … from the last digit. With maximo 7, "1172" gives 2·2 +
    // 7·3 + 1·4 + 1·5 = 34, remainder 1, so the digit is 0.
    int soma = 0, peso = 2;
    for (qsizetype i = numero.size() - 1; i >= 0; --i) {
        soma += numero[i].digitValue() * peso;
        peso = peso == maximo ? 2 : peso + 1;
    }
    const int resto = soma % 11;
    // With maximo 11, "111444777" sums to 162, which leaves remainder 8 and digit 11 - 8 = 3.
    return resto < 2 ? 0 : 11 - resto;
}

// Modulus 10 with weights 2, 1 from the right, digits of each product added (bank 341).
int Modulo10(const QString& numero) {
    // For "005772192" the products from the right are 4, 9, 2, 2, 14, 7, 10, 0, 0. Their digit
    // sums add up to 30, so the digit is (10 - 0) % 10 = 0.
    int soma = 0, peso = 2;
    for (qsizetype i = numero.size() - 1; i >= 0; --i) {
        const int p = numero[i].digitValue() * peso;
        // A product of two digits is at most 18, so p / 10 + p % 10 is its digit sum: 14 counts as
        // 5.
        soma += p / 10 + p % 10;
        peso = peso == 2 ? 1 : 2;
    }
    // The outer % 10 turns a sum that is already a multiple of 10 into digit 0 rather than 10.
    return (10 - soma % 10) % 10;
}

// Sends rows through one session and tallies them per table, in the order in which each table was
// first written.
class Gravador {
public:
    explicit Gravador(db::Sessao& sessao) : sessao_(sessao) {}

    void Insere(const QString& alias, const QString& tabela, const Linha& linha) {
        // Columns are double-quoted because their names carry spaces. Values go through numbered
        // parameters :v0, :v1, …, so no value is spliced into the SQL text, and the i-th pair
        // binds to v<i>.
        QStringList colunas, parametros;
        for (qsizetype i = 0; i < linha.size(); ++i) {
            colunas.append(QStringLiteral("\"%1\"").arg(QString::fromUtf8(linha[i].first)));
            parametros.append(QStringLiteral(":v%1").arg(i));
        }
        db::Consulta q(sessao_, alias);
        q.Add(QStringLiteral("insert into \":%1:%2\" (%3)").arg(alias, tabela, colunas.join(", ")));
        q.Add(QStringLiteral("values (%1)").arg(parametros.join(", ")));
        for (qsizetype i = 0; i < linha.size(); ++i)
            q.ParamByName(QStringLiteral("v%1").arg(i)).SetValue(linha[i].second);
        q.ExecSQL();
        // The tally is a linear search over a short vector. A table not seen before is appended
        // with count 1.
        const QString chave = alias + QLatin1Char(':') + tabela;
        for (auto& c : contagem_)
            if (c.first == chave) {
                ++c.second;
                return;
            }
        contagem_.append({chave, 1});
    }

    // Returns a copy of the tally, in first-write order.
    QVector<std::pair<QString, int>> Contagem() const { return contagem_; }

private:
    db::Sessao& sessao_;
    QVector<std::pair<QString, int>> contagem_;
};

// True only when the company table has at least one row. A result with no fields counts as no
// data.
bool SuiteTemDados(db::Sessao& sessao) {
    db::Consulta q(sessao, QStringLiteral("N_CADASTRO"));
    q.Add(QStringLiteral("select count(*) from \":N_CADASTRO:EMPRESAS\""));
    q.Open();
    return !q.Fields().isEmpty() && q.Fields().first().AsInteger() > 0;
}

// One bank account of the demo. The text fields point at literals, and the two digit fields are
// computed or given in Bancos; a digit field stays empty when that account has no such digit.
struct Banco {
    const char* conta;  // account code of the suite
    const char* numero;
    const char* nome;
    int seletor;  // the engine's bank value
    const char* agencia;
    const char* contaCorrente;
    const char* carteira;
    const char* convenio;
    QString digitoAgencia;
    QString digitoConta;
};

// Order matters: PreencheDemo numbers beneficiaries and slip configurations by position (index +
// 1), and it gives receivables only to the first three entries.
QVector<Banco> Bancos() {
    QVector<Banco> bancos{
        {"0001", "341", "BANCO ITAU", 6, "0057", "72192", "109", "", {}, {}},
        {"0002", "237", "BANCO BRADESCO", 5, "1172", "0403005", "09", "", {}, {}},
        {"0003", "001", "BANCO DO BRASIL", 1, "3064", "00045268", "17", "1234567", {}, {}},
    };
    // Itau checks agency and account together with modulus 10; the others use modulus 11.
    bancos[0].digitoAgencia = QString();
    // Agency and account are checked as one number, "0057" + "72192". The digit sums add to 30, so
    // the account digit is 0, and the agency carries no digit.
    bancos[0].digitoConta = QString::number(Modulo10(QStringLiteral("005772192")));
    // Entries 1 and 2 take modulus 11 with weights up to 7, applied to agency and account
    // separately. Agency "1172", for example, leaves remainder 1 and so gets digit 0.
    for (int i = 1; i < 3; ++i) {
        bancos[i].digitoAgencia =
            QString::number(Modulo11(QString::fromLatin1(bancos[i].agencia), 7));
        bancos[i].digitoConta =
            QString::number(Modulo11(QString::fromLatin1(bancos[i].contaCorrente), 7));
    }
    // Sicoob: cooperative 3039-0, beneficiary code and account 48981-6, portfolio 1.
    bancos.push_back({"0756", "756", "SICOOB", 9, "3039", "48981", "1", "", QStringLiteral("0"),
                      QStringLiteral("6")});
    // Banrisul: branch 1102, beneficiary code and account 9000150-4, portfolio 1.
    bancos.push_back({"0041", "041", "BANRISUL", 10, "1102", "9000150", "1", "", QString(),
                      QStringLiteral("4")});
    // Banco Safra: branch 1234-5 (the engine writes it in five digits), account 01234567-8,
    // portfolio 01.
    bancos.push_back({"0422", "422", "BANCO SAFRA", 18, "1234", "01234567", "01", "",
                      QStringLiteral("5"), QStringLiteral("8")});
    // Bank 033 (Santander): portfolio 101; the account is also the seven-digit beneficiary
    // code the barcode carries.
    bancos.append({"0033", "033", "BANCO SANTANDER", 2, "3421", "1300123", "101", "",
                   QString::number(Modulo11(QStringLiteral("3421"), 7)),
                   QString::number(Modulo11(QStringLiteral("1300123"), 7))});
    // Bank 104 (Caixa): registered portfolio RG; the account is the six-digit beneficiary code.
    bancos.append({"0104", "104", "CAIXA ECONOMICA FEDERAL", 3, "1234", "654321", "RG", "",
                   QString(), QString::number(Modulo11(QStringLiteral("654321"), 9))});
    // Bank 104 in its SICOB form: portfolio SR numbered by the beneficiary; the account is
    // also the beneficiary code.
    bancos.append({"0204", "104", "CAIXA ECON FEDERAL SICOB", 4, "1234", "12345678", "SR", "",
                   QString(), QString::number(Modulo11(QStringLiteral("12345678"), 9))});
    // Bank 399 on its registered portfolio (the agreement is the number range), bank 422
    // through 237 (account 0522: 0422 is Safra's own layout) and bank 389.
    for (Banco b :
         {Banco{"0399", "399", "BANCO HSBC", 13, "1467", "19669", "CSB", "54321", {}, {}},
          Banco{"0522", "422", "BANCO SAFRA", 19, "1172", "0403005", "01", "", {}, {}},
          Banco{"0389", "389", "BANCO MERCANTIL", 7, "3064", "45268", "09", "", {}, {}}}) {
        // The loop variable is a copy, so its digits are filled in before it is appended.
        b.digitoAgencia = QString::number(Modulo11(QString::fromLatin1(b.agencia), 7));
        b.digitoConta = QString::number(Modulo11(QString::fromLatin1(b.contaCorrente), 7));
        bancos.append(b);
    }
    // Sicredi: the branch digit is the post ("posto", zero-filled to two by the engine), the
    // beneficiary code the five-digit account, portfolio 1 (registered collection).
    bancos.push_back({"0748", "748", "SICREDI", 8, "0100", "67890", "1", "", QStringLiteral("7"),
                      QStringLiteral("1")});
    // Banestes: three-digit branch, portfolio 2; the engine zero-fills the account to eleven.
    bancos.push_back(
        {"0021", "021", "BANESTES", 12, "123", "12345678", "2", "", {}, QStringLiteral("0")});
    return bancos;
}

}  // namespace

QString ProblemaSenha(const QString& senha) {
    // Both limits below use this single size.
    constexpr int kTamanho = 6;  // the Senha column, and the login's password field
    // The length is tested first, so a password that is too long is reported by its length even
    // when its digest would also not fit.
    if (senha.size() > kTamanho)
        return QString::fromUtf8("a senha deve ter no máximo %1 caracteres (tem %2)")
            .arg(kTamanho)
            .arg(senha.size());
    // The digest must fit the same six characters, because USUARIOS.Senha stores it.
    if (DigestoSenha(senha).size() > kTamanho)
        return QString::fromUtf8(
                   "a senha tem caracteres que o digesto de %1 dígitos da suíte "
                   "não comporta")
            .arg(kTamanho);
    return {};
}

QString DigitosCPF(const QString& noveDigitos) {
    // CPF digits use weights 2 to 10, and then 2 to 11 for the second digit, which is taken over
    // the nine digits plus the first. "111444777" gives 3, then "1114447773" sums to 204,
    // remainder 6, digit 5, so the result is "35".
    const int d1 = Modulo11(noveDigitos, 11);
    const int d2 = Modulo11(noveDigitos + QString::number(d1), 11);
    return QString::number(d1) + QString::number(d2);
}

QString DigitosCNPJ(const QString& dozeDigitos) {
    // CNPJ weights run 2 to 9 from the right and restart at 2. The second digit is again computed
    // over the number extended by the first.
    const int d1 = Modulo11(dozeDigitos, 9);
    const int d2 = Modulo11(dozeDigitos + QString::number(d1), 9);
    return QString::number(d1) + QString::number(d2);
}

QString FormataCNPJ(const QString& n) {
    // Groups the twelve base digits 2-3-3-4 and appends the two check digits computed from those
    // same digits.
    return QStringLiteral("%1.%2.%3/%4-%5")
        .arg(n.mid(0, 2), n.mid(2, 3), n.mid(5, 3), n.mid(8, 4), DigitosCNPJ(n));
}

QString FormataCPF(const QString& n) {
    // Groups the nine base digits in threes and appends the check digits, so "111444777" becomes
    // "111.444.777-35".
    return QStringLiteral("%1.%2.%3-%4").arg(n.mid(0, 3), n.mid(3, 3), n.mid(6, 3), DigitosCPF(n));
}

QVector<std::pair<QString, int>> PreencheDemo(db::Sessao& sessao, const OpcoesDemo& opcoes) {
    // Under the schema lock: of two stations filling a new suite at once, the second sees the
    // first one's company and writes nothing.
    for (const auto& [quem, senha] : {std::pair{"supervisor", opcoes.senhaSupervisor},
                                      std::pair{"usuário", opcoes.senhaUsuario}}) {
        // Both passwords are checked before the lock is taken, so a refused password fails without
        // waiting on another station.
        const QString problema = ProblemaSenha(senha);
        if (!problema.isEmpty())
            throw db::ErroBanco(
                QString::fromUtf8("Senha do %1: %2").arg(QString::fromUtf8(quem), problema));
    }
    TravaSchema trava(sessao);
    // Checked only once the lock is held, so the test sees whatever another station committed
    // while this one waited.
    if (SuiteTemDados(sessao)) return {};
    const QString CAD = QStringLiteral("N_CADASTRO"), REC = QStringLiteral("N_CTAREC"),
                  COR = QStringLiteral("N_CTACOR");
    const QDate hoje = QDate::currentDate();
    // Every insert below runs inside this transaction, and Commit is reached only if all of them
    // succeed.
    db::Transacao transacao(sessao);
    Gravador g(sessao);

    g.Insere(CAD, "SYSTABLE", {{"Codigo do Cliente", "0001"}});

    // Each row holds a code, a trade name, a legal name, the twelve CNPJ base digits and a city.
    // The base goes through FormataCNPJ, so the stored number carries its check digits.
    const char* empresas[][5] = {
        {"0001", "LUMO MATRIZ", "LUMO COMERCIO DE TECIDOS LTDA", "112223330001", "SAO PAULO"},
        {"0002", "LUMO FILIAL", "LUMO COMERCIO DE TECIDOS LTDA", "112223330002", "CAMPINAS"}};
    // Only company 0001 is marked as the system default, and the users, accounts and beneficiaries
    // below all belong to it.
    for (const auto& e : empresas)
        g.Insere(CAD, "EMPRESAS",
                 {{"Codigo da Empresa", e[0]},
                  {"Nome Fantasia Empresa", e[1]},
                  {"Razao Social Empresa", e[2]},
                  {"Endereco Empresa", "RUA DAS FLORES, 100"},
                  {"Bairro Empresa", "CENTRO"},
                  {"CEP Empresa", "01001-000"},
                  {"Cidade Empresa", e[4]},
                  {"UF Empresa", "SP"},
                  {"CGC Empresa", FormataCNPJ(QString::fromLatin1(e[3]))},
                  {"Telefone Empresa", "(11) 3333-4444"},
                  {"Padrao do Sistema", QString::fromLatin1(e[0]) == "0001" ? "S" : "N"}});

    // The operator is a counter-sales user: the login admits only those and supervisors.
    const struct {
        const char* chapa;
        const char* nome;
        const char* nivel;
        const char* balcao;
        QString senha;
    } usuarios[] = {{"0001", "SUPERVISOR", "S", "N", opcoes.senhaSupervisor},
                    {"0002", "OPERADOR", "U", "S", opcoes.senhaUsuario}};
    // The supervisor gets level "S" and no counter access. The operator gets level "U" and counter
    // access.
    for (const auto& u : usuarios) {
        // The digest is computed once and written both to USUARIOS.Senha and to
        // SENHA_LUMO.Digesto, so the two rows agree. SENHA_LUMO also gets the slow hash and a
        // failure count of zero.
        const QString digesto = DigestoSenha(u.senha);
        g.Insere(CAD, "USUARIOS",
                 {{"Chapa", u.chapa},
                  {"Nome", u.nome},
                  {"Senha", digesto},
                  {"Data da senha", hoje},
                  {"Nivel de Acesso", u.nivel},
                  {"Usuario_Balcao", u.balcao},
                  {"Cod_Empresa", "0001"}});
        g.Insere(CAD, "SENHA_LUMO",
                 {{"Chapa", u.chapa},
                  {"Hash", HashSenha(u.senha)},
                  {"Digesto", digesto},
                  {"Data da senha", hoje},
                  {"Falhas", 0}});
    }

    // One parameter row per company. Its plan account codes and its cash account 0009 match rows
    // written further down.
    for (const auto& e : empresas)
        g.Insere(REC, "P_DUPLIC",
                 {{"Codigo_Empresa", e[0]},
                  {"Utiliza_Juros_Devido", "N"},
                  {"Utiliza_Comissao", "N"},
                  {"Utiliza_Num_Carregamento", "N"},
                  {"Utiliza_Formas_Receber", "N"},
                  {"Historico_Default", "0001"},
                  {"Plano_Conta_AVista", "1.1.01.001"},
                  {"Plano_Conta_APrazo", "1.1.01.002"},
                  {"Comissao_Juros_Descto", "N"},
                  {"Cta_Baixa_Igual_Lancto", "N"},
                  {"Codigo_Conta_Caixa", "0009"},
                  {"Bloqueia_Anotacao", "N"}});
    // The four plan account codes given here are all among the entries of planos.
    for (const auto& e : empresas)
        g.Insere(COR, "P_CXBCO",
                 {{"Codigo_Empresa", e[0]},
                  {"Utiliza_Titulo_Credito", "N"},
                  {"Codigo PlContas_J_AReceb", "3.1.01.001"},
                  {"Codigo PlContas_D_AReceb", "4.1.01.001"},
                  {"Codigo PlContas_J_APagar", "4.1.01.002"},
                  {"Codigo PlContas_D_APagar", "3.1.01.002"}});

    const char* planos[][2] = {
        {"1.1.01.001", "VENDAS A VISTA"},       {"1.1.01.002", "VENDAS A PRAZO"},
        {"3.1.01.001", "JUROS RECEBIDOS"},      {"3.1.01.002", "DESCONTOS OBTIDOS"},
        {"4.1.01.001", "DESCONTOS CONCEDIDOS"}, {"4.1.01.002", "JUROS PAGOS"},
        {"4.2.01.001", "TARIFAS BANCARIAS"}};
    // Every plan account is written with "Tipo de Conta" "A".
    for (const auto& p : planos)
        g.Insere(COR, "PLCONTAS",
                 {{"Codigo Plano_Conta", p[0]},
                  {"Descricao Plano_Conta", p[1]},
                  {"Tipo de Conta", "A"}});
    const char* centros[][2] = {
        {"001", "ADMINISTRACAO"}, {"002", "COMERCIAL"}, {"003", "FINANCEIRO"}};
    for (const auto& c : centros)
        g.Insere(COR, "CCUSTO",
                 {{"Codigo CCusto", c[0]}, {"Descricao CCusto", c[1]}, {"Tipo de Conta", "A"}});

    // The same two portfolio types are written to both TPCART and TPLANC.
    const char* carteiras[][2] = {{"S", "COBRANCA SIMPLES"}, {"A", "COBRANCA DESCONTADA"}};
    for (const auto& c : carteiras) {
        g.Insere(REC, "TPCART", {{"Tipo de Lancamento", c[0]}, {"Descricao do Lancamento", c[1]}});
        g.Insere(CAD, "TPLANC", {{"Tipo de Lancamento", c[0]}, {"Descricao do Lancamento", c[1]}});
    }
    // The entry types the settlement posting writes on movements and receivables.
    const char* lancamentos[][2] = {{"I", "RECEBIMENTO A VISTA"},
                                    {"J", "RECEBIMENTO A PRAZO"},
                                    {"L", "OUTROS RECEBIMENTOS"},
                                    {"T", "EM CARTORIO"}};
    for (const auto& l : lancamentos)
        g.Insere(CAD, "TPLANC", {{"Tipo de Lancamento", l[0]}, {"Descricao do Lancamento", l[1]}});
    g.Insere(CAD, "TPPAGTO", {{"Tipo do Pagamento", "01"}, {"Descricao Tipo Pagamento", "BOLETO"}});
    g.Insere(CAD, "TPPAGTO",
             {{"Tipo do Pagamento", "02"}, {"Descricao Tipo Pagamento", "DINHEIRO"}});
    g.Insere(CAD, "TPDOCTOS",
             {{"Codigo do Documento", "0001"},
              {"Tipo do Documento", "DUP"},
              {"Serie do Documento", "1"},
              {"Descricao do Documento", "DUPLICATA MERCANTIL"}});
    const char* operacoes[][3] = {{"01", "RECEBIMENTO", "E"},
                                  {"02", "PAGAMENTO", "S"},
                                  {"03", "TARIFA BANCARIA", "S"},
                                  {"07", "RECEBIMENTO DIVERSOS", "E"}};
    // The third field is the movement direction, "E" or "S", stored as "Tipo Movimento".
    for (const auto& o : operacoes)
        g.Insere(
            CAD, "TPOPERAC",
            {{"Tipo de Operacao", o[0]}, {"Descricao Operacao", o[1]}, {"Tipo Movimento", o[2]}});
    // Code ranges per kind of party. The demo customers' codes, 0001 to 0010, fall inside the
    // client range.
    g.Insere(CAD, "P_DEST",
             {{"Cliente_Inicial", "0001"},
              {"Cliente_Final", "4999"},
              {"Fornecedor_Inicial", "5000"},
              {"Fornecedor_Final", "7999"},
              {"Outros_Inicial", "8000"},
              {"Outros_Final", "9999"}});

    const QVector<Banco> bancos = Bancos();
    // Every bank gets an account of company 0001, numbered as the account, a "-" and its check
    // digit.
    for (const Banco& b : bancos)
        g.Insere(COR, "CONTA",
                 {{"Codigo da Conta", b.conta},
                  {"Codigo da Empresa", "0001"},
                  {"Nome Fantasia Empresa", "LUMO MATRIZ"},
                  // "C": a bank (current) account, the only kind a return posts to.
                  {"Tipo da Conta", "C"},
                  {"Descricao da Conta", b.nome},
                  {"Nome do Banco", b.nome},
                  {"Numero da Conta", QString::fromLatin1(b.contaCorrente) + "-" + b.digitoConta},
                  {"Numero do Banco", b.numero},
                  {"Numero da Agencia", QString::fromLatin1(b.agencia)},
                  {"Convenio", QString::fromLatin1(b.convenio)}});
    // The cash account 0009 is the one P_DUPLIC names as Codigo_Conta_Caixa. It carries none of
    // the bank fields.
    g.Insere(COR, "CONTA",
             {{"Codigo da Conta", "0009"},
              {"Codigo da Empresa", "0001"},
              {"Nome Fantasia Empresa", "LUMO MATRIZ"},
              {"Tipo da Conta", "X"},
              {"Descricao da Conta", "CAIXA GERAL"}});

    // Every beneficiary carries the head company's formatted CNPJ.
    const QString cnpjEmpresa = FormataCNPJ(QStringLiteral("112223330001"));
    // Beneficiary and slip configuration share the id i + 1, and CONFBOL points back through
    // Id_Cedente, so both tables follow the order of Bancos().
    for (qsizetype i = 0; i < bancos.size(); ++i) {
        const Banco& b = bancos[i];
        g.Insere(REC, "CEDENTE",
                 {{"Id_Cedente", static_cast<double>(i + 1)},
                  {"Nome", "LUMO COMERCIO DE TECIDOS LTDA"},
                  {"Agencia", b.agencia},
                  {"AgenciaDigito", b.digitoAgencia},
                  {"Conta", b.contaCorrente},
                  {"ContaDigito", b.digitoConta},
                  {"CNPJCPF", cnpjEmpresa},
                  {"Tipo Pessoa", "J"},
                  {"Logradouro", "RUA DAS FLORES"},
                  {"Numero", "100"},
                  {"Bairro", "CENTRO"},
                  {"Cidade", "SAO PAULO"},
                  {"UF", "SP"},
                  {"Cep", "01001-000"},
                  {"Banco", static_cast<double>(b.seletor)}});
        // The next slip number and the next remittance number both start at 1, and test mode is
        // on. The beneficiary code is the account without its digit.
        g.Insere(REC, "CONFBOL",
                 {{"Id_Confbol", static_cast<double>(i + 1)},
                  {"Codigo da Conta", b.conta},
                  {"Tipo do Lancamento", "S"},
                  {"Carteira", b.carteira},
                  {"Convenio", QString::fromLatin1(b.convenio)},
                  {"Sigla da Especie", "DM"},
                  {"Codigo da Especie", "01"},
                  {"Aceite", "N"},
                  {"NDias Protestar", "00"},
                  {"NDias Devolver", "00"},
                  {"Impressao pelo Banco", "N"},
                  {"Mensagem", "NAO RECEBER APOS O VENCIMENTO"},
                  {"Banco", static_cast<double>(b.seletor)},
                  {"Proximo Nosso Numero", 1.0},
                  {"Id_Cedente", static_cast<double>(i + 1)},
                  {"Codigo do Cedente", QString::fromLatin1(b.contaCorrente)},
                  {"Proximo Numero Remessa", 1.0},
                  {"Modo teste", "S"},
                  {"Layout", 0}});
    }

    // Each row holds a trade name, a legal name, "J" for a company or "F" for a person, and a tax
    // number whose check digits are recomputed below from its first 12 or 9 digits.
    const char* clientes[][4] = {
        {"MALHARIA AURORA", "MALHARIA AURORA LTDA", "J", "45723174000110"},
        {"CONFECCOES BELA", "CONFECCOES BELA VISTA LTDA", "J", "23456789000120"},
        {"JOAO DA SILVA", "JOAO DA SILVA", "F", "52998224725"},
        {"TECIDOS NORTE", "TECIDOS DO NORTE S.A.", "J", "34567891000130"},
        {"MARIA OLIVEIRA", "MARIA DE OLIVEIRA", "F", "11144477735"},
        {"LOJAS PRIMAVERA", "LOJAS PRIMAVERA EIRELI", "J", "56789123000140"},
        {"ATELIE CENTRAL", "ATELIE CENTRAL ME", "J", "67891234000150"},
        {"PEDRO SANTOS", "PEDRO HENRIQUE SANTOS", "F", "39053344705"},
        {"BOUTIQUE SOL", "BOUTIQUE SOL NASCENTE LTDA", "J", "78912345000160"},
        {"ANA COSTA", "ANA PAULA COSTA", "F", "74682489070"},
    };
    // Five city, state and postcode triples, reused in turn by the customers.
    const char* cidades[][3] = {{"SAO PAULO", "SP", "01310-100"},
                                {"CAMPINAS", "SP", "13010-001"},
                                {"BELO HORIZONTE", "MG", "30130-010"},
                                {"CURITIBA", "PR", "80010-000"},
                                {"PORTO ALEGRE", "RS", "90010-150"}};
    // The customer count taken from the table, ten here. The receivables below cycle through the
    // customers by this count.
    constexpr int kClientes = sizeof(clientes) / sizeof(clientes[0]);
    for (int i = 0; i < kClientes; ++i) {
        const auto& c = clientes[i];
        // Cities repeat every five customers, so customers 1 and 6 share the SAO PAULO data.
        const auto& cid = cidades[i % 5];
        // Codes are zero-padded to four digits, so the first customer is "0001".
        const QString codigo = QStringLiteral("%1").arg(i + 1, 4, 10, QLatin1Char('0'));
        const QString base = QString::fromLatin1(c[3]);
        const bool juridica = QLatin1String(c[2]) == QLatin1String("J");
        // Recompute the check digits: the demo must never carry an invalid tax number.
        const QString documento = juridica ? FormataCNPJ(base.left(12)) : FormataCPF(base.left(9));
        // Built in lower case and stored in upper case, in both DESTINAT and DESTMAIL.
        const QString email = QStringLiteral("financeiro%1@cliente%1.example.com.br").arg(i + 1);
        // Street numbers grow by 100 per customer: 100 for the first, 1000 for the tenth.
        const QString endereco = QStringLiteral("AVENIDA BRASIL, %1").arg(100 * (i + 1));
        g.Insere(CAD, "DESTINAT",
                 {{"Codigo", codigo},
                  {"Tipo", "C"},
                  {"Nome Fantasia EmitDest", c[0]},
                  {"Razao Social", c[1]},
                  {"Endereco", endereco},
                  {"Bairro", "CENTRO"},
                  {"CEP", cid[2]},
                  {"Cidade", cid[0]},
                  {"UF", cid[1]},
                  {"CGC", documento},
                  {"Telefone", "(11) 4000-1234"},
                  {"Tipo Pessoa", juridica ? "JURIDICA" : "FISICA"},
                  {"Endereco_Eletronico", email.toUpper()},
                  {"Data_Cadastro", hoje},
                  {"Inativo", "N"},
                  {"Pais", "BRASIL"}});
        g.Insere(CAD, "END_COB",
                 {{"Codigo", codigo},
                  {"Endereco de Cobranca", endereco},
                  {"Bairro de Cobranca", "CENTRO"},
                  {"CEP de Cobranca", cid[2]},
                  {"Cidade de Cobranca", cid[0]},
                  {"UF de Cobranca", cid[1]}});
        g.Insere(CAD, "DESTMAIL",
                 {{"Codigo", codigo},
                  {"EmailTipo", "F"},
                  {"Email", email.toUpper()},
                  {"EmailIdentificacao", "FINANCEIRO"}});
        // Every customer gets the same credit limit.
        g.Insere(CAD, "FICHACLI",
                 {{"Codigo", codigo}, {"Data_Cadastro", hoje}, {"Limite de Credito", 10000.0}});
    }

    constexpr int kContasComTitulos = 3;
    // Receivable i is spread by i - 1: customers cycle over ten and accounts over three.
    for (int i = 1; i <= opcoes.titulos; ++i) {
        const int cliente = (i - 1) % kClientes;
        // The receivables go to the first three accounts (341, 237, 001), each with titles of both
        // companies (one in four of the second), so every one of them has titles of its own
        // company to send; the other banks' accounts start empty.
        const Banco& b = bancos[(i - 1) % kContasComTitulos];
        // Groups of three consecutive receivables share a company, and every fourth group goes to
        // 0002. Receivables 10, 11 and 12 form group 3 and so belong to 0002.
        const QString empresa = ((i - 1) / kContasComTitulos) % 4 == 3 ? QStringLiteral("0002")
                                                                       : QStringLiteral("0001");
        // Issue dates step back 0 to 44 days from today, by i % 45.
        const QDate emissao = hoje.addDays(-(i % 45));
        // Instalments 1 to 3 repeat, and each due date falls 30 days per instalment after issue.
        const int parcela = 1 + (i - 1) % 3;
        // Whole cents, so the value is exact in every engine.
        const double valor = (10000 + (i * 7919) % 240000) / 100.0;
        // Document numbers pair (i + 2) / 3 with the instalment, so receivables 1 to 3 are
        // 000001/1, 000001/2 and 000001/3, and receivable 4 starts 000002/1.
        g.Insere(REC, "DUPLIC",
                 {{"Numero do Lancamento", QStringLiteral("%1").arg(i, 6, 10, QLatin1Char('0'))},
                  {"Codigo da Empresa", empresa},
                  {"Nome Fantasia Empresa",
                   empresa == QLatin1String("0001") ? "LUMO MATRIZ" : "LUMO FILIAL"},
                  {"Codigo do Documento", "0001"},
                  {"Tipo do Documento", "DUP"},
                  {"Serie do Documento", "1"},
                  {"Numero do Documento",
                   QStringLiteral("%1/%2").arg((i + 2) / 3, 6, 10, QLatin1Char('0')).arg(parcela)},
                  {"Tipo do Lancamento", "S"},
                  {"Descricao do Lancamento", "COBRANCA SIMPLES"},
                  {"Tipo", "C"},
                  {"Codigo do Destinatario",
                   QStringLiteral("%1").arg(cliente + 1, 4, 10, QLatin1Char('0'))},
                  {"Nome Fantasia EmitDest", clientes[cliente][0]},
                  {"Razao Social", clientes[cliente][1]},
                  {"Data de Emissao", emissao},
                  {"Data de Vencimento", emissao.addDays(30 * parcela)},
                  {"Valor do Documento", valor},
                  {"Saldo do Documento", valor},
                  {"Multa", 2.0},
                  {"Taxa de Juros", 1.0},
                  {"Tipo Taxa de Juros", "M"},
                  {"Tipo do Pagamento", "01"},
                  {"Descricao Tipo Pagamento", "BOLETO"},
                  {"Codigo da Conta", b.conta},
                  {"Descricao da Conta", b.nome},
                  {"Codigo Plano_Conta", "1.1.01.002"},
                  {"Descricao Plano_Conta", "VENDAS A PRAZO"},
                  {"Codigo CCusto", "002"},
                  {"Descricao CCusto", "COMERCIAL"},
                  {"Codigo_Usuario", "0001"},
                  {"Data_Inclusao", emissao},
                  {"Hora_Inclusao", "08:00"},
                  {"Sistema Gerador", "RC"}});
    }
    // No row becomes visible to other stations before this commit.
    transacao.Commit();
    return g.Contagem();
}

}  // namespace lumo::schema
