/*
 * Prepares the boleto engine's beneficiary for the batch held in TLoteEmissao. It checks the
 * header's slip type and account, finds their ConfBol configuration and loads the Cedente row that
 * configuration points to. It then copies the bank, identity, bank account and address into the
 * engine and the guarantor into the batch. Each failure writes an error line to the batch log,
 * marks the header field to blame and returns false. Marks from earlier runs are cleared first, so
 * only the current problem shows.
 */
#include "issuing/montagem/configura_cedente.h"

#include "app/utilitarios/log.h"
#include "data/cds/client_data_set.h"
#include "engine/boleto/boleto.h"
#include "engine/core/texto.h"
#include "issuing/comum/lote_emissao.h"

namespace lumo {

namespace {

// Engine beneficiary fields are std::string, so each value is converted on the way in.
std::string Txt(TClientDataSet& ds, const char* campo) {
    return ds.FieldByName(QLatin1String(campo)).AsString().toStdString();
}

}  // namespace

bool TConfiguraCedente::Executa() {
    TLoteEmissao& l = lote_;
    l.marcas.Limpa();
    TClientDataSet& cab = l.Cabecalho();
    // An empty header yields empty values, which the checks below report as missing type or
    // account.
    const QString tipo = cab.IsEmpty()
                             ? QString()
                             : cab.FieldByName(QStringLiteral("Tipo_do_Lancamento")).AsString();
    const QString conta =
        cab.IsEmpty() ? QString() : cab.FieldByName(QStringLiteral("Codigo_da_Conta")).AsString();
    auto falha = [&l](const QString& campo, const QString& mensagem) {
        l.log.Texto().Erro(mensagem);
        l.marcas.Marca(campo, mensagem);
        return false;
    };
    if (tipo.isEmpty())
        return falha(QStringLiteral("Tipo_do_Lancamento"),
                     QStringLiteral("Informe o Tipo de Carteira"));
    if (conta.isEmpty())
        return falha(QStringLiteral("Codigo_da_Conta"), QStringLiteral("Informe a Conta"));
    if (!l.LocalizaConfiguracao())
        return falha(QStringLiteral("Codigo_da_Conta"),
                     QStringLiteral("Conta/Parametros [%1] não encontrado").arg(conta));

    TClientDataSet& conf = l.Configuracoes();
    TREC_CEDENTEDaoBDE& daoCedente = *l.cedente.daoCEDENTE;
    // dados only receives BuscaValores' output; the row itself is read from the DAO's cdsTabela.
    QVariant dados;
    daoCedente.BuscaValores({QStringLiteral("Id_Cedente")},
                            {conf.FieldByName(QStringLiteral("Id_Cedente")).Value()}, false, dados);
    TClientDataSet& ced = *daoCedente.cdsTabela;
    if (ced.IsEmpty())
        return falha(QStringLiteral("Codigo_da_Conta"),
                     QStringLiteral("Faltam as informações do Cedente"));

    TLbBoleto& b = l.boleto;
    // The Cedente's Banco integer is cast straight to the engine's collection type, so the stored
    // codes must match TLbTipoCobranca.
    b.Banco.SetTipoCobranca(
        static_cast<TLbTipoCobranca>(ced.FieldByName(QStringLiteral("Banco")).AsInteger()));
    TLbCedente& c = b.Cedente;
    const QString impressaoBanco =
        conf.FieldByName(QStringLiteral("Impressao_pelo_Banco")).AsString();
    // Any value other than "S" means the client emits the slips.
    c.ResponEmissao = impressaoBanco == QLatin1String("S") ? tbBancoEmite : tbCliEmite;
    const QString pessoa = ced.FieldByName(QStringLiteral("Tipo_Pessoa")).AsString();
    // A Tipo_Pessoa other than F or J leaves TipoInscricao as the engine already had it.
    if (pessoa == QLatin1String("F")) c.TipoInscricao = pFisica;
    if (pessoa == QLatin1String("J")) c.TipoInscricao = pJuridica;
    c.Nome = Txt(ced, "Nome");
    c.CodigoCedente = Txt(conf, "Codigo_do_Cedente");
    c.SetAgencia(Txt(ced, "Agencia"));
    c.AgenciaDigito = Txt(ced, "AgenciaDigito");
    c.SetConta(Txt(ced, "Conta"));
    c.ContaDigito = Txt(ced, "ContaDigito");
    c.Modalidade = Txt(conf, "Modalidade");
    c.Convenio = Txt(conf, "Convenio");
    c.CodigoTransmissao = Txt(ced, "CodigoTransmissao");
    if (conf.FieldByName(QStringLiteral("Banco")).AsInteger() == cobSantander &&
        impressaoBanco != QLatin1String("S"))
        c.CaracTitulo = tcVinculada;
    const QString tipoConf = conf.FieldByName(QStringLiteral("Tipo_do_Lancamento")).AsString();
    if (tipoConf == QLatin1String("C")) c.CaracTitulo = tcCaucionada;
    if (tipoConf == QLatin1String("A")) c.CaracTitulo = tcDescontada;
    if (tipoConf == QLatin1String("I")) c.CaracTitulo = tcVinculada;
    // ApenasDigitos keeps only digits, so a formatted tax number or postcode reaches the engine as
    // bare digits.
    c.SetCNPJCPF(ApenasDigitos(Txt(ced, "CNPJCPF")));
    c.Logradouro = Txt(ced, "Logradouro");
    c.NumeroRes = Txt(ced, "Numero");
    c.Complemento = Txt(ced, "Complemento");
    c.Bairro = Txt(ced, "Bairro");
    c.Cidade = Txt(ced, "Cidade");
    c.UF = Txt(ced, "UF");
    c.CEP = ApenasDigitos(Txt(ced, "Cep"));
    l.NomeAvalista = ced.FieldByName(QStringLiteral("NomeAvalista")).AsString();
    l.CNPJCPFAvalista = QString::fromStdString(ApenasDigitos(Txt(ced, "CNPJCPF_Avalista")));
    l.TipoPessoaAvalista = ced.FieldByName(QStringLiteral("Tipo_Pessoa_Avalista")).AsString();
    return true;
}

}  // namespace lumo
