#pragma once

#include "platform/engine/Binding.h"
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/ui/RectTransform.h"

#include <string>

namespace vesk {

class Canvas;

// Something a canvas draws. With raycastTarget on, it takes the taps that land on its rectangle,
// whatever its colour or alpha: a transparent full-screen image still swallows taps.
class Graphic : public Component {
    VESK_COMPONENT(Graphic, Component)
public:
    static void Bind(ClassBuilder& b);

    Color color = Color::white();
    bool raycastTarget = true;

    RectTransform& rectTransform();
    Canvas* canvas() const;
    // The colour's alpha times the alpha of every canvas group above; 0 when not drawn.
    float VisibleAlpha() const;
    void SetAlpha(float alpha) { color.a = alpha; }
    void SetRaycastTarget(bool on) { raycastTarget = on; }

    void Awake() override;
};

enum class ImageType { Simple, Sliced, Tiled, Filled };
enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };

class Image : public Graphic {
    VESK_COMPONENT(Image, Graphic)
public:
    static void Bind(ClassBuilder& b);

    std::string sprite; // by name; empty draws a plain rectangle
    ImageType type = ImageType::Simple;
    FillMethod fillMethod = FillMethod::Radial360;
    float fillAmount = 1;
    bool preserveAspect = false;

    void SetSprite(const std::string& name) { sprite = name; }
    void SetFillAmount(float amount) { fillAmount = Mathf::Clamp01(amount); }
};

class RawImage : public Graphic {
    VESK_COMPONENT(RawImage, Graphic)
public:
    static void Bind(ClassBuilder& b);

    std::string texture; // by name
};

class Text : public Graphic {
    VESK_COMPONENT(Text, Graphic)
public:
    static void Bind(ClassBuilder& b);

    std::string text;
    std::string font;
    int fontSize = 14;
    TextAnchor alignment = TextAnchor::UpperLeft;
    // Best fit shrinks or grows the font between the two sizes to fill the rectangle; headless,
    // only the bounds are kept.
    bool resizeTextForBestFit = false;
    int resizeTextMinSize = 10;
    int resizeTextMaxSize = 40;

    void SetText(const std::string& value) { text = value; }
};

} // namespace vesk

VESK_ENUM_NAMES(vesk::ImageType, "Simple", "Sliced", "Tiled", "Filled");
VESK_ENUM_NAMES(vesk::FillMethod, "Horizontal", "Vertical", "Radial90", "Radial180", "Radial360");
