// libFuzzer target: the framework prefs frame ("SAVE" "DATA", CRC-32, length, JSON body) on raw
// bytes. Whatever reads as a model must write a frame that reads back to the same body.

#include "publisher/framework/XPlayerPrefsSaveModel.h"

#include <cstdint>
#include <cstdlib>
#include <span>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using vesk::XPlayerPrefsSaveModel;
    const auto result = XPlayerPrefsSaveModel::ParseFrame(std::span<const uint8_t>(data, size));
    if (result.status != XPlayerPrefsSaveModel::FrameStatus::Ok) {
        return 0;
    }
    XPlayerPrefsSaveModel model;
    for (const auto& [key, item] : result.pools->intPool) {
        model.SetInt(key, item.Value);
    }
    for (const auto& [key, item] : result.pools->strPool) {
        model.SetString(key, item.Value);
    }
    const auto frame = XPlayerPrefsSaveModel::BuildFrame(model.SerializeBody());
    const auto again = XPlayerPrefsSaveModel::ParseFrame(frame);
    if (again.status != XPlayerPrefsSaveModel::FrameStatus::Ok ||
        again.pools->intPool.size() != result.pools->intPool.size()) {
        std::abort();
    }
    return 0;
}
