/*
 * Fills the settings menu from GameManager's data each time it is enabled and writes the sound
 * switches back. OnEnable pauses the rain and refreshes the labels, language marks, version and
 * journey button, so changes made while the menu was closed show at the next opening. TrunFX and
 * TrunBGM flip a flag in the data, then ApplySound calls the sound manager and redraws the labels.
 * Without a GameManager the switches do nothing and those labels and marks keep their authored
 * look.
 */
#include "presentation/MenuController.h"

#include "core/GameManager.h"
#include "platform/engine/ClassBuilder.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Selectable.h"
#include "presentation/EffectChecker.h"
#include "presentation/SoundsManager.h"
#include "publisher/framework/FrameworkContext.h"

#include <algorithm>

namespace vesk {

VESK_DEFINE_COMPONENT(MenuController, "MenuController")

namespace {
constexpr Color kChosen{0, 0, 0, 1};
constexpr Color kNotChosen{0.5f, 0.5f, 0.5f, 1};
} // namespace

void MenuController::Bind(ClassBuilder& b) {
    using M = MenuController;
    // The quoted names are the link to the content, so they have to stay as spelled there, TrunFX
    // included, even if a C++ member is renamed.
    b.Field("Journey", &M::Journey);
    b.Field("VersionText", &M::VersionText);
    b.Field("FXText", &M::FXText);
    b.Field("BGMText", &M::BGMText);
    b.Field("Ko", &M::Ko);
    b.Field("En", &M::En);
    b.Field("Ja", &M::Ja);
    b.Field("es", &M::es);
    b.Field("it", &M::it);
    b.Field("tw", &M::tw);
    b.Field("cn", &M::cn);
    b.Field("setRain", &M::setRain);
    b.Field("Bottom", &M::Bottom);
    b.Field("InfoPanel", &M::InfoPanel);
    b.Field("onSprite", &M::onSprite);
    b.Field("offSprite", &M::offSprite);
    b.Field("FxImage", &M::FxImage);
    b.Field("BGMImage", &M::BGMImage);
    b.Field("TwitterLink", &M::TwitterLink);
    b.Field("StudioLink", &M::StudioLink);
    b.Field("InstagramLink", &M::InstagramLink);
    b.Method("TrunFX", &M::TrunFX);
    b.Method("TrunBGM", &M::TrunBGM);
    b.Method("CheckTextSound", &M::CheckTextSound);
    b.Method("CheckLanguage", &M::CheckLanguage);
    b.Method("CheckJourney", &M::CheckJourney);
    b.Method("CheckEffect", &M::CheckEffect);
    b.Method("TwitterURL", &M::TwitterURL);
    b.Method("StudioURL", &M::StudioURL);
    b.Method("InstagramURL", &M::InstagramURL);
    b.Method("CheckSprite", &M::CheckSprite);
}

void MenuController::OnEnable() {
    CheckEffect(true);
    CheckTextSound();
    CheckLanguage();
    if (Text* version = VersionText.Get()) {
        version->SetText(FrameworkContext::Of(world()).device().AppVersion());
    }
    CheckJourney();
}

void MenuController::TrunFX() {
    if (GameManager* gm = GameManager::Instance()) {
        gm->data.FX = !gm->data.FX;
        // The flag must change first, because the labels that ApplySound redraws read the new
        // value.
        ApplySound();
    }
}

void MenuController::TrunBGM() {
    if (GameManager* gm = GameManager::Instance()) {
        gm->data.BGM = !gm->data.BGM;
        ApplySound();
    }
}

void MenuController::ApplySound() {
    // Mutes or unmutes the sources and saves every progress key.
    if (SoundsManager* sounds = SoundsManager::Instance()) {
        sounds->CheckSetting();
    }
    CheckTextSound();
}

void MenuController::CheckTextSound() {
    GameManager* gm = GameManager::Instance();
    if (!gm) {
        return;
    }
    if (Text* fx = FXText.Get()) {
        fx->SetText(gm->data.FX ? "on" : "off");
    }
    if (Text* bgm = BGMText.Get()) {
        bgm->SetText(gm->data.BGM ? "on" : "off");
    }
}

void MenuController::CheckLanguage() {
    GameManager* gm = GameManager::Instance();
    if (!gm) {
        return;
    }
    // The position in this array is the stored language number: 0 is Ko, 1 is En, 5 is tw and 6 is
    // cn. Reordering it would mark the wrong language; -1 or 7 falls outside and returns below.
    const Ref<Image>* marks[] = {&Ko, &En, &Ja, &es, &it, &tw, &cn};
    const int chosen = gm->data.language;
    // Before a language is chosen the marks stay as they are.
    if (chosen < 0 || chosen >= static_cast<int>(std::size(marks))) {
        return;
    }
    for (int i = 0; i < static_cast<int>(std::size(marks)); ++i) {
        if (Image* mark = marks[i]->Get()) {
            mark->color = i == chosen ? kChosen : kNotChosen;
        }
    }
}

void MenuController::CheckJourney() {
    GameManager* gm = GameManager::Instance();
    GameObject* background = Journey ? Journey->FindChild("Background") : nullptr;
    if (!gm || !background) {
        return;
    }
    // Any nonzero entry counts as a seen ending, so {0, 0, 2} opens the journey and an empty list
    // leaves it grey with its button disabled.
    const auto& endings = gm->data.EndingList;
    const bool seen = std::any_of(endings.begin(), endings.end(), [](int e) { return e != 0; });
    if (auto* image = background->GetComponent<Image>()) {
        image->color = seen ? kChosen : kNotChosen;
    }
    if (auto* button = background->GetComponent<Button>()) {
        button->SetEnabled(seen);
    }
}

void MenuController::CheckEffect(bool flag) {
    // OnEnable passes true; the method is also bound, so content can pass the flag itself.
    EffectChecker::PauseRain(flag, setRain);
}

void MenuController::TwitterURL() {
    Open(TwitterLink);
}

void MenuController::StudioURL() {
    Open(StudioLink);
}

void MenuController::InstagramURL() {
    Open(InstagramLink);
}

void MenuController::Open(const std::string& link) {
    FrameworkContext::Of(world()).device().OpenUrl(link);
}

} // namespace vesk
