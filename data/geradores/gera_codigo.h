#pragma once

#include <QString>
#include <memory>

namespace lumo {

namespace db {
class Sessao;
}
class TCAD_P_DESTController;
class TCAD_P_DEST;

enum class TTipoPessoaCodigo { pcOutros, pcCliente, pcFornecedor };

// Party codes (4 characters) of Destinat, driven by the coding parameters of P_DEST: the
// successor of the greatest code, or with Reutiliza_Cod = "S" the first free code of the
// interval of that kind of party.
class TGeraCodigo {
public:
    // Reads every party code in order (the controller's client data set keeps them).
    explicit TGeraCodigo(TTipoPessoaCodigo tipoPessoa, db::Sessao& sessao);
    ~TGeraCodigo();
    TGeraCodigo(const TGeraCodigo&) = delete;
    TGeraCodigo& operator=(const TGeraCodigo&) = delete;

    // The next code, left-padded to 4 ("0000" after the warning "Fim dos códigos
    // disponíveis!" when none is left). Engine errors propagate; nothing is written.
    static QString Proximo_Codigo(TTipoPessoaCodigo tipoPessoa, db::Sessao& sessao);

    static bool Eh_Maior(const QString& a, const QString& b);
    static bool Eh_Maior_Igual(const QString& a, const QString& b);
    static bool Eh_Menor(const QString& a, const QString& b);
    static bool Eh_Menor_Igual(const QString& a, const QString& b);

private:
    QString Proximo();

    std::unique_ptr<TCAD_P_DEST> CAD_P_DEST;
    std::unique_ptr<TCAD_P_DESTController> _CAD_P_DESTCtrl;
    QString FIntervaloInicio = QStringLiteral("0000");
    QString FIntervaloFim = QStringLiteral("0001");
    TTipoPessoaCodigo FTipoPessoa;
    db::Sessao& sessao_;
};

}  // namespace lumo
