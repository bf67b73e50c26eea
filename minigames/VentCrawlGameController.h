#pragma once

#include "platform/engine/Component.h"

namespace vesk {

class Text;

// The duct out of the prison: the panel shows "L" or "R", and only the matching button makes
// the player crawl a step and draws the next letter.
class VentCrawlGameController : public Component {
    VESK_COMPONENT(VentCrawlGameController, Component)
public:
    static void Bind(ClassBuilder& b);

    Ref<Text> NodeText;

    void OnEnable() override;

    void LeftButton();
    void RightButton();
    void MakeRand();
    void movePlyaer();

    bool LeftIsNext() const { return bLeft; }

private:
    void Press(bool left);

    bool bLeft = true;
};

} // namespace vesk
