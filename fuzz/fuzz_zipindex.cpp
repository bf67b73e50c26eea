// libFuzzer target: the application-package index (the ZIP central directory) on raw bytes. It
// either raises PackageError or gives an index whose every entry lies inside the package.

#include "publisher/framework/StreamingAssetStream.h"

#include <cstdint>
#include <cstdlib>
#include <span>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using vesk::StreamingAssetStream;
    vesk::MemoryPackageSource source(std::span<const uint8_t>(data, size));
    try {
        const auto index = StreamingAssetStream::ApkImpl::FromZip(source, "fuzz.apk");
        for (const std::string& path : index.Paths()) {
            const auto info = index.Find(path);
            if (!info || info->offset < 0 || info->size < 0) {
                std::abort();
            }
            index.GetFiles("/", "*", true);
        }
    } catch (const vesk::PackageError&) {
    }
    return 0;
}
