#include "platform/ui/UiClasses.h"
#include "UiFixture.h"

namespace vesk::testing {
namespace {

// Content may put any UI component on any object, set up or not: each must wake, take a tap and a
// drag, and be copied without failing.
TEST_F(UiTest, EveryRegisteredClassWorksOnABareObject) {
    ClassRegistry registry;
    RegisterUiClasses(registry);
    for (const char* name :
         {"Button", "Image", "Text", "CanvasGroup", "ScrollSnap", "Typewriter", "Joystick", "DragDropManager",
          "ScratchCard", "PageCurlBook", "UiAppearGroup", "InputField"}) {
        EXPECT_NE(registry.Find(name), nullptr) << name;
    }
    ASSERT_NE(registry.Find("Button")->FindField("onClick"), nullptr);
    EXPECT_EQ(registry.Find("Button")->FindField("onClick")->kind, FieldKind::Listeners);

    int made = 0;
    for (const ClassInfo* cls : registry.All()) {
        if (!cls->create) {
            continue;
        }
        SCOPED_TRACE(cls->name);
        GameObject* o = Box(&root(), cls->name, {960, 540}, {200, 200});
        o->AddComponent<Image>();
        ASSERT_NE(o->AddComponent(*cls), nullptr);
        w.Frames(1);
        events().Tap({960, 540});
        events().Drag({960, 540}, {1000, 600}, 3);
        w.Instantiate(*o, &root());
        w.Frames(1);
        w.Destroy(o);
        made++;
    }
    w.Frames(1);
    EXPECT_GT(made, 25);
}

} // namespace
} // namespace vesk::testing
