#include "platform/l10n/Localization.h"
#include "platform/log/Log.h"
#include "platform/resources/Resources.h"

#include <gtest/gtest.h>

namespace vesk {
namespace {

// The package's own table: every language the game switches to by name, and the terms it asks for.
TEST(LocalizationData, EveryLanguageSwitchesAndHasTheGamesTerms) {
    Log log;
    Resources resources(VESK_DATA_DIR, log);
    Localization l10n(log);
    ASSERT_TRUE(l10n.LoadFrom(resources, "Localization"));
    for (const char* name : {"korean", "English", "Japanese", "Spanish", "Italian", "Chinese (Traditional)",
                             "Chinese (Simplified)"}) {
        ASSERT_TRUE(l10n.SetLanguage(name)) << name;
        for (const char* term : {"SleepingQeust", "SkyTown"}) {
            EXPECT_TRUE(l10n.TryTranslate(term)) << name << " " << term;
        }
    }
}

} // namespace
} // namespace vesk
