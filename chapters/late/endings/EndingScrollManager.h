#pragma once

#include "core/GameManager.h"
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Sequence.h"

#include <string_view>
#include <vector>

namespace vesk {

// The journey map: the chain of story stages revealed node after node, the stages of the run
// just finished and of the ending just reached marked as cleared. The ending panel's map first
// resets the run to the start of the story; the menu's copy (`isMenu`) only shows.
class EndingScrollManager : public Component {
    VESK_COMPONENT(EndingScrollManager, Component)
public:
    static void Bind(ClassBuilder& b);

    struct EndingTotal {
        bool isNow = false;
        int postiion = 0;
        EndingTotal(bool _isNow, int _pos) : isNow(_isNow), postiion(_pos) {}
        void ChangeNow(bool _now) { isNow = _now; }
    };

    float StartDelay = 1.5f;
    float Delay = 0.5f;
    std::vector<int> List_EscapeFail, List_EscapeSuccess, List_revolutionary_army_Kill,
        List_revolutionary_army, List_headmaster_kill, List_headmaster, List_hidden;
    bool isMenu = false;
    Ref<GameObject> content;
    std::vector<Ref<GameObject>> PartList;
    std::vector<EndingTotal> TotalEndingList;

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

    // `index` is a GameManager::EndingType; anything outside the seven endings is no ending.
    void CheckData(int index);
    void SetNoneData() { CheckData(static_cast<int>(GameManager::EndingType::non)); }

    // The node list of one ending, null outside 0..6.
    const std::vector<int>* EndingNodes(int ending) const;
    // The analytics event of one ending, empty outside 0..6.
    static std::string_view EventName(int ending);

    const std::vector<int>& NowPositions() const { return NowPosition; }

private:
    void setInit();
    void SetEndingData(const std::vector<int>& _list, bool isNow);
    void SetDefault();
    static Sequence EndringRoutine(EndingScrollManager* self);

    Vector2 initContentPos;
    bool started_ = false;
    std::vector<int> NowPosition;
    std::vector<int> DefalutPosition;
};

} // namespace vesk
