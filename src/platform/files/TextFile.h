#pragma once
#include <QString>

namespace platform {

// Reads a whole text file in the locale's encoding. A carriage return and
// line feed pair, a lone carriage return and a lone line feed each become one
// line break ('\n'). A file that cannot be opened or read raises
// "Cannot open file "<full path>". <system text>".
QString readTextFile(const QString& path);

// The same for text already read, for the rule alone.
QString decodeText(const QByteArray& bytes);

} // namespace platform
