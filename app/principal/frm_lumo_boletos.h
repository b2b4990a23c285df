#pragma once

#include <QHash>
#include <QMainWindow>
#include <QPointer>
#include <QTimer>

#include <memory>

#include "app/principal/controle_principal.h"

class QAction;
class QComboBox;
class QDateEdit;
class QDoubleSpinBox;
class QLabel;
class QLineEdit;
class QMenu;
class QProgressBar;
class QTabWidget;
class QTableView;

namespace lumo {

class TDm_Boletos;
class TLog;
class TLogDadosAplicacao;
class TModeloItens;
class TPainelLogRichText;
class TValida;

// "Lumo - Boletos": the batch header bound to the in-memory AltBolC, the title grid bound to
// AltBolI, the "Opções" bar, the log pane and the status bar. The rules are TControlePrincipal's;
// this window only shows its state and forwards what the user does.
class TfrmLumoBoletos : public QMainWindow {
    Q_OBJECT
public:
    // `parametroUnidade`: the first command-line parameter (the suite drive letter), "" when none.
    TfrmLumoBoletos(TDm_Boletos& dm, const QString& parametroUnidade, QWidget* parent = nullptr);
    ~TfrmLumoBoletos() override;

    TControlePrincipal& Controle() { return controle_; }
    TLog& Log() { return *log_; }
    QAction* Acao(TAcaoPrincipal acao) const { return acoes_[static_cast<int>(acao)]; }
    TModeloItens& ModeloItens() { return *modeloItens_; }

    // Header editors and other parts the tests look at.
    QComboBox* cbConta = nullptr;
    QComboBox* cbCarteira = nullptr;
    QComboBox* cbEmpresa = nullptr;
    QLineEdit* edtDescricaoConta = nullptr;
    QLineEdit* edtDescricaoCarteira = nullptr;
    QLineEdit* edtNomeEmpresa = nullptr;
    QLineEdit* edtLote = nullptr;
    QLineEdit* edtImpressaoPeloBanco = nullptr;
    QDateEdit* edtData = nullptr;
    QDoubleSpinBox* edtMulta = nullptr;
    QDoubleSpinBox* edtJuros = nullptr;
    QComboBox* cbTpJuros = nullptr;
    QLineEdit* edtNDias = nullptr;
    QComboBox* cbCCusto = nullptr;
    QComboBox* cbPlanoConta = nullptr;
    QTabWidget* pcDados = nullptr;
    QWidget* tsTitulos = nullptr;
    QWidget* tsCedente = nullptr;
    QTableView* grdTitulos = nullptr;
    QLineEdit* edtFiltro = nullptr;
    QLabel* lblRodape = nullptr;
    QLabel* lblPosicao = nullptr;
    QLabel* lblVersao = nullptr;
    QLabel* lblUnidade = nullptr;
    QProgressBar* pbProgresso = nullptr;
    TPainelLogRichText* reLog = nullptr;

protected:
    void showEvent(QShowEvent* evento) override;
    void changeEvent(QEvent* evento) override;
    void closeEvent(QCloseEvent* evento) override;

private:
    void MontaAcoes();
    void MontaCabecalho(QWidget* pagina);
    void MontaCedente(QWidget* pagina);
    void MontaGrade(QWidget* pagina);
    void MontaStatus(const QString& parametroUnidade);
    void LigaControle();
    void PreencheListas();
    void AtualizaTela();
    void AtualizaCabecalho();
    void AtualizaCedente();
    void AtualizaRodape();
    void AtualizaAcoes();
    void Executa(TAcaoPrincipal acao);
    QWidget* EditorDe(TCampoCabecalho campo) const;

    TControlePrincipal controle_;
    std::unique_ptr<TLog> log_;
    std::unique_ptr<TLogDadosAplicacao> logDados_;
    std::unique_ptr<TModeloItens> modeloItens_;
    std::array<QAction*, kQuantidadeAcoes> acoes_{};
    QHash<QString, QLineEdit*> camposCedente_;
    QPointer<TValida> Valida;
    QTimer redimensiona_;
    bool mostrado_ = false;
    bool atualizando_ = false;
    int ocupado_ = 0;
};

}  // namespace lumo
