/*
 * Plays a looping recording while the player spells a word from letter tiles. The fill bar's tween
 * is the loop's clock: when it completes, ResetScene rewinds the stamp, bar and animators and
 * starts the next pass. SelectNumber keeps ResultString and the tile colours in step and brings up
 * the delete button when the string equals the answer. SetDelete then starts Erase, which waits,
 * closes the panel and raises the completion event. isPart5_1 chooses the scene, the answer and
 * the logged event.
 */
#include "minigames/Part5CctvGame.h"

#include "core/GameManager.h"
#include "platform/engine/ClassBuilder.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/render/Animator.h"
#include "platform/render/CameraEffects.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Graphic.h"

#include <cmath>

namespace vesk {

VESK_DEFINE_COMPONENT(Part5CctvGame, "Part5CctvGame")

namespace {
// The tint doubles as a tile's selected flag: SelectNumber takes a blue of exactly 0 as selected,
// so kRed must keep blue at 0 and kGrey must not.
constexpr Color kGrey{200.f / 255.f, 200.f / 255.f, 200.f / 255.f, 1};
constexpr Color kRed{200.f / 255.f, 0, 0, 1};

void Play(const Ref<Animator>& animator, const char* state) {
    if (Animator* a = animator.Get()) {
        a->Play(state);
    }
}

void Show(const Ref<GameObject>& object, bool shown) {
    if (GameObject* o = object.Get()) {
        o->SetActive(shown);
    }
}

// Without a game manager this is false, which selects the friend's version of the scene.
bool ShotByPlayer() {
    GameManager* gm = GameManager::Instance();
    return gm && gm->data.isShootPoolGuard;
}
} // namespace

void Part5CctvGame::Bind(ClassBuilder& b) {
    b.Field("isPart5_1", &Part5CctvGame::isPart5_1);
    b.Field("PlayerObject", &Part5CctvGame::PlayerObject);
    b.Field("FrinedObjectObject", &Part5CctvGame::FrinedObjectObject);
    b.Field("FillImage", &Part5CctvGame::FillImage);
    b.Field("CCTVPlayer", &Part5CctvGame::CCTVPlayer);
    b.Field("CCTVFriend", &Part5CctvGame::CCTVFriend);
    b.Field("CCTVGuard", &Part5CctvGame::CCTVGuard);
    b.Field("CCTVObject", &Part5CctvGame::CCTVObject);
    b.Field("CCtvText", &Part5CctvGame::CCtvText);
    b.Required("ResultText", &Part5CctvGame::ResultText);
    b.Required("DeleteButton", &Part5CctvGame::DeleteButton);
    b.Field("ImageList", &Part5CctvGame::ImageList);
    // Content calls SelectNumber by name but reaches SelectTile, which finds the Text and passes
    // it on.
    b.Method("SelectNumber", &Part5CctvGame::SelectTile);
    b.Method("SetDelete", &Part5CctvGame::SetDelete);
    b.Method("EndTween", &Part5CctvGame::EndTween);
    b.Plays("", {"cctvOff"});
}

// Solved compares this with the whole of ResultString, so the letters must end up in the word's
// order. Every language except 0 uses the English word.
std::string_view Part5CctvGame::Answer(bool routeA, int language) {
    if (language == 0) {
        return routeA ? "비밀" : "그림자";
    }
    return routeA ? "secret" : "shadow";
}

// One dash stands for each letter: two or three syllables in Korean, while both English words have
// six letters and share one row.
std::string_view Part5CctvGame::Placeholder(bool routeA, int language) {
    if (language == 0) {
        return routeA ? "--" : "---";
    }
    return "------";
}

std::string Part5CctvGame::Stamp(float seconds) {
    // Rounds to the nearest second without zero padding. A pass that starts at 34 and lasts 6
    // seconds stays within two digits, ending at 40.
    return "88/06/14 11:21:" + std::to_string(static_cast<int>(std::lround(seconds)));
}

int Part5CctvGame::Language() const {
    GameManager* gm = GameManager::Instance();
    return gm ? gm->data.language : 0;
}

void Part5CctvGame::ShowStamp() {
    if (Text* stamp = CCtvText.Get()) {
        stamp->text = Stamp(time);
    }
}

void Part5CctvGame::OnEnable() {
    minigame::Sound(SoundsManager::SoundsType::CCTV);
    Show(DeleteButton, false);
    bTween = false;
    erased_.Reset();
    ResultString.clear();
    if (Text* result = ResultText.Get()) {
        result->text = std::string(Placeholder(isPart5_1, Language()));
    }
    ShowStamp();
    if (Image* bar = FillImage.Get()) {
        bar->SetFillAmount(0);
    }
    Show(CCTVObject, true);
    if (isPart5_1) {
        Play(CCTVGuard, "idle");
    } else if (Animator* guard = CCTVGuard.Get()) {
        guard->gameObject().SetActive(false);
    }
    // Replay waits 2 seconds before it touches an animator, so it can start ahead of the opening
    // poses set below.
    cctvRoutine = StartSequence(Replay(this));
    StartFill();
    for (const Ref<Image>& tile : ImageList) {
        if (Image* image = tile.Get()) {
            image->color = kGrey;
        }
    }
    if (!isPart5_1) {
        Play(CCTVFriend, "choke");
    } else if (ShotByPlayer()) {
        Show(PlayerObject, true);
        Show(FrinedObjectObject, false);
        Play(CCTVPlayer, "gun_gun_start");
    } else {
        Show(PlayerObject, false);
        Show(FrinedObjectObject, true);
        Play(CCTVFriend, "gun_ready");
    }
}

void Part5CctvGame::OnDisable() {
    minigame::StopSound(SoundsManager::SoundsType::CCTV);
    minigame::Unlock();
    StopSequence(cctvRoutine);
    // The tween's completion calls back into this object and would start another pass, so it ends
    // with the panel.
    fill_.Kill();
}

void Part5CctvGame::FixedUpdate() {
    time += world().time().deltaTime;
    ShowStamp();
}

void Part5CctvGame::StartFill() {
    fill_.Kill();
    Image* bar = FillImage.Get();
    // Without a bar there is no tween to complete, so the scene plays through once and does not
    // rewind.
    if (!bar) {
        return;
    }
    fill_ =
        tween::FillAmount(*bar, 1, kLoopSeconds).SetEase(Ease::Linear).OnComplete([this] { ResetScene(); });
}

void Part5CctvGame::ResetScene() {
    time = kStartTime;
    if (Image* bar = FillImage.Get()) {
        bar->SetFillAmount(0);
    }
    if (isPart5_1) {
        if (ShotByPlayer()) {
            Play(CCTVPlayer, "gun_gun_start");
        } else {
            Play(CCTVFriend, "gun_ready");
        }
        Play(CCTVGuard, "idle");
    } else {
        if (Animator* guard = CCTVGuard.Get()) {
            guard->gameObject().SetActive(false);
        }
        Play(CCTVFriend, "choke");
    }
    // The picture is rewound in any case, but a new pass starts only while the object is active.
    if (!gameObject().ActiveInHierarchy()) {
        return;
    }
    StartFill();
    // The other route has no timed shot; its looped pose was already restarted above.
    if (isPart5_1) {
        StopSequence(cctvRoutine);
        cctvRoutine = StartSequence(Replay(this));
    }
}

// The guard falls 2.2 seconds into the pass when the player shot and 2.7 seconds when the friend
// did, both well inside the 6 second loop. Who shot is read after the first wait, not at the
// start.
Sequence Part5CctvGame::Replay(Part5CctvGame* self) {
    co_await Wait(2);
    if (!self->isPart5_1) {
        co_return;
    }
    if (ShotByPlayer()) {
        Play(self->CCTVPlayer, "gun_shooting");
        co_await Wait(0.2);
    } else {
        Play(self->CCTVFriend, "CCTV_gunShoot");
        co_await Wait(0.7);
    }
    Play(self->CCTVGuard, "dead");
}

void Part5CctvGame::SelectTile(GameObject* letter) {
    SelectNumber(letter ? letter->GetComponent<Text>() : nullptr);
}

void Part5CctvGame::SelectNumber(Text* inputText) {
    if (!inputText) {
        return;
    }
    GameObject* parent = inputText->gameObject().parent();
    Image* background = parent ? parent->GetComponent<Image>() : nullptr;
    const std::string& letter = inputText->text;
    const bool selected = background && background->color.b == 0;
    // Taking a letter back removes its last occurrence: with "secre", tapping either selected e
    // finds index 4 and leaves "secr". A tile that is unselected, or has no background to carry
    // the mark, gets npos and is added instead.
    const size_t at = selected && !letter.empty() ? ResultString.rfind(letter) : std::string::npos;
    if (at == std::string::npos) {
        if (background) {
            background->color = kRed;
        }
        ResultString += letter;
    } else {
        if (background) {
            background->color = kGrey;
        }
        // A letter can span several bytes, as Hangul does in UTF-8, so its full size is erased.
        ResultString.erase(at, letter.size());
    }
    Text* result = ResultText.Get();
    if (result) {
        result->text = ResultString;
        // Only one flash runs at a time. A second one started midway would read the faded colour
        // as the text's own and finish on it.
        if (!bTween) {
            bTween = true;
            const Color own = result->color;
            result->color = Color{1, 1, 1, 0.1f};
            tween::ColorTo(*result, own, kFlashSeconds)
                .SetEase(Ease::Linear)
                .SetLoops(3, LoopType::Restart)
                .OnComplete([this] { EndTween(); });
        }
        // The dashes go only into the label; ResultString stays empty, so the next letter does not
        // follow them.
        if (ResultString.empty()) {
            result->text = std::string(Placeholder(isPart5_1, Language()));
        }
    }
    GameObject* button = DeleteButton.Get();
    if (Solved()) {
        minigame::LogEvent(world(),
                           isPart5_1 ? minigame::events::kCctvSecret : minigame::events::kCctvShadow);
        if (button) {
            button->SetActive(true);
            if (auto* anim = button->GetComponent<Animator>()) {
                anim->Play("DeleteButtonOn");
            }
        }
    } else if (button && button->ActiveSelf()) {
        if (auto* anim = button->GetComponent<Animator>()) {
            anim->Play("DeleteButtonOff");
        }
    }
}

// Solved is tested before Begin, so a press on a wrong word does not use up the opening's single
// erase.
void Part5CctvGame::SetDelete() {
    // The button stays active after the word is broken again: only the right word erases, once.
    if (!Solved() || !erased_.Begin()) {
        return;
    }
    if (GameObject* button = DeleteButton.Get()) {
        if (auto* anim = button->GetComponent<Animator>()) {
            anim->Play("DeleteButtonOff");
        }
    }
    if (GameObject* picture = CCTVObject.Get()) {
        picture->AddComponent<NoiseEffect>();
    }
    StartSequence(Erase(this));
}

Sequence Part5CctvGame::Erase(Part5CctvGame* self) {
    co_await Wait(kEraseSeconds);
    if (auto* anim = self->gameObject().GetComponent<Animator>()) {
        anim->Play("cctvOff");
    }
    // Raised as the closing animation starts, not when it has finished.
    self->OnCompleteQuestEventHandler.Raise();
}

} // namespace vesk
