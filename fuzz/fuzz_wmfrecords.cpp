// The records' reader alone fed arbitrary bytes as a Windows metafile (.wmf).
#include "MetafileTarget.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    return readRecords<platform::wmf::Reader, platform::wmf::rec::Any>(data, size, platform::Metafile::Kind::Windows);
}
