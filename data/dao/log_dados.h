#pragma once

#include <QString>
#include <functional>
#include <iosfwd>

namespace lumo {

// Where the data layer reports what it cannot show itself: error lines of failed statements and
// attention warnings (exhausted code sequences). The application hooks its log pane and its
// message dialogs here; the default writes plain lines to the standard error stream.
class ILogDados {
public:
    virtual ~ILogDados() = default;
    // An error line of the application log.
    virtual void Erro(const QString& texto) = 0;
    // An attention message for the user.
    virtual void Atencao(const QString& texto) = 0;
};

// Plain lines on a stream: "Erro   : texto" and "Atenção: texto".
class TLogStream : public ILogDados {
public:
    explicit TLogStream(std::ostream& saida) : saida_(saida) {}
    void Erro(const QString& texto) override;
    void Atencao(const QString& texto) override;

private:
    std::ostream& saida_;
};

// The log the data-access objects use unless given one. Never null; the object passed must
// outlive its use (nullptr restores the standard error stream).
ILogDados& LogDadosPadrao();
void DefineLogDadosPadrao(ILogDados* log);

}  // namespace lumo
