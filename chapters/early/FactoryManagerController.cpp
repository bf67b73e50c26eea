/*
 * Makes a character follow the player and ties the ends of his talks to quest progress.
 * SetGoAnchor arms isGotoAncho, EndConversation turns that into isStartMove, and Update then moves
 * him every frame until he touches the end-tagged trigger or SetPosition places him. The two quest
 * starters do not touch the walk.
 */
#include "chapters/early/FactoryManagerController.h"

#include "chapters/early/StoryCharacter.h"
#include "core/TestCodeManager.h"
#include "platform/engine/ClassBuilder.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/physics/Collider2D.h"
#include "platform/render/Animator.h"
#include "presentation/UIManager.h"
#include "world/PlayerController.h"
#include "world/QuestCheckerController.h"

#include <cmath>

namespace vesk {

VESK_DEFINE_COMPONENT(FactoryManagerController, "FactoryManagerController")

namespace {

constexpr std::string_view kEndTag = "FactoryManagerEndPos";

} // namespace

void FactoryManagerController::Bind(ClassBuilder& b) {
    b.Field("InitPos", &FactoryManagerController::InitPos);
    b.Field("AnchorPos", &FactoryManagerController::AnchorPos);
    b.Field("isStartMove", &FactoryManagerController::isStartMove);
    b.Field("speed", &FactoryManagerController::speed);
    b.Field("FactoryQuestManager", &FactoryManagerController::FactoryQuestManager);
    b.Field("FactoryEventPlayerPos", &FactoryManagerController::FactoryEventPlayerPos);
    b.Field("Margin", &FactoryManagerController::Margin);
    b.Method("SetPosition", &FactoryManagerController::SetPosition);
    b.Method("StartFactoryQuest", &FactoryManagerController::StartFactoryQuest);
    b.Method("SetGoAnchor", &FactoryManagerController::SetGoAnchor);
    b.Method("EndConversation", &FactoryManagerController::EndConversation);
    b.Method("DctorQuestStart", &FactoryManagerController::DctorQuestStart);
}

void FactoryManagerController::Awake() {
    animator = gameObject().GetComponent<Animator>();
}

void FactoryManagerController::Update() {
    if (!isStartMove) {
        return;
    }
    GameManager* gm = story::GM();
    PlayerController* player = story::Player();
    if (!gm || !player) {
        return;
    }
    if (gm->isJoyStick) {
        // He goes at half the player's pace: NowSpeed 4 with MovePower 1 gives 2. The field is
        // rewritten on each following frame, so a bound speed does not last.
        speed = player->NowSpeed * 0.5f * player->MovePower;
        // A standing player gives 0; the small fallback lets him go on closing the gap slowly
        // until he is within Margin.
        if (!(speed > 0)) {
            speed = kStandingSpeed;
        }
    } else {
        speed = 1;
    }
    Animator* anim = animator.Get();
    // World positions: he is kept under his room while the player walks between rooms.
    const Vector3 target = player->transform().position();
    Vector3 at = transform().position();
    // Works on the local position, so SetPosition must come after it. With the player at x 10 and
    // him at x 4 the gap is 6, more than 5, and he lands at x 8 on the player's height.
    auto jumpWhenFar = [&] {
        if (std::abs(at.x - target.x) > kJumpDistance || std::abs(at.y - target.y) > kJumpDistance) {
            at = Vector3{target.x - kJumpBehind, target.y, 0};
        }
    };
    if (std::abs(at.x - target.x) <= Margin) {
        if (anim) {
            anim->SetFloat("speed", 0);
            anim->SetBool("isRun", false);
        }
        // Near enough in x he stands still but still takes the player's height, so a change of
        // floor does not leave him behind.
        at = Vector3{at.x, target.y, 0};
        jumpWhenFar();
        transform().SetPosition(at);
        return;
    }
    if (anim) {
        anim->SetFloat("speed", 1);
        anim->SetBool("isRun", player->GetRun());
    }
    const float dx = target.x - at.x;
    const float dy = target.y - at.y;
    const float distance = std::sqrt(dx * dx + dy * dy);
    const float step = speed * world().time().deltaTime;
    // The first case stops him from overshooting and also keeps a zero distance out of the
    // division. Otherwise he moves along the direct line: dx 3, dy 4 and a step of 0.02 add 0.012
    // and 0.016.
    at = distance <= step ? Vector3{target.x, target.y, 0}
                          : Vector3{at.x + dx / distance * step, at.y + dy / distance * step, 0};
    // Taken before the jump, which would put him on the player's left and flip the sign. At x 12
    // with the player at 10 it is 2, so the x scale is 4; an exact 0 keeps the last facing.
    horizontal_index = at.x - target.x;
    jumpWhenFar();
    transform().SetPosition(at);
    if (horizontal_index != 0) {
        transform().localScale = Vector3{horizontal_index > 0 ? 4.f : -4.f, 4, 4};
    }
}

void FactoryManagerController::Stop(Collider2D& other) {
    if (!other.gameObject().CompareTag(kEndTag)) {
        return;
    }
    isStartMove = false;
    if (Animator* anim = animator.Get()) {
        anim->SetBool("isRun", false);
        anim->SetFloat("speed", 0);
    }
}

void FactoryManagerController::OnTriggerEnter2D(Collider2D& other) {
    Stop(other);
}

void FactoryManagerController::OnTriggerStay2D(Collider2D& other) {
    // Stay is handled as well as enter, so a walk that begins when he is already inside the end
    // trigger stops too.
    Stop(other);
}

void FactoryManagerController::SetPosition(bool isOn) {
    // The walk must end first, or the next Update would pull him away from the new place towards
    // the player.
    isStartMove = false;
    if (Transform* at = isOn ? InitPos.Get() : AnchorPos.Get()) {
        transform().SetPosition(at->position());
    }
}

void FactoryManagerController::StartFactoryQuest() {
    story::Show(FactoryQuestManager.Get(), true);
    if (UIManager* ui = story::Ui()) {
        ui->SetScenesChangeViewEnable(languageController::SceneTextType::factory, FactoryEventPlayerPos.Get(),
                                      4);
    }
    if (GameManager* gm = story::GM()) {
        gm->roomPosition = GameManager::RoomPosition::machineroom;
    }
}

void FactoryManagerController::EndConversation() {
    // Only a talk that called SetGoAnchor starts the walk; other talks end here without effect.
    if (!isGotoAncho) {
        return;
    }
    isStartMove = true;
    isGotoAncho = false;
    if (UIManager* ui = story::Ui()) {
        ui->SetquestUpdate(QuestCheckerController::CheckerType::AnchorConversation);
    }
    if (TestCodeManager* tcm = story::Tcm()) {
        tcm->EscapeQuest_EndFactoryManager(false);
    }
    story::Show(gameObject().FindChild("NPCController"), false);
}

void FactoryManagerController::DctorQuestStart() {
    GameManager* gm = story::GM();
    // The checkpoint must match exactly: the same talk at 39 or 41 reports nothing.
    if (!gm || gm->GameIndex != kDoctorQuestIndex) {
        return;
    }
    if (TestCodeManager* tcm = story::Tcm()) {
        tcm->FactoryManagerQuest_Complete(true);
    }
}

} // namespace vesk
