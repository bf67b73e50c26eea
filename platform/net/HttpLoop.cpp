/*
 * Ties an HttpClient to a World by registering a system that polls it and a guard that runs
 * completions through World::Guard.
 */
#include "platform/net/HttpLoop.h"

#include "platform/engine/World.h"

namespace vesk {

HttpLoop::HttpLoop(World& world) : world_(world), client_(std::make_unique<HttpClient>(world.log())) {
    client_->SetGuard(
        [this](const std::function<void()>& fn) { world_.Guard(nullptr, "HTTP completion", fn); });
    pollSystem_ = world.AddSystem(FramePhase::Http, [this] { client_->Poll(); });
}

HttpLoop::~HttpLoop() {
    world_.RemoveSystem(pollSystem_);
}

HttpClient& HttpLoop::Of(World& world) {
    return world.Context<HttpLoop>().client();
}

// The poll system reads client_ at each call and needs no new registration, but the guard belongs
// to the client and must be set again.
void HttpLoop::UseTransport(std::unique_ptr<HttpTransport> transport) {
    client_ = std::make_unique<HttpClient>(world_.log(), std::move(transport));
    client_->SetGuard(
        [this](const std::function<void()>& fn) { world_.Guard(nullptr, "HTTP completion", fn); });
}

} // namespace vesk
