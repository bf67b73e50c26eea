#pragma once

#include "platform/engine/Event.h"
#include "platform/ui/Selectable.h"

#include <string>
#include <string_view>

namespace vesk {

class Text;

enum class InputContentType { Standard, IntegerNumber, Password };

// A one-line text entry. A tap selects it and it takes the text typed on the device (Input's
// typed characters) until a submit ("\n"), a tap elsewhere or a deselect ends the edit. The limit
// counts code points.
class InputField : public Selectable, public IPointerClickHandler, public ISelectHandler {
    VESK_COMPONENT(InputField, Selectable)
public:
    static void Bind(ClassBuilder& b);

    std::string text;
    int characterLimit = 0; // 0: no limit
    InputContentType contentType = InputContentType::Standard;
    Ref<Text> textComponent;
    Ref<Graphic> placeholder;
    Event<const std::string&> onValueChanged;
    Event<const std::string&> onEndEdit;

    bool IsFocused() const { return focused_; }
    void SetText(const std::string& value);
    void SetTextWithoutNotify(const std::string& value);
    void ActivateInputField();
    void DeactivateInputField();
    // Keyboard text as the device delivers it: "\b" deletes the last character, "\n" or "\r"
    // submits.
    void Type(std::string_view typed);

    void OnPointerClick(PointerEventData& data) override;
    void OnSelect() override;
    void OnDeselect() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    bool Accepts(char32_t c) const;
    void Show();
    void EndEdit();

    bool focused_ = false;
};

} // namespace vesk

VESK_ENUM_NAMES(vesk::InputContentType, "Standard", "IntegerNumber", "Password");
