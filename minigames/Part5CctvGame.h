#pragma once

#include "minigames/MiniGame.h"
#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/Sequence.h"
#include "platform/tween/Tween.h"

#include <string>
#include <string_view>
#include <vector>

namespace vesk {

class Animator;
class Image;
class Text;

// The prison's camera recording: a loop of the pool scene, and letter tiles that spell its hidden
// word. Once the word is the route's answer the delete button erases the recording.
class Part5CctvGame : public Component {
    VESK_COMPONENT(Part5CctvGame, Component)
public:
    static void Bind(ClassBuilder& b);

    using OnCompleteQuest = Event<>;

    static constexpr float kStartTime = 34.f;
    static constexpr float kLoopSeconds = 6.f;
    static constexpr float kEraseSeconds = 2.f;
    static constexpr float kFlashSeconds = 0.25f;

    bool isPart5_1 = true;
    Ref<GameObject> PlayerObject;
    Ref<GameObject> FrinedObjectObject;
    Ref<Image> FillImage;
    Ref<Animator> CCTVPlayer;
    Ref<Animator> CCTVFriend;
    Ref<Animator> CCTVGuard;
    Ref<GameObject> CCTVObject;
    Ref<Text> CCtvText;
    float time = kStartTime;
    Ref<Text> ResultText;
    std::string ResultString;
    Ref<GameObject> DeleteButton;
    std::vector<Ref<Image>> ImageList;
    OnCompleteQuest OnCompleteQuestEventHandler;
    SequenceHandle cctvRoutine;
    bool bTween = false;

    void OnEnable() override;
    void OnDisable() override;
    void FixedUpdate() override;

    void SelectNumber(Text* inputText);
    // The tile's binding: the object holding its letter text.
    void SelectTile(GameObject* letter);
    void SetDelete();
    void EndTween() { bTween = false; }

    // The route's answer and placeholder in a language (0 Korean).
    static std::string_view Answer(bool routeA, int language);
    static std::string_view Placeholder(bool routeA, int language);
    // The time stamp for `seconds`.
    static std::string Stamp(float seconds);

private:
    int Language() const;
    bool Solved() const { return ResultString == Answer(isPart5_1, Language()); }
    void ShowStamp();
    void StartFill();
    void ResetScene();
    static Sequence Replay(Part5CctvGame* self);
    static Sequence Erase(Part5CctvGame* self);

    Tween fill_;
    minigame::OncePerOpening erased_;
};

} // namespace vesk
