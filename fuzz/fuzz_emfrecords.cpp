// The records' reader alone fed arbitrary bytes as an enhanced metafile (.emf).
#include "MetafileTarget.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    return readRecords<platform::emf::Reader, platform::emf::rec::Any>(data, size, platform::Metafile::Kind::Enhanced);
}
