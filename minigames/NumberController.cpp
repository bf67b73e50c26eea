/*
 * Reads the tile under each of four corner sensors every physics step, tints it, compares its
 * label with that corner's target, and raises an event when the combined result changes.
 * MoveObject finds its tiles through the same sensors, so a block keeps no list of tiles. The game
 * controller's bMove is shared between blocks as a lock: a turn sets it, and either the last tween
 * or the controller's event handler clears it.
 */
#include "minigames/NumberController.h"

#include "minigames/NumberRouletteGameController.h"
#include "platform/engine/ClassBuilder.h"
#include "platform/engine/GameObject.h"
#include "platform/physics/Sensor2D.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Graphic.h"

#include <string>

namespace vesk {

VESK_DEFINE_COMPONENT(NumberController, "NumberController")

namespace {
constexpr Color kMatch{1, 0, 0, 1};
constexpr Color kNoMatch{1, 1, 1, 1};

// A missing sensor and a sensor that sees nothing both give null; when several objects overlap,
// the first detected one counts.
GameObject* FirstTile(const Ref<Sensor2D>& sensor) {
    Sensor2D* s = sensor.Get();
    if (!s) {
        return nullptr;
    }
    const std::vector<GameObject*> seen = s->DetectedObjects();
    return seen.empty() ? nullptr : seen.front();
}

// Colours the tile and tells whether it shows `target`.
bool Shows(GameObject& tile, int target) {
    GameObject* label = tile.FindChild("text_Number");
    Text* text = label ? label->GetComponent<Text>() : nullptr;
    const bool match = text && text->text == std::to_string(target);
    if (Image* image = tile.GetComponent<Image>()) {
        image->color = match ? kMatch : kNoMatch;
    }
    return match;
}
} // namespace

void NumberController::Bind(ClassBuilder& b) {
    b.Field("gameController", &NumberController::gameController);
    b.Field("Point_LeftTop", &NumberController::Point_LeftTop);
    b.Field("Point_LeftBottom", &NumberController::Point_LeftBottom);
    b.Field("Point_RightTop", &NumberController::Point_RightTop);
    b.Field("Point_RightBottom", &NumberController::Point_RightBottom);
    b.Field("CompleteNumber_leftTop", &NumberController::CompleteNumber_leftTop);
    b.Field("CompleteNumber_RightTop", &NumberController::CompleteNumber_RightTop);
    b.Field("CompleteNumber_LeftBottom", &NumberController::CompleteNumber_LeftBottom);
    b.Field("CompleteNumber_RightBottom", &NumberController::CompleteNumber_RightBottom);
    b.Method("MoveObject", &NumberController::MoveObject);
}

// The array is filled before it is checked, so after a false result it may still hold nulls.
bool NumberController::Corners(std::array<GameObject*, 4>& out) const {
    out = {FirstTile(Point_LeftTop), FirstTile(Point_RightTop), FirstTile(Point_RightBottom),
           FirstTile(Point_LeftBottom)};
    for (GameObject* tile : out) {
        if (!tile) {
            return false;
        }
    }
    return true;
}

bool NumberController::Turning() const {
    for (const Tween& move : moves_) {
        if (move.IsActive()) {
            return true;
        }
    }
    return false;
}

void NumberController::StopTurn() {
    for (Tween& move : moves_) {
        move.Kill();
    }
}

void NumberController::OnDisable() {
    StopTurn();
}

void NumberController::MoveObject() {
    NumberRouletteGameController* game = gameController.Get();
    std::array<GameObject*, 4> tiles{};
    if (!Corners(tiles) || (game && (game->bMove || game->Solved()))) {
        return;
    }
    if (game) {
        game->bMove = true;
    }
    // All four places are copied before any tween starts, because each tile's goal is another
    // tile's present place.
    std::array<Vector3, 4> spots{};
    for (size_t i = 0; i < tiles.size(); ++i) {
        spots[i] = tiles[i]->transform().localPosition;
    }
    Ref<NumberController> self = this;
    for (size_t i = 0; i < tiles.size(); ++i) {
        // Tile i goes to place i + 1, modulo 4: left-top (0) moves to right-top (1), and
        // left-bottom (3) wraps round to left-top (0).
        moves_[i] = tween::LocalMove(tiles[i]->transform(), spots[(i + 1) % spots.size()], kTurnTime)
                        .SetEase(Ease::Linear);
    }
    // The four tweens have equal length, so the end of the last one stands for the whole turn.
    moves_.back().OnComplete([self] {
        NumberController* block = self.Get();
        if (NumberRouletteGameController* g = block ? block->gameController.Get() : nullptr) {
            g->bMove = false;
        }
    });
}

void NumberController::FixedUpdate() {
    std::array<GameObject*, 4> tiles{};
    // With a corner empty, colours and bComplete keep their last values.
    if (!Corners(tiles)) {
        return;
    }
    const std::array<int, 4> targets{CompleteNumber_leftTop, CompleteNumber_RightTop,
                                     CompleteNumber_RightBottom, CompleteNumber_LeftBottom};
    bool all = true;
    for (size_t i = 0; i < tiles.size(); ++i) {
        // Shows stands left of && so that it runs, and colours, every tile even after a mismatch.
        all = Shows(*tiles[i], targets[i]) && all;
    }
    if (all != bComplete) {
        // Stored before the event is raised, because the listener reads bComplete.
        bComplete = all;
        OnNumberCompleteEventHandler.Raise();
    }
}

} // namespace vesk
