#pragma once

#include <span>

namespace vesk {

class UIManager;

// What the standard scene-change fade does while the screen is black: clears what earlier rooms
// left on screen, moves the player to the stored spawn, switches the chapter root, lights and
// music, then arranges the current checkpoint's room from a table.
class RoomSetup {
public:
    struct Row {
        int id;
        void (*apply)(UIManager& ui);
    };

    // Steps up to the chapter root switch.
    static void BeforeRelease(UIManager& ui);
    // Steps after the handler has unsubscribed: the checkpoint's row and the room rules.
    static void AfterRelease(UIManager& ui);

    // Sorted by id.
    static std::span<const Row> Rows();
    static const Row* Find(int id);
};

} // namespace vesk
