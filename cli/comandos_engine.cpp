#include <CLI/CLI.hpp>

#include <cstdio>
#include <iostream>
#include <memory>

#include "cli/comandos.h"
#include "cli/engine_json.h"
#include "engine/boleto/boleto.h"
#include "engine/cnab/remessa_fluxo.h"
#include "engine/core/erro_lb.h"

namespace lumo::cli {

namespace {

// Exit codes: 1 for an engine refusal (and anything else main() reports), 2 for a fault of the
// input, so scripts can tell "fix the file" from "the bank rules say no".
constexpr int kSaidaErroEntrada = 2;

template <class F>
void Executar(F&& comando) {
    try {
        comando();
    } catch (const ErroEntrada& e) {
        std::cerr << e.what() << '\n';
        throw ErroJaMostrado{kSaidaErroEntrada};
    }
}

// Each title is applied, printed and freed as soon as it is read: memory stays flat however
// long the input is. A refused title stops the run with the earlier ones printed and the list
// left open.
class SaidaBoletos : public ConsumidorEntrada {
public:
    void Configuracao(const EntradaEngine& entrada) override {
        AplicarConfiguracao(entrada, boleto_);
        // The checks the slip printer makes before it draws anything.
        if (boleto_.Banco.Numero() == 0)
            throw EErroLb("Banco não definido, impossivel listar boleto");
        boleto_.ChecarDadosObrigatorios();
        saida_.AbrirLista();
    }
    void Titulo(Propriedades& propriedades, std::size_t indice) override {
        TLbTitulo& titulo = boleto_.CriarTituloNaLista();
        AplicarTitulo(propriedades, titulo, indice);
        EscreverTituloImpressao(saida_, titulo);
        boleto_.ListadeBoletos.Clear();
    }
    void Concluir() {
        saida_.FecharLista();
        saida_.Concluir();
    }

private:
    TLbBoleto boleto_;
    SaidaJson saida_{stdout};
};

void ComandoBoleto(const std::string& arquivo) {
    SaidaBoletos saida;
    // The print record and its output cost about twice the reading of a title.
    LerEntrada(arquivo, saida, true);
    saida.Concluir();
}

// Each title's records go to the file as it arrives; neither titles nor the file are kept.
class TitulosRemessa : public ConsumidorEntrada {
public:
    TitulosRemessa(TLbBoleto& boleto, TRemessaEmFluxo& remessa)
        : boleto_(boleto), remessa_(remessa) {}
    void Configuracao(const EntradaEngine& entrada) override {
        AplicarConfiguracao(entrada, boleto_);
    }
    void Titulo(Propriedades& propriedades, std::size_t indice) override {
        AplicarTitulo(propriedades, remessa_.NovoTitulo(), indice);
        remessa_.EscreverTitulo();
    }

private:
    TLbBoleto& boleto_;
    TRemessaEmFluxo& remessa_;
};

struct OpcoesRemessa {
    std::string entrada;
    std::string dir;
    int numero = 1;
    std::string nome;
};

// A file name inside --dir: a path would write outside the folder asked for, and a control
// character (a line break) makes a name no script or bank portal handles.
void ConferirNome(const std::string& nome) {
    if (nome.find_first_of("/\\") != std::string::npos)
        throw ErroEntrada("--nome deve ser só o nome do arquivo, sem pasta: " + nome);
    if (nome == "." || nome == "..")
        throw ErroEntrada("--nome deve ser o nome de um arquivo: " + nome);
    for (const char c : nome)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F)
            throw ErroEntrada(
                "--nome não pode conter quebras de linha nem outros caracteres de "
                "controle");
}

void ComandoRemessa(const OpcoesRemessa& o) {
    ConferirNome(o.nome);
    TLbBoleto boleto;
    // Known before the first title, which opens the file: two runs with one --nome at the same
    // time, the second is refused then; a later run replaces the finished file whole.
    boleto.DirArqRemessa = o.dir;
    boleto.NomeArqRemessa = o.nome;
    TRemessaEmFluxo remessa(boleto, o.numero);
    TitulosRemessa titulos(boleto, remessa);
    LerEntrada(o.entrada, titulos);
    std::cout << remessa.Concluir() << '\n';
}

struct OpcoesRetorno {
    std::string arquivo;
    bool lerCedente = false;
    std::string entrada;
};

void ComandoRetorno(const OpcoesRetorno& o) {
    TLbBoleto boleto;
    if (!o.entrada.empty()) AplicarConfiguracao(LerEntrada(o.entrada, false), boleto);
    boleto.LeCedenteRetorno = o.lerCedente;
    boleto.NomeArqRetorno = o.arquivo;
    // Each title printed as soon as it is read; a refused file stops with the list left open.
    SaidaJson saida(stdout);
    saida.AbrirLista();
    boleto.AoLerTitulo = [&saida](TLbTitulo& titulo) { EscreverTituloRetorno(saida, titulo); };
    boleto.LerRetorno();
    saida.FecharLista();
    saida.Concluir();
}

}  // namespace

void RegistrarComandosEngine(CLI::App& app, const OpcoesGlobais&) {
    auto* boleto = app.add_subcommand(
        "boleto",
        "Calcula os boletos da entrada JSON: nosso número, código de barras, linha "
        "digitável e os campos impressos (lista JSON na saída)");
    auto arquivoBoleto = std::make_shared<std::string>();
    boleto->add_option("entrada", *arquivoBoleto, "Arquivo JSON com Banco, Cedente e Titulos")
        ->required();
    boleto->callback([arquivoBoleto] { Executar([&] { ComandoBoleto(*arquivoBoleto); }); });

    auto* remessa = app.add_subcommand(
        "remessa", "Gera o arquivo de remessa dos títulos da entrada JSON e mostra seu caminho");
    auto opRemessa = std::make_shared<OpcoesRemessa>();
    remessa->add_option("entrada", opRemessa->entrada, "Arquivo JSON com Banco, Cedente e Titulos")
        ->required();
    remessa->add_option("--dir", opRemessa->dir, "Pasta da remessa (criada se não existir)")
        ->required();
    remessa->add_option("--numero", opRemessa->numero, "Número sequencial da remessa (padrão 1)");
    remessa->add_option("--nome", opRemessa->nome,
                        "Nome do arquivo (padrão: o nome que o banco calcula)");
    remessa->callback([opRemessa] { Executar([&] { ComandoRemessa(*opRemessa); }); });

    auto* retorno = app.add_subcommand(
        "retorno", "Lê um arquivo de retorno e mostra os títulos retornados (lista JSON)");
    auto opRetorno = std::make_shared<OpcoesRetorno>();
    // Not required by the parser: "retorno importar ARQUIVO" is a subcommand of its own.
    retorno->add_option("arquivo", opRetorno->arquivo, "Arquivo de retorno CNAB 400 ou 240");
    retorno->add_flag("--ler-cedente", opRetorno->lerCedente,
                      "Aceita o banco e o cedente do arquivo em vez de conferi-los");
    retorno->add_option("--entrada", opRetorno->entrada,
                        "Arquivo JSON com Banco e Cedente para conferir o retorno");
    retorno->callback([retorno, opRetorno] {
        if (!retorno->get_subcommands().empty()) return;
        if (opRetorno->arquivo.empty()) throw CLI::RequiredError("arquivo");
        Executar([&] { ComandoRetorno(*opRetorno); });
    });
}

}  // namespace lumo::cli
