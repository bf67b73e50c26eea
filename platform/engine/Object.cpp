/*
 * Keeps the shared life record pointing at the object until its base destructor runs.
 */
#include "platform/engine/Object.h"

namespace vesk {

Object::Object() : life_(std::make_shared<ObjectLife>()) {
    life_->ptr = this;
}

Object::~Object() {
    life_->ptr = nullptr;
}

} // namespace vesk
