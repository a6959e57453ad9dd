/*
 * Encodes integers and strings into a fixed-size buffer that drains to the caller's sink. Each
 * value's tag, length and bytes pass through put(), which flushes only when more data meets a full
 * buffer, so the caller must call flush() after the last value.
 */
#include "platform/files/ComponentWriter.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace platform {

// At least one byte, because put() would loop forever on an empty buffer.
ComponentWriter::ComponentWriter(Sink sink, std::size_t bufferSize)
    : sink_(std::move(sink)), buffer_(std::max<std::size_t>(bufferSize, 1))
{
}

void ComponentWriter::writeInteger(qint32 value)
{
    // 200 misses the signed byte range, so it goes out as 03 C8 00.
    if (value >= -128 && value <= 127) {
        putByte(Int8);
        putLittleEndian(quint32(value), 1);
    } else if (value >= -32768 && value <= 32767) {
        putByte(Int16);
        putLittleEndian(quint32(value), 2);
    } else {
        putByte(Int32);
        putLittleEndian(quint32(value), 4);
    }
}

void ComponentWriter::writeString(const QByteArray& text)
{
    const auto length = quint32(text.size());
    if (length <= 255) {
        putByte(ShortString);
        putLittleEndian(length, 1);
    } else {
        putByte(LongString);
        putLittleEndian(length, 4);
    }
    put(text.constData(), std::size_t(text.size()));
}

void ComponentWriter::flush()
{
    if (used_ == 0)
        return;
    // Reset before the sink runs, so that if it throws, these bytes are not sent again.
    const std::size_t n = used_;
    used_ = 0;
    sink_(buffer_.data(), n);
}

void ComponentWriter::put(const char* data, std::size_t size)
{
    while (size > 0) {
        if (used_ == buffer_.size())
            flush();
        const std::size_t n = std::min(size, buffer_.size() - used_);
        std::memcpy(buffer_.data() + used_, data, n);
        used_ += n;
        data += n;
        size -= n;
    }
}

void ComponentWriter::putLittleEndian(quint32 value, int size)
{
    for (int i = 0; i < size; ++i)
        putByte(char((value >> (8 * i)) & 0xFF));
}

} // namespace platform
