/*
 * Poses the camera and its laser from the player's x while the access-card quest is open. OnEnable
 * sets the facing and the sound; Update then reads the quest state again every frame, so the rest
 * pose follows without an extra event. PoseIndex turns x into an index, and SetPose applies it to
 * sprite, laser position and laser angle.
 */
#include "chapters/early/warehouseCCTV.h"

#include "chapters/early/StoryCharacter.h"
#include "platform/engine/ClassBuilder.h"
#include "platform/engine/GameObject.h"
#include "platform/render/Renderers.h"

#include <array>

namespace vesk {

VESK_DEFINE_COMPONENT(warehouseCCTV, "warehouseCCTV")

namespace {
constexpr float kScale = 4;
// Lower edges of poses 0 to 5; anything at or below the last is pose 6.
constexpr std::array<float, 6> kBands = {-59.f, -60.f, -60.5f, -61.f, -61.5f, -62.f};

// A missing GameManager counts as not done, so the camera stays on watch.
bool Done() {
    GameManager* gm = story::GM();
    return gm && gm->veskData.AccesscardQuest == "success";
}
} // namespace

void warehouseCCTV::Bind(ClassBuilder& b) {
    b.Field("Laser", &warehouseCCTV::Laser);
    b.Field("CCTVSprite", &warehouseCCTV::CCTVSprite);
    b.Field("SpriteList", &warehouseCCTV::SpriteList);
    b.Field("PosList", &warehouseCCTV::PosList);
    b.Field("RotateList", &warehouseCCTV::RotateList);
}

int warehouseCCTV::PoseIndex(float playerX) {
    int index = 0;
    // Counts the edges that x has reached, which works because kBands runs downward. For example,
    // x = -60.2 passes -59 and -60 but not -60.5, giving pose 2; exactly -59 already gives pose 1.
    while (index < static_cast<int>(kBands.size()) && playerX <= kBands[index]) {
        ++index;
    }
    return index;
}

void warehouseCCTV::Face(bool watching) {
    // A negative x scale mirrors the object, which turns it away without a second set of sprites.
    transform().localScale = {watching ? kScale : -kScale, kScale, kScale};
}

void warehouseCCTV::SetPose(int index) {
    const auto at = static_cast<size_t>(index);
    // Each list is checked on its own length, so a short list leaves that one part as the previous
    // pose set it.
    if (SpriteRenderer* sprite = CCTVSprite.Get(); sprite && at < SpriteList.size()) {
        sprite->sprite = SpriteList[at];
    }
    GameObject* laser = Laser.Get();
    if (!laser) {
        return;
    }
    if (at < PosList.size()) {
        laser->transform().localPosition = {PosList[at].x, PosList[at].y, 0};
    }
    if (at < RotateList.size()) {
        laser->transform().localEulerAngles = RotateList[at];
    }
}

void warehouseCCTV::OnEnable() {
    SoundsManager* sounds = SoundsManager::Instance();
    if (Done()) {
        Face(false);
        SetPose(0);
        if (sounds) {
            sounds->StopSoundsFx(SoundsManager::SoundsType::cctv);
        }
        return;
    }
    Face(true);
    if (sounds) {
        sounds->PlaySoundsFx(SoundsManager::SoundsType::cctv);
    }
}

void warehouseCCTV::Update() {
    if (Done()) {
        Face(false);
        SetPose(0);
        return;
    }
    Face(true);
    GameManager* gm = story::GM();
    GameObject* player = gm ? gm->Player.Get() : nullptr;
    // Without a player the camera keeps watching in pose 0.
    SetPose(player ? PoseIndex(player->transform().position().x) : 0);
}

} // namespace vesk
