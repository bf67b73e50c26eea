#pragma once

#include "platform/net/Http.h"

#include <cstdint>
#include <utility>
#include <vector>

namespace vesk {

// What moves the bytes. The client hands requests over with an id and collects finished ones
// once per frame; a transport never calls back by itself and never blocks.
class HttpTransport {
public:
    virtual ~HttpTransport() = default;

    virtual void Begin(uint64_t id, const HttpRequest& request) = 0;
    // Drops the request; it is never reported afterwards.
    virtual void Cancel(uint64_t id) = 0;
    // Makes progress without waiting and appends the requests that ended since the last call.
    virtual void Collect(std::vector<std::pair<uint64_t, HttpResponse>>& finished) = 0;
};

} // namespace vesk
