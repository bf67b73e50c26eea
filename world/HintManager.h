#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Sequence.h"

#include <vector>

namespace vesk {

class CodeGameController;
class Text;

// The hint panel of the harder puzzles, on the game manager's object (GameManager::hintManager):
// SetHint offers the hint of one GameManager::HintType, ShowHint reveals its page and marks it
// unlocked in GameManager::HintEnalbeList, saved at once.
class HintManager : public Component {
    VESK_COMPONENT(HintManager, Component)
public:
    static void Bind(ClassBuilder& b);

    Ref<GameObject> HintObject;            // the root of the hint pages
    Ref<GameObject> AdsObejct;             // the offer view, children "BG/HintObject" and "BG/HintObject2"
    std::vector<Ref<GameObject>> HintList; // one page per HintType
    Ref<CodeGameController> CodeGame;      // read for the current code game's answer
    Ref<Text> Code_InputText;
    Ref<Text> Code_ResultText;

    void SetHint(int type);
    void ShowHint();

private:
    static Sequence MatrixBlink(HintManager* self);
};

} // namespace vesk
