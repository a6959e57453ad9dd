#pragma once
#include <QString>
#include <stdexcept>

namespace platform {

// The one exception type platform calls throw. Its text reaches the learner
// through the default error handler.
class Error : public std::runtime_error {
public:
    explicit Error(const QString& message)
        : std::runtime_error(message.toStdString()), text_(message) {}
    const QString& text() const { return text_; }

private:
    QString text_;
};

} // namespace platform
