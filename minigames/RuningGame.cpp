/*
 * Plays a short side-scrolling run, from set-up through countdown to the end of the background.
 * Enabling the controller places the player and camera and turns the run motion on. The panel
 * counts down by alternating scale tweens and waits, then calls StartGame, which starts the
 * repeating obstacle loop. The background keeps its own clock and turns the run motion off once it
 * has moved its full length. The background and the controller share no direct link and meet only
 * in the player controller.
 */
#include "minigames/RuningGame.h"

#include "core/GameManager.h"
#include "platform/engine/ClassBuilder.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/physics/Collider2D.h"
#include "platform/render/VirtualCamera.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Graphic.h"
#include "presentation/UIManager.h"
#include "world/PlayerController.h"

#include <cmath>

namespace vesk {

VESK_DEFINE_COMPONENT(RuningGameController, "RuningGameController")
VESK_DEFINE_COMPONENT(RuningGamePanelController, "RuningGamePanelController")
VESK_DEFINE_COMPONENT(RepeatSprite, "RepeatSprite")
VESK_DEFINE_COMPONENT(RungameTrigger, "RungameTrigger")

namespace {

constexpr float kLength = 120; // the background's scroll length in world units
constexpr const char* kCounts[] = {"3", "2", "1", "START"};

// Null when either the manager or its player controller is absent, so callers test the result
// before use.
PlayerController* PlayerCtl() {
    GameManager* gm = GameManager::Instance();
    return gm ? gm->playerController.Get() : nullptr;
}

} // namespace

void RuningGameController::Bind(ClassBuilder& b) {
    b.Required("playerPosition", &RuningGameController::playerPosition);
    b.Required("RuningGameObjects", &RuningGameController::RuningGameObjects);
    b.Required("StartPosition", &RuningGameController::StartPosition);
    b.Method("StartGame", &RuningGameController::StartGame);
}

void RuningGameController::OnEnable() {
    InitData();
    objectIndex = 0;
}

void RuningGameController::OnDisable() {
    for (const Ref<GameObject>& o : RuningGameObjects) {
        if (GameObject* obstacle = o.Get()) {
            obstacle->SetActive(false);
        }
    }
    objectIndex = 0;
    if (PlayerController* pc = PlayerCtl()) {
        pc->bJump = false;
    }
}

void RuningGameController::InitData() {
    GameManager* gm = GameManager::Instance();
    GameObject* player = gm ? gm->Player.Get() : nullptr;
    if (player && StartPosition) {
        player->transform().SetPosition(StartPosition->position());
    }
    if (VirtualCamera* cam = gm ? gm->virtualCamera.Get() : nullptr; cam && player) {
        Vector3 at = cam->transform().position();
        // Read after the player was moved to the start, so the camera lands on the new position.
        // The camera keeps its own z and takes only x and y from the player.
        const Vector3 p = player->transform().position();
        cam->transform().SetPosition(Vector3{p.x, p.y, at.z});
    }
    if (UIManager* ui = UIManager::Instance()) {
        if (GameObject* panel = ui->RunGamePanel.Get()) {
            panel->SetActive(true);
        }
    }
    if (PlayerController* pc = PlayerCtl()) {
        pc->SetRun(true);
    }
    for (const Ref<GameObject>& o : RuningGameObjects) {
        if (GameObject* obstacle = o.Get()) {
            obstacle->SetActive(false);
        }
    }
}

void RuningGameController::StartGame() {
    if (GameManager* gm = GameManager::Instance()) {
        gm->SetCamearTarget(nullptr);
    }
    if (PlayerController* pc = PlayerCtl()) {
        pc->bJump = true;
    }
    StartSequence(ObstacleRoutine(this));
}

// Shows the obstacles in list order, one after each random pause, and loops until its sequence is
// stopped or the list is empty. Each shown obstacle gets its own HideLater timer, so hiding one
// does not delay the next.
Sequence RuningGameController::ObstacleRoutine(RuningGameController* self) {
    while (true) {
        co_await Wait(static_cast<float>(self->world().random().Range(2, 4)));
        if (self->RuningGameObjects.empty()) {
            co_return;
        }
        // Wraps before the index is used: with three obstacles the order is 0, 1, 2, 0. The empty
        // list was ruled out above, so index 0 exists.
        if (self->objectIndex >= static_cast<int>(self->RuningGameObjects.size())) {
            self->objectIndex = 0;
        }
        GameObject* obstacle = self->RuningGameObjects[static_cast<size_t>(self->objectIndex)].Get();
        if (obstacle && self->playerPosition) {
            // Update keeps this marker 3.5 units ahead of the player in x, so the obstacle appears
            // in front of him wherever he is.
            obstacle->transform().SetPosition(self->playerPosition->position());
            obstacle->SetActive(true);
            self->StartSequence(HideLater(self, Ref<GameObject>(obstacle)));
        }
        // Advances even when the entry was missing, so a lost obstacle costs one pause and does
        // not hold up the rest.
        self->objectIndex++;
    }
}

Sequence RuningGameController::HideLater(RuningGameController*, Ref<GameObject> obstacle) {
    co_await Wait(5);
    if (GameObject* o = obstacle.Get()) {
        o->SetActive(false);
    }
}

void RuningGameController::Update() {
    GameManager* gm = GameManager::Instance();
    GameObject* player = gm ? gm->Player.Get() : nullptr;
    if (Transform* marker = playerPosition.Get(); marker && player) {
        const Vector3 p = player->transform().position();
        marker->SetPosition(Vector3{p.x + 3.5f, p.y, p.z});
    }
}

// ---------------------------------------------------------------- countdown

void RuningGamePanelController::Bind(ClassBuilder& b) {
    b.Required("gameController", &RuningGamePanelController::gameController);
    b.Required("Count", &RuningGamePanelController::Count);
}

void RuningGamePanelController::Start() {
    if (GameObject* text = Count ? Count->FindChild("Text") : nullptr) {
        countText = text->GetComponent<Text>();
    }
}

void RuningGamePanelController::OnEnable() {
    bDisable = false;
    // OnEnable needs the text before the first step, so it looks it up itself if Start has not yet
    // found it.
    if (!countText) {
        Start();
    }
    ScaleUp(0);
}

// Shows one entry of kCounts, with step running from 0 to 3. Each step grows the count from
// nothing, and the end of the tween starts NextStep, which waits and calls back here.
void RuningGamePanelController::ScaleUp(int step) {
    GameObject* count = Count.Get();
    if (!count) {
        return;
    }
    count->SetActive(true);
    // Step 0 writes no text and relies on the "3" already there, which OnDisable puts back after
    // each run.
    if (Text* t = countText.Get(); t && step > 0) {
        t->SetText(kCounts[step]);
    }
    const Vector3 size = count->transform().localScale;
    count->transform().localScale = Vector3{0, 0, 0};
    Ref<RuningGamePanelController> self(this);
    // A pop cut off at its very start leaves a size of zero. Growing to that would keep the count
    // invisible, so full size is used instead.
    tween::Scale(count->transform(), size.x == 0 ? Vector3{1, 1, 1} : size, 0.3f)
        .SetEase(Ease::OutBack)
        .OnComplete([self, step] {
            RuningGamePanelController* p = self.Get();
            if (p && !p->bDisable) {
                p->StartSequence(NextStep(p, step));
            }
        });
}

// Steps 0 to 2 lead to the next number, and step 3 hides the count and starts the game. Four pops
// of 0.3, three waits of 0.65 and the last 0.3 make about 3.45 seconds in all.
Sequence RuningGamePanelController::NextStep(RuningGamePanelController* self, int step) {
    if (step < 3) {
        co_await Wait(0.65f);
        if (!self->bDisable) {
            self->ScaleUp(step + 1);
        }
        co_return;
    }
    co_await Wait(0.3f);
    if (self->bDisable) {
        co_return;
    }
    if (GameObject* count = self->Count.Get()) {
        count->SetActive(false);
    }
    if (RuningGameController* game = self->gameController.Get()) {
        game->StartGame();
    }
}

void RuningGamePanelController::OnDisable() {
    StopAllSequences();
    // Stopping the sequences does not stop a scale tween, so its callback tests this flag before
    // it starts another step.
    bDisable = true;
    if (Text* t = countText.Get()) {
        t->SetText("3");
    }
    if (GameObject* count = Count.Get()) {
        count->SetActive(false);
    }
}

// ---------------------------------------------------------------- background

void RepeatSprite::Bind(ClassBuilder& b) {
    b.Field("scrollSpeed", &RepeatSprite::scrollSpeed);
}

// Update calls this as well, and started_ makes sure the origin is taken once, before the first
// scroll. Taking it again later would record an already shifted position.
void RepeatSprite::Start() {
    if (!started_) {
        started_ = true;
        const Vector3 p = transform().position();
        startPos = {p.x, p.y};
    }
}

void RepeatSprite::OnEnable() {
    deltaTime = 0;
    bEnd = false;
}

void RepeatSprite::OnDisable() {
    deltaTime = 0;
}

void RepeatSprite::Update() {
    if (bEnd) {
        return;
    }
    Start();
    deltaTime += world().time().deltaTime;
    const float scrolled = deltaTime * scrollSpeed;
    // Brings the scroll into 0 to 120 for negative speeds too: at -2 a second, one second gives -2
    // - 120 * -1 = 118. The offset therefore starts near 120 and falls towards 0.
    float t = scrolled - kLength * std::floor(scrolled / kLength);
    t = std::fmin(std::fmax(t, 0.0f), kLength);
    // A long frame can carry the scroll past its end and wrap round: the run ends once the
    // background has moved its length, whatever the frame.
    const bool pastEnd = std::fabs(scrolled) >= kLength - 0.5f;
    if (pastEnd || std::nearbyint(t) == 0) {
        t = pastEnd ? 0 : t;
        world().log().Info("끝");
        if (PlayerController* pc = PlayerCtl()) {
            pc->SetRun(false);
        }
        bEnd = true;
    }
    // Set from the fixed origin and not added to the last position, so rounding errors do not
    // build up over frames.
    transform().SetPosition(Vector3{startPos.x + t, startPos.y, 0});
}

// ---------------------------------------------------------------- obstacle

void RungameTrigger::OnTriggerEnter2D(Collider2D& other) {
    if (other.CompareTag("player")) {
        world().log().Info("죽음");
    }
}

} // namespace vesk
