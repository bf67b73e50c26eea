/*
 * Shows a list of chapter entries one after another and restarts the game from the one picked.
 * OnEnable hides the entries and starts RevealRoutine, which starts HeadingFadeRoutine alongside
 * itself. SetNewStory stores the pick in SelectIndex and opens the confirm panel, and NewGameStart
 * acts on that stored value, so the pick has to come first. The progress reset itself belongs to
 * GameManager::RestartChapter.
 */
#include "core/NewStoryPanel.h"

#include "core/GameManager.h"
#include "core/TestCodeManager.h"
#include "platform/engine/ClassBuilder.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/engine/World.h"
#include "platform/ui/Graphic.h"
#include "presentation/UIManager.h"
#include "presentation/languageController.h"

#include <string>

namespace vesk {

VESK_DEFINE_COMPONENT(NewStoryPanel, "NewStoryPanel")

namespace {
constexpr double kFirstEntryDelay = 1.0;
constexpr double kEntryInterval = 0.3;
constexpr double kHeadingStepTime = 0.01;
constexpr float kHeadingStep = 0.01f;
// The heading starts fading in once this many entries are out.
constexpr size_t kEntriesBeforeHeading = 3;
} // namespace

void NewStoryPanel::Bind(ClassBuilder& b) {
    b.Field("NewStoryText", &NewStoryPanel::NewStoryText);
    b.Field("NewStoryPart", &NewStoryPanel::NewStoryPart);
    b.Field("NewStoryConfrimPanel", &NewStoryPanel::NewStoryConfrimPanel);
    b.Field("NewStory_PanelText", &NewStoryPanel::NewStory_PanelText);
    b.Field("isEnding", &NewStoryPanel::isEnding);
    b.Method("SetNewStory", &NewStoryPanel::SetNewStory);
    b.Method("NewGameStart", &NewStoryPanel::NewGameStart);
}

void NewStoryPanel::OnEnable() {
    UIManager* ui = UIManager::Instance();
    if (ui && ui->Block) {
        ui->Block->SetActive(true);
    }
    if (Text* heading = NewStoryText.Get()) {
        // Alpha 0 is also the starting point that HeadingFadeRoutine reads back.
        heading->color = Color{0, 0, 0, 0};
    }
    for (const Ref<GameObject>& entry : NewStoryPart) {
        if (GameObject* e = entry.Get()) {
            e->SetActive(false);
        }
    }
    // A panel shown again starts its reveal over.
    StopSequence(reveal_);
    // The fade is a sequence of its own, so stopping the reveal would not stop it; an old fade
    // would light the heading before its turn.
    StopSequence(headingFade_);
    reveal_ = StartSequence(RevealRoutine(this));
    transform().SetAsLastSibling();
    if (isEnding && ui) {
        ui->ShowReview();
    }
}

Sequence NewStoryPanel::RevealRoutine(NewStoryPanel* self) {
    co_await Wait(kFirstEntryDelay);
    for (size_t i = 0; i < self->NewStoryPart.size(); ++i) {
        // Entries appear at 1.0, 1.3, 1.6 and 1.9 seconds, and the heading begins together with
        // the fourth. With three entries or fewer this index is not reached and the heading stays
        // transparent.
        if (i == kEntriesBeforeHeading) {
            self->headingFade_ = self->StartSequence(HeadingFadeRoutine(self));
        }
        if (GameObject* entry = self->NewStoryPart[i].Get()) {
            entry->SetActive(true);
            // The journey-map node reveal, without the cleared star.
            self->world().SendMessage(*entry, "SetView", ArgValue{false});
        }
        co_await Wait(kEntryInterval);
    }
}

Sequence NewStoryPanel::HeadingFadeRoutine(NewStoryPanel* self) {
    Text* heading = self->NewStoryText.Get();
    if (!heading) {
        co_return;
    }
    Color color = heading->color;
    const float start = color.a;
    // Counted in steps so that float drift cannot add or drop one.
    for (int step = 1;; ++step) {
        // From a start of 0, step 50 gives 0.5. The loop ends at the first step that reaches
        // kHeadingAlpha.
        color.a = start + static_cast<float>(step) * kHeadingStep;
        // Fetched again on each step, since the text may be gone after the wait.
        heading = self->NewStoryText.Get();
        if (!heading) {
            co_return;
        }
        heading->color = color;
        if (color.a >= kHeadingAlpha) {
            co_return;
        }
        co_await Wait(kHeadingStepTime);
    }
}

void NewStoryPanel::SetNewStory(int index) {
    if (Text* title = NewStory_PanelText.Get()) {
        if (languageController* lc = languageController::Instance()) {
            title->SetText(lc->GetNewPostionText(index));
        }
    }
    if (GameObject* confirm = NewStoryConfrimPanel.Get()) {
        confirm->SetActive(true);
    }
    // Stored even when the title or confirm panel is missing; NewGameStart does the range check.
    SelectIndex = index;
}

void NewStoryPanel::NewGameStart() {
    GameManager* gm = GameManager::Instance();
    if (!gm || !GameManager::IsRestartEntry(SelectIndex)) {
        world().log().Warning("Chapter restart refused for entry " + std::to_string(SelectIndex));
        return;
    }
    // The reset comes before the scene load, so the scene comes up on the restarted progress.
    gm->RestartChapter(SelectIndex);
    gameObject().SetActive(false);
    if (TestCodeManager* tcm = TestCodeManager::Instance()) {
        tcm->LoadNewScene(true);
    } else {
        world().LoadScene("Vesk");
    }
}

} // namespace vesk
