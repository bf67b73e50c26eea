// libFuzzer target: the anti-addiction service's replies as the kit decodes them: the Base64 body,
// then the register, login and checkpay records and the notice texts.

#include "antiaddiction/CommonConfig.h"
#include "antiaddiction/KitProtocol.h"

#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

void DecodeAll(const std::string& text) {
    vesk::kitreply::DecodeLogin(text);
    if (auto reg = vesk::kitreply::DecodeRegister(text); reg && reg->isok && reg->msg.size() > (1u << 20)) {
        std::abort();
    }
    vesk::kitreply::DecodePayLimit(text);
    const vesk::MessageMap messages = vesk::kitreply::getMessages(text);
    for (const auto& [name, value] : messages) {
        if (value.empty()) {
            std::abort();
        }
    }
    vesk::CommonConfig config;
    config.updateFromMaps(messages);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    DecodeAll(bytes);
    if (auto text = vesk::kitreply::DecodeBody(bytes)) {
        DecodeAll(*text);
    }
    return 0;
}
