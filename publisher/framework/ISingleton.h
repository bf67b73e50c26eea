#pragma once

namespace vesk {

// What the framework's singleton factory calls on an instance it has just made.
class ISingleton {
public:
    virtual ~ISingleton() = default;
    virtual void OnSingletonInit() = 0;
};

} // namespace vesk
