/*
 * Ties an HTTP client to a world: a system in the Http phase polls it, and completions run inside
 * the world's guard.
 */
#include "platform/net/HttpService.h"

#include "platform/engine/World.h"

namespace vesk {

HttpService::HttpService(World& world) : world_(world), client_(std::make_unique<HttpClient>(world.log())) {
    client_->SetGuard(
        [this](const std::function<void()>& fn) { world_.Guard(nullptr, "HTTP completion", fn); });
    // Reads client_ on each run, so a client swapped in later is polled without registering again.
    pollSystem_ = world.AddSystem(FramePhase::Http, [this] { client_->Poll(); });
}

HttpService::~HttpService() {
    world_.RemoveSystem(pollSystem_);
}

HttpClient& HttpService::Of(World& world) {
    return world.Context<HttpService>().client();
}

void HttpService::UseTransport(std::unique_ptr<HttpTransport> transport) {
    client_ = std::make_unique<HttpClient>(world_.log(), std::move(transport));
    // The guard was set on the old client, so the new one needs its own.
    client_->SetGuard(
        [this](const std::function<void()>& fn) { world_.Guard(nullptr, "HTTP completion", fn); });
}

} // namespace vesk
