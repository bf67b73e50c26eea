#pragma once

#include "platform/engine/Component.h"

#include <string>

namespace vesk {

class GameManager;
class Image;
class Text;

// The album: the eight memory cards, the seven endings' cards and pictures and the special
// ending's pair. Collected entries show their art and open large with their caption; the rest
// stay blank and do not react. Every opening reads the saved record afresh.
class MemoryCardListPanelController : public Component {
    VESK_COMPONENT(MemoryCardListPanelController, Component)
public:
    static void Bind(ClassBuilder& b);
    static constexpr int kSlots = 8;
    static constexpr int kSpecialSlot = 7; // 0-based: the eighth ending pair

    Ref<GameObject> EventObject;
    Ref<GameObject> ViewObject;
    Ref<Image> Card;
    Ref<Text> CardText;
    Ref<Text> EndingText;
    std::string DefaultMemoryCard, DefaultEndingCard;
    std::string MemorySpriteCard1, MemorySpriteCard2, MemorySpriteCard3, MemorySpriteCard4, MemorySpriteCard5,
        MemorySpriteCard6, MemorySpriteCard7, MemorySpriteCard8;
    std::string EndingSpriteCard1, EndingSpriteCard2, EndingSpriteCard3, EndingSpriteCard4, EndingSpriteCard5,
        EndingSpriteCard6, EndingSpriteCard7, EndingSpriteCard8;
    std::string Ending_ImageSpriteCard1, Ending_ImageSpriteCard2, Ending_ImageSpriteCard3,
        Ending_ImageSpriteCard4, Ending_ImageSpriteCard5, Ending_ImageSpriteCard6, Ending_ImageSpriteCard7,
        Ending_ImageSpriteCard8;
    Ref<Image> MemroyCard1, MemroyCard2, MemroyCard3, MemroyCard4, MemroyCard5, MemroyCard6, MemroyCard7,
        MemroyCard8;
    Ref<Image> EndingCard1, EndingCard2, EndingCard3, EndingCard4, EndingCard5, EndingCard6, EndingCard7,
        EndingCard8;
    Ref<Image> Ending_ImageCard1, Ending_ImageCard2, Ending_ImageCard3, Ending_ImageCard4, Ending_ImageCard5,
        Ending_ImageCard6, Ending_ImageCard7, Ending_ImageCard8;

    void OnEnable() override;
    void OnDisable() override;
    void ClickMemroyCard(int index);
    void ClickEndingCard(int index);
    void ClickEndingCard_Image(int index);

    // One slot as the album fills it: the art it shows, whether it reacts, whether its "Show"
    // marker is up.
    struct SlotState {
        std::string sprite;
        bool enabled = false;
        bool marker = false;
        bool operator==(const SlotState&) const = default;
    };
    enum class Row { Memory, EndingCard, EndingImage };
    // What slot `slot` (0..7) of `row` shows for this record.
    SlotState Fill(const GameManager& gm, Row row, int slot) const;
    // The localization term of ending picture `index` (0..6).
    static const char* PictureTerm(int index);

private:
    void SetData();
    void StartView();
    void EndView(bool memory);
    void FlyFrom(Image* slot, const std::string& sprite);
    Image* SlotImage(Row row, int slot) const;
    const std::string& SlotSprite(Row row, int slot) const;
};

} // namespace vesk
