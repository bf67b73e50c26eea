// The term table (Localization.json): any bytes load or are refused with a logged line, and a table
// that loads answers every lookup.
#include "platform/l10n/Localization.h"
#include "platform/log/Log.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    vesk::Log log;
    log.SetCapture(false);
    vesk::Localization terms(log);
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    if (terms.Load(text)) {
        for (const auto& language : terms.Languages()) {
            if (!terms.SetLanguage(language.name)) {
                __builtin_trap();
            }
            (void)terms.Translate("Title");
        }
        // Loading the same text again keeps it loadable.
        if (!terms.Load(text)) {
            __builtin_trap();
        }
    }
    return 0;
}
