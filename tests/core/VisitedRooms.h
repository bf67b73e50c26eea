#pragma once

#include "core/GameManager.h"

#include <set>
#include <vector>

namespace vesk::testing {

// The rooms marked visited, in order.
inline std::vector<int> Visited(const GameManager& gm) {
    std::vector<int> visited;
    for (size_t r = 0; r < gm.RoomCome.size(); ++r) {
        if (gm.RoomCome[r]) {
            visited.push_back(static_cast<int>(r));
        }
    }
    return visited;
}

// Rooms `from` to `to`, then `more`.
inline std::vector<int> Rooms(int from, int to, std::vector<int> more = {}) {
    std::vector<int> out;
    for (int r = from; r <= to; ++r) {
        out.push_back(r);
    }
    out.insert(out.end(), more.begin(), more.end());
    return out;
}

// Both lists, sorted, each room once.
inline std::vector<int> Union(std::vector<int> a, const std::vector<int>& b) {
    a.insert(a.end(), b.begin(), b.end());
    std::set<int> s(a.begin(), a.end());
    return {s.begin(), s.end()};
}

// The rooms that the presets of chapters 1 to 4 mark. Run while no other game is alive: the
// presets reach the game manager through its singleton.
template <typename Game>
std::vector<int> PresetRooms() {
    Game probe;
    probe.tcm().SetPart1();
    probe.tcm().SetPart2();
    probe.tcm().SetPart3();
    probe.tcm().SetPart4();
    return Visited(probe.gm());
}

} // namespace vesk::testing
