// The package configuration files (GameConf.json, the analytics configuration): any bytes give the
// record or a clear refusal (an exception the callers catch, or the empty configuration).
#include "platform/log/Log.h"
#include "publisher/framework/FrameworkUtils.h"
#include "publisher/framework/ZKCoreUtils.h"
#include "publisher/services/QTDConfig.h"

#include <cstddef>
#include <cstdint>
#include <exception>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    try {
        (void)vesk::FrameworkUtils::JsonDeserialize<vesk::ZKCoreUtils::GameConf>(text);
    } catch (const vesk::FrameworkJsonError&) {
    }
    vesk::Log log;
    log.SetCapture(false);
    (void)vesk::QTDConfig::Load(log, text); // never throws
    return 0;
}
