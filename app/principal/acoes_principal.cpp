/*
 * Holds the constant action table of the main window and the pure functions that read it: lookup
 * by enumeration, the enabling rule checked against a snapshot of window state, and the tooltip
 * for actions without a workflow. Nothing here changes at run time. The table is checked during
 * compilation to be indexed by its enumeration, so DefinicaoDe can index it directly.
 */
#include "app/principal/acoes_principal.h"

namespace lumo {

namespace {

using A = TAcaoPrincipal;
using R = TRegraAcao;
// J and F shorten the owner column of the table below.
constexpr TDonoAcao J = TDonoAcao::Janela;
constexpr TDonoAcao F = TDonoAcao::Fluxo;

// One row per TAcaoPrincipal, in enumeration order. An enumerator added without its row, or with
// its row in another position, leaves some row's action different from its index, and the
// static_assert then fails.
constexpr std::array<TDefinicaoAcao, kQuantidadeAcoes> kAcoes{{
    {A::NovaRemessa, "act_NovaRemessa", "Nova Remessa", nullptr, nullptr, R::Sempre, J},
    {A::ConsultarRemessa, "act_ConsultarRemessa", "Consultar Remessa", nullptr, nullptr, R::Sempre,
     F},
    {A::Tit_Selecao, "act_Tit_Selecao", "Seleção", nullptr, nullptr, R::Selecao, F},
    {A::Tit_Pendentes, "act_Tit_Pendentes", "Pendentes p/ Gerar Remessa", nullptr, nullptr,
     R::Pendentes, F},
    {A::SelectAll, "act_SelectAll", "Selecionar todos", nullptr, nullptr, R::Linhas, J},
    {A::UnSelectAll, "act_UnSelectAll", "Não selecionar todos", nullptr, nullptr, R::Linhas, J},
    {A::Tit_Excluir, "act_Tit_Excluir", "Remover da Lista", "Remover selecionados", nullptr,
     R::Linhas, F},
    {A::Tit_LimpaNossoNumero, "act_Tit_LimpaNossoNumero", "Limpar Nosso Numero", nullptr, nullptr,
     R::LimparNossoNumero, F},
    {A::Tit_ExportaPDF, "act_Tit_ExportaPDF", "Imprimir", nullptr, nullptr, R::LinhasNaoBanco, F},
    {A::Tit_ImprimirIndividual, "act_Tit_ImprimirIndividual", "Imprimir Individual", nullptr,
     nullptr, R::LinhasNaoBanco, F},
    {A::Tit_Imprimir, "act_Tit_Imprimir", "Imprimir", nullptr, nullptr, R::LinhasNaoBanco, F},
    {A::Tit_ExportaHTML, "act_Tit_ExportaHTML", "Exportar para HTML", nullptr, nullptr,
     R::LinhasNaoBanco, F},
    {A::Tit_GerarRemessa, "act_Tit_GerarRemessa", "Gerar Remessa", "Gerar Arquivo de Remessa",
     nullptr, R::Linhas, F},
    {A::Tit_EnviaEmail, "act_Tit_EnviaEmail", "Enviar PDF por e-Mail", nullptr, nullptr,
     R::LinhasNaoBanco, F},
    {A::ExcluirRemessa, "act_ExcluirRemessa", "Excluir remessa", nullptr, nullptr, R::Editando, F},
    {A::Retorno, "act_Retorno", "Retorno", nullptr, nullptr, R::Sempre, F},
    {A::Atualizar, "act_Atualizar", "Atualizar", nullptr, nullptr, R::Sempre, J},
    {A::Parametros, "act_Parametros", "Parametros", nullptr, nullptr, R::Sempre, J},
    {A::Configuracoes, "act_Configuracoes", "Configurações", nullptr, nullptr, R::Sempre, F},
    {A::Cedentes, "act_Cedentes", "Cedentes", nullptr, nullptr, R::Sempre, F},
    {A::ConfMail, "act_ConfMail", "Configurar e-mail", nullptr, nullptr, R::Sempre, F},
    {A::Fechar, "act_Fechar", "Fechar", nullptr, "Fechar o programa", R::Sempre, J},
}};

// The table is indexed by the enumeration.
constexpr bool TabelaEmOrdem() {
    for (int i = 0; i < kQuantidadeAcoes; ++i)
        if (static_cast<int>(kAcoes[i].acao) != i) return false;
    return true;
}
// Evaluated during compilation, so a misordered table does not build.
static_assert(TabelaEmOrdem());

}  // namespace

const std::array<TDefinicaoAcao, kQuantidadeAcoes>& TabelaAcoes() {
    return kAcoes;
}

const TDefinicaoAcao& DefinicaoDe(TAcaoPrincipal acao) {
    // The enumerator is used as an index without a range check, so only the listed enumerators may
    // be passed.
    return kAcoes[static_cast<int>(acao)];
}

// Selecao, Pendentes and LimparNossoNumero also need the new-batch mode tnInserindo, Editando
// needs tnEditando, and the other rules ignore the mode. Example: with rows present and printing
// by the bank, Linhas is true but LinhasNaoBanco is false.
bool RegraPermite(TRegraAcao regra, const TEstadoAcoes& e) {
    const bool inserindo = e.modo == tnInserindo;
    switch (regra) {
        case R::Sempre:
            return true;
        case R::Selecao:
            return inserindo && e.selecaoLiberada;
        case R::Pendentes:
            return inserindo && e.pendentesLiberada;
        case R::Linhas:
            return e.linhas;
        case R::LinhasNaoBanco:
            return e.linhas && !e.impressaoPeloBanco;
        case R::LimparNossoNumero:
            return inserindo && e.linhas && !e.impressaoPeloBanco && e.habilitaOpcaoLimpar;
        case R::Editando:
            return e.modo == tnEditando;
    }
    // Reached only for a value outside the enumerators, which then counts as disabled.
    return false;
}

QString DicaIndisponivel(const TDefinicaoAcao& definicao) {
    // The menu text is used when the row has one, otherwise the caption. Example: Tit_GerarRemessa
    // is named "Gerar Arquivo de Remessa".
    return QStringLiteral("\"%1\" não está disponível nesta versão do Lumo Boletos.")
        .arg(QString::fromUtf8(definicao.menu ? definicao.menu : definicao.legenda));
}

}  // namespace lumo
