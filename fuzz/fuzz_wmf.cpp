// The metafile reader and player fed arbitrary bytes as a Windows metafile (.wmf).
#include "MetafileTarget.h"

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    return initialiseMetafileTarget(argc, argv);
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    return playMetafile(data, size, platform::Metafile::Kind::Windows);
}
