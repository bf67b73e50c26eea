/*
 * Runs seven small components, most of which work in Update: they compute one value and write it
 * to a light, material, renderer, audio source or transform. The ones that need a sibling
 * component look it up once in Start or Awake and skip the write when it is absent. They share no
 * state with each other. Two of them touch GameManager: Volume2D reads the room and the player,
 * while characterController sets the game status.
 */
#include "world/WorldComponents.h"

#include "core/GameManager.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/ClassBuilder.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/physics/Collider2D.h"
#include "platform/render/Light2D.h"
#include "platform/render/Renderers.h"
#include "presentation/SoundsManager.h"

#include <algorithm>
#include <cmath>

namespace vesk {

VESK_DEFINE_COMPONENT(characterController, "characterController")
VESK_DEFINE_COMPONENT(Volume2D, "Volume2D")
VESK_DEFINE_COMPONENT(ChangeLight, "ChangeLight")
VESK_DEFINE_COMPONENT(OutlineColider, "OutlineColider")
VESK_DEFINE_COMPONENT(MeshLayer, "MeshLayer")
VESK_DEFINE_COMPONENT(SortingOrderByY, "SortingOrderByY")
VESK_DEFINE_COMPONENT(Rotate, "Rotate")

using Room = GameManager::RoomPosition;

// ---------------------------------------------------------------- footsteps

void characterController::Bind(ClassBuilder& b) {
    b.Field("IsSound", &characterController::IsSound);
    b.Field("minTime", &characterController::minTime);
    b.Method("PlayFootSound", &characterController::PlayFootSound);
}

// IsSound is a latch: playing a step closes it and Rearm opens it after minTime. Calls in between
// are dropped, not queued. With 0.2 s, steps at 0, 0.1 and 0.25 s sound at 0 and 0.25. The latch
// closes even if there is no SoundsManager.
void characterController::PlayFootSound() {
    if (!IsSound) {
        return;
    }
    if (SoundsManager* sounds = SoundsManager::Instance()) {
        sounds->PlaySoundsFx(SoundsManager::SoundsType::normalFoot);
    }
    IsSound = false;
    StartSequence(Rearm(this));
}

// Nothing else in this class sets IsSound back to true, so footsteps stay silent until this wait
// has finished.
Sequence characterController::Rearm(characterController* self) {
    co_await Wait(self->minTime);
    self->IsSound = true;
}

// Leaving a trigger tagged QuestObject sets the status to NOTING, whatever it was before.
void characterController::OnTriggerExit2D(Collider2D& other) {
    if (!other.CompareTag("QuestObject")) {
        return;
    }
    if (GameManager* gm = GameManager::Instance()) {
        gm->gameStatus = GameManager::GameStatus::NOTING;
    }
}

// ---------------------------------------------------------------- farm volume

void Volume2D::Bind(ClassBuilder& b) {
    b.Required("audioSource", &Volume2D::audioSource);
    b.Field("minDist", &Volume2D::minDist);
    b.Field("maxDist", &Volume2D::maxDist);
}

// With min 1 and max 3, a distance of 2 gives 1 - 1/2 = 0.5, and exactly 3 gives 0 through the
// formula. If min equals max, one of the two early returns is taken for every ordinary distance,
// so there is no division by zero.
float Volume2D::VolumeAt(float distance, float min, float max) {
    // Checked in this order, the division only runs for min < distance <= max, so max > min.
    if (distance <= min) {
        return 1;
    }
    if (distance > max) {
        return 0;
    }
    return 1 - (distance - min) / (max - min);
}

void Volume2D::Update() {
    GameManager* gm = GameManager::Instance();
    AudioSource* source = audioSource.Get();
    if (!gm || !source) {
        return;
    }
    const Room room = gm->roomPosition;
    GameObject* player = gm->Player.Get();
    // The volume has to be set to 0 here, not just left alone, or the source would keep its last
    // level after the player leaves these rooms.
    if ((room != Room::FarmRoom && room != Room::orchard && room != Room::Farm) || !player) {
        source->volume = 0;
        return;
    }
    const float d = Vector3::Distance(transform().position(), player->transform().position());
    source->volume = VolumeAt(d, minDist, maxDist);
}

// ---------------------------------------------------------------- colour-cycling light

void ChangeLight::Bind(ClassBuilder& b) {
    b.Field("speed", &ChangeLight::speed);
    b.Field("time", &ChangeLight::time);
    b.Field("colors", &ChangeLight::colors);
}

// The light's own colour must be stored before Update first changes it, because it is the target
// of the reset phase.
void ChangeLight::Start() {
    timer_ = 0;
    light_ = GetComponent<Light2D>();
    if (Light2D* light = light_.Get()) {
        oriColor = light->color;
    }
}

// Each colour is the target for one period, then the light's own colour for one period. With two
// colours the targets run 0, 1, own, 0, 1, own.
void ChangeLight::Update() {
    Light2D* light = light_.Get();
    if (!light) {
        return;
    }
    const float dt = world().time().deltaTime;
    // Without colours there is nothing to cycle through: the light keeps its own colour.
    const bool own = bReset || colors.empty();
    const Color target = own ? oriColor : colors[static_cast<size_t>(currentID)];
    // Each frame closes a share of the remaining gap, so the fade slows as it nears the target: at
    // speed 1, about 63% is covered in one second. The clamp stops a long frame from overshooting.
    // Alpha is left as it is.
    const float k = std::clamp(dt * speed, 0.f, 1.f);
    light->color.r += (target.r - light->color.r) * k;
    light->color.g += (target.g - light->color.g) * k;
    light->color.b += (target.b - light->color.b) * k;

    timer_ += dt;
    if (timer_ <= time) {
        return;
    }
    if (bReset) {
        bReset = false;
    } else if (!colors.empty()) {
        if (++currentID >= static_cast<int>(colors.size())) {
            currentID = 0;
            bReset = true;
        }
    }
    // The time beyond the period is dropped, so a period lasts up to a frame longer than `time`.
    timer_ = 0;
}

// ---------------------------------------------------------------- glow, layers, order, spin

void OutlineColider::Bind(ClassBuilder& b) {
    b.Field("MyMat", &OutlineColider::MyMat);
}

void OutlineColider::Start() {
    renderer_ = GetComponent<Renderer>();
}

void OutlineColider::Update() {
    effectColor += world().time().deltaTime;
    // The glow falls straight to 0 without fading, and the excess is dropped: 3.99 + 0.02 gives 0,
    // not 0.01.
    if (effectColor >= 4) {
        effectColor = 0;
    }
    if (Renderer* r = renderer_.Get()) {
        r->SetMaterialFloat("_ShadowLIght_Intensity_1", effectColor);
    }
}

void MeshLayer::Bind(ClassBuilder& b) {
    b.Field("layerName", &MeshLayer::layerName);
    b.Field("order", &MeshLayer::order);
}

// Applying here as well gives the mesh its layer and order before the first Update.
void MeshLayer::Awake() {
    mesh_ = GetComponent<MeshRenderer>();
    Apply();
}

void MeshLayer::Update() {
    Apply();
}

// Running this every frame picks up later changes to the fields and undoes changes made directly
// on the mesh. The comparisons skip writes that would change nothing.
void MeshLayer::Apply() {
    if (MeshRenderer* mesh = mesh_.Get()) {
        if (mesh->sortingLayerName != layerName) {
            mesh->sortingLayerName = layerName;
        }
        if (mesh->sortingOrder != order) {
            mesh->sortingOrder = order;
        }
    }
}

void SortingOrderByY::Bind(ClassBuilder& b) {
    b.Field("sortingOrder", &SortingOrderByY::sortingOrder);
    b.Required("spriteRenderer", &SortingOrderByY::spriteRenderer);
}

// A lower y gives a higher order: 1.25 becomes -12 and -0.37 becomes 3. Truncation goes toward
// zero, so every y strictly between -0.1 and 0.1 shares order 0.
int SortingOrderByY::OrderFor(float y) {
    return static_cast<int>(std::trunc(-(y * 10)));
}

void SortingOrderByY::Update() {
    sortingOrder = OrderFor(transform().position().y);
    if (SpriteRenderer* sprite = spriteRenderer.Get()) {
        sprite->sortingOrder = sortingOrder;
    }
}

void Rotate::Bind(ClassBuilder&) {}

void Rotate::Start() {
    angles_ = transform().localEulerAngles;
}

// The angles are kept here and not read back, so a rotation set elsewhere after Start is
// overwritten on the next frame. The y angle is not wrapped at 360.
void Rotate::Update() {
    angles_.y += 100 * world().time().deltaTime;
    transform().localEulerAngles = angles_;
}

} // namespace vesk
