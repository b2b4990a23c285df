#pragma once

#include <QString>
#include <stdexcept>

namespace lumo::report {

// The one error type of the report engine. what() is the Portuguese message in UTF-8, ready to be
// shown to the user; templates errors name the line and the attribute at fault.
class ReportError : public std::runtime_error {
public:
    explicit ReportError(const QString& message)
        : std::runtime_error(message.toStdString()), message_(message) {}
    const QString& message() const { return message_; }

private:
    QString message_;
};

}  // namespace lumo::report
