#pragma once

#include <stdexcept>
#include <string>

namespace lumo {

// The one error type of the engine. Its what() is the Portuguese message shown to the user,
// exactly as the system words it (accents, blanks and "\r\n" included).
class EErroLb : public std::runtime_error {
public:
    explicit EErroLb(const std::string& mensagem) : std::runtime_error(Visivel(mensagem)) {}
    explicit EErroLb(const char* mensagem) : std::runtime_error(mensagem) {}

private:
    // Messages quote values read from files; what() ends at the first NUL, so a NUL among them
    // would cut the rest of the message. It is shown as "\0" instead.
    static std::string Visivel(const std::string& mensagem) {
        if (mensagem.find('\0') == std::string::npos) return mensagem;
        std::string s;
        s.reserve(mensagem.size() + 8);
        for (const char c : mensagem) {
            if (c == '\0')
                s += "\\0";
            else
                s += c;
        }
        return s;
    }
};

}  // namespace lumo
