#pragma once

#include <QString>

#include <array>

#include "app/utilitarios/tipo_navegacao.h"

namespace lumo {

// Every action of the main window, in the order of the action table.
enum class TAcaoPrincipal {
    NovaRemessa,
    ConsultarRemessa,
    Tit_Selecao,
    Tit_Pendentes,
    SelectAll,
    UnSelectAll,
    Tit_Excluir,
    Tit_LimpaNossoNumero,
    Tit_ExportaPDF,
    Tit_ImprimirIndividual,
    Tit_Imprimir,
    Tit_ExportaHTML,
    Tit_GerarRemessa,
    Tit_EnviaEmail,
    ExcluirRemessa,
    Retorno,
    Atualizar,
    Parametros,
    Configuracoes,
    Cedentes,
    ConfMail,
    Fechar,
};
inline constexpr int kQuantidadeAcoes = static_cast<int>(TAcaoPrincipal::Fechar) + 1;

// When an action is enabled.
enum class TRegraAcao {
    Sempre,
    Selecao,            // released (configured beneficiary or new batch), new batch, not locked out
    Pendentes,          // the same with its own release
    Linhas,             // the grid holds rows
    LinhasNaoBanco,     // rows, and the configuration is not printed by the bank
    LimparNossoNumero,  // rows, not by bank, grid filled by "Pendentes", new batch
    Editando,           // a stored batch is shown
};

// Who runs an action: the window itself, or the workflow object registered for it.
enum class TDonoAcao { Janela, Fluxo };

struct TDefinicaoAcao {
    TAcaoPrincipal acao;
    const char* nome;     // act_...
    const char* legenda;  // UTF-8
    const char* menu;     // menu text when it differs from the caption, else nullptr
    const char* dica;     // hint, or nullptr
    TRegraAcao regra;
    TDonoAcao dono;
};

const std::array<TDefinicaoAcao, kQuantidadeAcoes>& TabelaAcoes();
const TDefinicaoAcao& DefinicaoDe(TAcaoPrincipal acao);

// What the enabling rules look at.
struct TEstadoAcoes {
    TTipoNavegacao modo = tnInserindo;
    bool linhas = false;
    bool impressaoPeloBanco = false;
    bool selecaoLiberada = false;
    bool pendentesLiberada = false;
    bool habilitaOpcaoLimpar = false;
};

// The rule of the action table alone (a workflow action without its workflow is off elsewhere).
bool RegraPermite(TRegraAcao regra, const TEstadoAcoes& estado);

// The tooltip of an action whose workflow is not part of this build.
QString DicaIndisponivel(const TDefinicaoAcao& definicao);

}  // namespace lumo
