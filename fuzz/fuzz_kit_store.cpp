// libFuzzer target: the anti-addiction kit's store "aak.dat" on raw bytes, as read back (unscrambled
// and parsed) and as the store opens it from memory. Whatever parses must serialize and parse again
// to the same text; the store must answer without crashing whatever the file holds.

#include "antiaddiction/SharedPreferences.h"
#include "antiaddiction/UserService.h"
#include "platform/log/Log.h"

#include <cstdint>
#include <cstdlib>
#include <string>

namespace {
constexpr const char* kCodeword = "7F3A9C21D4E85B60A1C7E93F2D5B8E04";
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    for (const std::string& text : {bytes, vesk::SharedPreferences::Scramble(bytes, kCodeword)}) {
        auto model = vesk::SharedPreferencesSaveFileModel::FromJson(text);
        if (model) {
            const std::string once = model->ToJson();
            auto again = vesk::SharedPreferencesSaveFileModel::FromJson(once);
            if (!again || again->ToJson() != once) {
                std::abort();
            }
            // Scrambling twice gives the text back.
            if (vesk::SharedPreferences::Scramble(vesk::SharedPreferences::Scramble(once, kCodeword),
                                                  kCodeword) != once) {
                std::abort();
            }
        }
        // A stored user record is outside data too.
        if (auto user = vesk::UserData::getUserFromJson(text)) {
            auto back = vesk::UserData::getUserFromJson(user->toJsonString());
            if (!back || back->toJsonString() != user->toJsonString()) {
                std::abort();
            }
        }
    }
    vesk::Log log;
    log.SetCapture(false);
    vesk::SharedPreferences store(log, nullptr, kCodeword);
    store.OverwriteLocalSaveFile(bytes);
    store.GetString("aak.userToken", "");
    store.SetString("aak.userToken", "0123456789abcdef0123456789abcdef");
    return 0;
}
