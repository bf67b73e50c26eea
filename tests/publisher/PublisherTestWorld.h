#pragma once

#include "publisher/framework/FrameworkContext.h"
#include "support/TestWorld.h"

#include <filesystem>
#include <string>

namespace vesk::testing {

// A fixture data root under tests/fixtures/publisher/ ("valid", "broken", ...).
inline std::filesystem::path PublisherFixture(const std::string& name) {
    return std::filesystem::path(VESK_TEST_FIXTURES) / "publisher" / name;
}

// A test world whose application package is the named fixture, on the given platform.
class PublisherWorld : public TestWorld {
public:
    explicit PublisherWorld(const std::string& fixture = "valid",
                            PlatformKind platform = PlatformKind::Desktop) {
        framework().SetDataRoot(PublisherFixture(fixture));
        device().SetPlatform(platform);
    }

    FrameworkContext& framework() { return FrameworkContext::Of(*this); }
    Device& device() { return framework().device(); }
    AndroidBridge& bridge() { return device().Bridge(); }
    AnalyticsSdk& sdk() { return device().Analytics(); }
};

} // namespace vesk::testing
