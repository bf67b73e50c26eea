/*
 * Keeps the text of an entry field, mirrors it into the text component and placeholder, and raises
 * events as it changes. EventSystem's selection drives the focus: OnSelect starts an edit and
 * OnDeselect ends it. While focused, Update feeds the typed characters to Type, which filters them
 * and passes each result through SetText.
 */
#include "platform/ui/InputField.h"

#include "platform/device/Utf.h"
#include "platform/engine/ClassBuilder.h"
#include "platform/engine/World.h"
#include "platform/input/Input.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Graphic.h"

namespace vesk {

VESK_DEFINE_COMPONENT(InputField, "InputField")

void InputField::Bind(ClassBuilder& b) {
    b.Field("text", &InputField::text);
    b.Field("characterLimit", &InputField::characterLimit);
    b.Field("contentType", &InputField::contentType);
    b.Field("textComponent", &InputField::textComponent);
    b.Field("placeholder", &InputField::placeholder);
    b.Method("SetText", &InputField::SetText);
    b.Method("ActivateInputField", &InputField::ActivateInputField);
    b.Method("DeactivateInputField", &InputField::DeactivateInputField);
}

void InputField::OnEnable() {
    Show();
}

void InputField::OnDisable() {
    // EventSystem does not send OnDeselect to a disabled component, so the edit is ended here
    // directly.
    if (focused_) {
        EndEdit();
    }
}

bool InputField::Accepts(char32_t c) const {
    if (c < 0x20) {
        return false;
    }
    if (contentType == InputContentType::IntegerNumber) {
        // The minus sign is taken only as the first character: "-5" can be typed, but "5-" stays
        // "5".
        return (c >= '0' && c <= '9') || (c == '-' && text.empty());
    }
    return true;
}

void InputField::Show() {
    if (Text* t = textComponent.Get()) {
        if (contentType == InputContentType::Password) {
            // One star per code point, not per byte, so the mask does not show extra stars for
            // accented letters.
            t->text.assign(Utf8CodePointCount(text), '*');
        } else {
            t->text = text;
        }
    }
    if (Graphic* p = placeholder.Get()) {
        p->SetEnabled(text.empty());
    }
}

void InputField::SetTextWithoutNotify(const std::string& value) {
    text = value;
    Show();
}

// An unchanged value raises no event. The character limit and content type are not applied here;
// only Type enforces them.
void InputField::SetText(const std::string& value) {
    if (value == text) {
        return;
    }
    SetTextWithoutNotify(value);
    onValueChanged.RaiseWith([&](auto&& call) { world().Guard(this, "onValueChanged", call); }, text);
}

void InputField::Type(std::string_view typed) {
    size_t pos = 0;
    while (pos < typed.size()) {
        char32_t c = DecodeUtf8(typed, pos);
        // A line break submits, and whatever follows it in the same string is dropped.
        if (c == '\n' || c == '\r') {
            DeactivateInputField();
            return;
        }
        // Starts from the current text for each character, since an onValueChanged listener may
        // have replaced it after the previous one.
        std::string next = text;
        if (c == '\b') {
            if (next.empty()) {
                continue;
            }
            size_t cut = next.size() - 1;
            // Steps back over UTF-8 continuation bytes so a whole character goes. In "né" (3
            // bytes) cut moves from 2 to 1, leaving "n".
            while (cut > 0 && (static_cast<unsigned char>(next[cut]) & 0xC0) == 0x80) {
                cut--;
            }
            next.erase(cut);
        } else {
            if (!Accepts(c)) {
                continue;
            }
            // Checked before appending: with a limit of 3, a fourth character is skipped. The loop
            // goes on, so a later backspace or line break still works.
            if (characterLimit > 0 && Utf8CodePointCount(next) >= static_cast<size_t>(characterLimit)) {
                continue;
            }
            AppendUtf8(next, c);
        }
        SetText(next);
    }
}

void InputField::ActivateInputField() {
    if (!IsActiveAndEnabled() || !IsInteractable()) {
        return;
    }
    // Set here as well as in OnSelect, because SetSelected does nothing when the object is already
    // selected.
    focused_ = true;
    EventSystem& events = world().Context<EventSystem>();
    if (events.Selected() != &gameObject()) {
        events.SetSelected(&gameObject());
    }
}

void InputField::DeactivateInputField() {
    if (!focused_) {
        return;
    }
    EventSystem& events = world().Context<EventSystem>();
    if (events.Selected() == &gameObject()) {
        events.SetSelected(nullptr); // ends the edit through OnDeselect
    } else {
        EndEdit();
    }
}

void InputField::EndEdit() {
    if (!focused_) {
        return;
    }
    // Cleared before the event, so a listener that deactivates the field again does not raise
    // onEndEdit twice.
    focused_ = false;
    onEndEdit.RaiseWith([&](auto&& call) { world().Guard(this, "onEndEdit", call); }, text);
}

void InputField::OnPointerClick(PointerEventData&) {
    ActivateInputField();
}

void InputField::OnSelect() {
    // A field that is not interactable can be selected without taking focus, and so ignores
    // typing.
    if (IsInteractable()) {
        focused_ = true;
    }
}

void InputField::OnDeselect() {
    EndEdit();
}

void InputField::Update() {
    // Type itself does not look at the focus, so this check is what keeps device text out of other
    // fields.
    if (!focused_) {
        return;
    }
    const std::string& typed = world().Context<Input>().InputString();
    if (!typed.empty()) {
        std::string copy = typed; // typing may end the edit and change the field
        Type(copy);
    }
}

} // namespace vesk
