#pragma once

// What the two file layouts of bank 756 share.

#include <string>
#include <string_view>

#include "engine/boleto/titulo.h"

namespace lumo::bancoob {

// A one-character field: the first character, "0" when empty.
inline std::string_view DigitoOuZero(std::string_view s) {
    return s.empty() ? std::string_view("0") : s.substr(0, 1);
}

// True for a number written only with zeros ("0000000").
inline bool SoZeros(std::string_view s) {
    return !s.empty() && s.find_first_not_of('0') == std::string_view::npos;
}

}  // namespace lumo::bancoob
