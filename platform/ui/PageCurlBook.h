#pragma once

#include "platform/engine/Binding.h"
#include "platform/engine/Event.h"
#include "platform/ui/PointerEvents.h"

#include <string>
#include <vector>

namespace vesk {

class Image;

enum class BookState { Idle, TurningForward, TurningBackward };

// A book shown two pages at a time: currentPage is the left page of the open spread (0, 2, 4, ...).
// A turn takes turnDuration seconds of scaled time; the spread changes, and onPageTurned fires
// with the new current page, when it ends. A turn asked for while one runs is ignored. A tap on
// the right half turns forward, on the left half back.
class PageCurlBook : public Component, public IPointerClickHandler {
    VESK_COMPONENT(PageCurlBook, Component)
public:
    static void Bind(ClassBuilder& b);

    std::vector<std::string> pages; // sprite names
    int currentPage = 0;
    float turnDuration = 0.5f;
    bool interactable = true;
    Ref<Image> leftPage;
    Ref<Image> rightPage;
    Event<int> onPageTurned;

    int PageCount() const { return static_cast<int>(pages.size()); }
    BookState State() const { return state_; }
    // 0 to 1 through the running turn.
    float TurnProgress() const;
    bool CanTurnNext() const { return currentPage + 2 < PageCount(); }
    bool CanTurnPrevious() const { return currentPage >= 2; }
    void TurnNext();
    void TurnPrevious();
    // Opens the spread holding `page` at once, without a turn or an event.
    void SetPage(int page);

    void OnPointerClick(PointerEventData& data) override;
    void OnEnable() override;
    void Start() override;
    void Update() override;

private:
    void Begin(BookState state);
    void Finish();
    void ShowSpread();

    BookState state_ = BookState::Idle;
    double elapsed_ = 0;
};

} // namespace vesk

VESK_ENUM_NAMES(vesk::BookState, "Idle", "TurningForward", "TurningBackward");
