/*
 * Turns the package's JSON text into a settings value whose fields are either checked or empty.
 * Read fetches the asset and hands it to Parse, which copies the known string members over the
 * defaults and then empties an address or codeword that fails its check. An empty field therefore
 * stands for both absent and rejected.
 */
#include "antiaddiction/KitSettings.h"

#include "platform/engine/World.h"
#include "platform/log/Log.h"
#include "publisher/framework/FrameworkContext.h"

#include <nlohmann/json.hpp>

namespace vesk {

namespace {

// Leaves out untouched on failure, so the default survives. An absent member is silent; only a
// wrong type is logged.
bool ReadString(const nlohmann::json& j, const char* name, std::string& out, Log& log) {
    const auto found = j.find(name);
    if (found == j.end()) {
        return false;
    }
    if (!found->is_string()) {
        log.Warning(std::string("[AntiAddictionKit]settings: ") + name + " is not a string");
        return false;
    }
    out = found->get<std::string>();
    return true;
}

} // namespace

KitSettings KitSettings::Parse(std::string_view text, Log& log) {
    KitSettings s;
    // With exceptions turned off, malformed text gives a discarded value, which the object test
    // below refuses along with arrays and plain values.
    const nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    if (!j.is_object()) {
        log.Warning("[AntiAddictionKit]settings are not a JSON object; the defaults apply");
        return s;
    }
    ReadString(j, "ServiceUrl", s.serviceUrl, log);
    ReadString(j, "CaFile", s.caFile, log);
    ReadString(j, "Codeword", s.codeword, log);
    if (!s.serviceUrl.empty() && !s.ServiceUsable()) {
        log.Warning(
            "[AntiAddictionKit]settings: the service address is not https; the kit will not send to it");
        s.serviceUrl.clear();
    }
    if (!s.codeword.empty() && !s.CodewordUsable()) {
        log.Warning(
            "[AntiAddictionKit]settings: the codeword is not 32 characters; the store stays in memory");
        s.codeword.clear();
    }
    return s;
}

KitSettings KitSettings::Read(World& world) {
    const auto text = FrameworkContext::Of(world).resources().ReadPackageAsset(kFile);
    if (!text) {
        world.log().Warning("[AntiAddictionKit]no settings file AntiAddictionKit.json; the defaults apply");
        return {};
    }
    return Parse(*text, world.log());
}

} // namespace vesk
