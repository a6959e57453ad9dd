#pragma once
#include <QByteArray>
#include <QtGlobal>

#include <cstddef>
#include <functional>
#include <vector>

namespace platform {

// The component stream's value encoding, buffered: every value is a tag byte
// followed by its bytes, little-endian. Integers take the smallest of one,
// two or four bytes; a string of up to 255 bytes is a short string (length
// in one byte), a longer one carries a four-byte length.
class ComponentWriter {
public:
    // Receives the bytes whenever the buffer fills or is flushed; it throws
    // when it cannot take them.
    using Sink = std::function<void(const char* data, std::size_t size)>;

    enum Tag : char {
        Int8 = 0x02,
        Int16 = 0x03,
        Int32 = 0x04,
        ShortString = 0x06,
        LongString = 0x0C,
    };

    explicit ComponentWriter(Sink sink, std::size_t bufferSize = 1024);

    void writeInteger(qint32 value);
    // The bytes as given, one byte a character, no terminator.
    void writeString(const QByteArray& text);
    // Hands what is buffered to the sink. Bytes never flushed are dropped
    // with the writer: a writer abandoned by an error has no file to finish.
    void flush();

private:
    void put(const char* data, std::size_t size);
    void putByte(char byte) { put(&byte, 1); }
    void putLittleEndian(quint32 value, int size);

    Sink sink_;
    std::vector<char> buffer_;
    std::size_t used_ = 0;
};

} // namespace platform
