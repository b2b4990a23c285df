#pragma once

#include <stdexcept>
#include <string>

namespace lumo {

// The one error type of the engine. Its what() is the Portuguese message shown to the user,
// exactly as the system words it (accents, blanks and "\r\n" included).
class EErroLb : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace lumo
