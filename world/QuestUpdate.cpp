/*
 * Fills a banner with the title and icon of a quest step and sends it off after a delay. Content
 * calls SetQuest with a number, which is checked and passed to the typed overload; that one sets
 * the parts and restarts the leaving timer.
 */
#include "world/QuestUpdate.h"

#include "platform/engine/ClassBuilder.h"
#include "platform/render/Animator.h"
#include "platform/ui/Graphic.h"
#include "presentation/UIManager.h"
#include "presentation/languageController.h"

#include <optional>

namespace vesk {

VESK_DEFINE_COMPONENT(QuestUpdate, "QuestUpdate")

namespace {
using Checker = QuestCheckerController::CheckerType;
using Name = languageController::ObjectName;

// The banner's title for each escape step it announces.
std::optional<Name> TitleOf(Checker type) {
    switch (type) {
    case Checker::AnchorConversation:
        return Name::AnchorConversation;
    case Checker::EmergencyQuest:
        return Name::EmergencyQuest;
    case Checker::EscapeSub1:
        return Name::EscapeSub1;
    case Checker::EscapeSub2:
        return Name::EscapeSub2;
    case Checker::EscapeSub3:
        return Name::EscapeSub3;
    // A step without a title leaves the banner's previous text in place, while its icon and timer
    // are still renewed.
    default:
        return std::nullopt;
    }
}
} // namespace

void QuestUpdate::Bind(ClassBuilder& b) {
    b.Field("Icon", &QuestUpdate::Icon);
    b.Field("Title", &QuestUpdate::Title);
    // The cast picks the int overload; the bare name would be ambiguous between the two.
    b.Method("SetQuest", static_cast<void (QuestUpdate::*)(int)>(&QuestUpdate::SetQuest));
}

void QuestUpdate::SetQuest(int checkerType) {
    // Checked before the cast, so a negative number or one equal to the count changes nothing and
    // leaves a running timer alone.
    if (checkerType < 0 || checkerType >= static_cast<int>(EnumCount<Checker>())) {
        return;
    }
    SetQuest(static_cast<Checker>(checkerType));
}

void QuestUpdate::SetQuest(QuestCheckerController::CheckerType checkerType) {
    if (std::optional<Name> title = TitleOf(checkerType)) {
        Text* text = Title.Get();
        languageController* lc = languageController::Instance();
        if (text && lc) {
            text->text = lc->GetItme(*title);
        }
    }
    if (Image* icon = Icon.Get()) {
        UIManager* ui = UIManager::Instance();
        icon->sprite = ui ? ui->GetQuestSprite(checkerType) : std::string();
    }
    // A banner raised while one shows gets its own full 3 s.
    StopSequence(leave_);
    // The handle is kept so the next call can stop this timer. A second banner at 2 s leaves at 5
    // s, not at 3 s.
    leave_ = StartSequence(LeaveRoutine(this));
}

Sequence QuestUpdate::LeaveRoutine(QuestUpdate* self) {
    co_await Wait(kShowSeconds);
    if (Animator* animator = self->GetComponent<Animator>()) {
        animator->Play("QuestUpdateBack");
    }
}

} // namespace vesk
