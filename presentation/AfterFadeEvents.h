#pragma once

#include <span>

namespace vesk {

class UIManager;

// What the standard scene-change fade starts once it has faded back in: the checkpoint's opening
// event from a table, the room-bound talks, and the saved notice.
class AfterFadeEvents {
public:
    struct Row {
        int id;
        void (*apply)(UIManager& ui);
    };

    // Steps before the handler unsubscribes itself.
    static void BeforeRelease(UIManager& ui);
    // The rest: the checkpoint's event, the room talks, the saved notice.
    static void AfterRelease(UIManager& ui);
    // Which of the two factory lamp-town managers stands in the factory.
    static void CheckFactoryLamptownManager(UIManager& ui);

    // Sorted by id.
    static std::span<const Row> Rows();
    static const Row* Find(int id);
};

} // namespace vesk
