#include "publisher/services/AdManager.h"

#include "platform/engine/ClassBuilder.h"
#include "platform/engine/World.h"

namespace vesk {

VESK_DEFINE_COMPONENT(AdManager, "AdManager")

void AdManager::Bind(ClassBuilder& b) {
    b.Field("isShowPop", &AdManager::isShowPop);
}

void AdManager::Awake() {
    if (!instance_) {
        instance_ = this;
        world().DontDestroyOnLoad(&gameObject());
    }
}

void AdManager::OnDestroy() {
    if (instance_ == this) {
        instance_ = nullptr;
    }
}

bool AdManager::ShowPopAds() {
    showPopAdsCalls++;
    isShowPop = false;
    return false;
}

} // namespace vesk
