// The browser's key codes in the engine's terms.
#include <gtest/gtest.h>

#include "platform/web/WebKeys.h"

namespace {

using engine::KeyCode;
using platform::web::BrowserKeepsKey;
using platform::web::KeyFromDomCode;

TEST(WebKeysTest, LayoutIndependentCodesMapToTheEnginesKeys) {
    struct Case {
        const char* code;
        KeyCode key;
    };
    // Return is reached from two codes. The rejected ones sit just outside the accepted forms: F0
    // and F13 on either side of F1 to F12, a lower-case letter, and one letter too many.
    const Case cases[] = {
        {"KeyA", KeyCode::A},          {"KeyP", KeyCode::P},           {"KeyZ", KeyCode::Z},           {"Digit0", KeyCode::Alpha0},
        {"Digit9", KeyCode::Alpha9},   {"F1", KeyCode::F1},            {"F12", KeyCode::F12},
        {"Escape", KeyCode::Escape},   {"Enter", KeyCode::Return},     {"NumpadEnter", KeyCode::Return},
        {"ArrowLeft", KeyCode::LeftArrow}, {"AltRight", KeyCode::RightAlt}, {"Space", KeyCode::Space},
        // Not ours: nothing.
        {"F13", KeyCode::None},        {"F0", KeyCode::None},          {"Keya", KeyCode::None},
        {"KeyAB", KeyCode::None},      {"Numpad1", KeyCode::None},     {"", KeyCode::None},
    };
    // The quotes keep the empty code visible in a failure message.
    for (const Case& c : cases) EXPECT_EQ(KeyFromDomCode(c.code), c.key) << "'" << c.code << "'";
}

// The question is asked of the engine's key, not the browser's code, so a code goes through
// KeyFromDomCode first. Escape and Space stand for keys the browser does not keep.
TEST(WebKeysTest, ReloadDeveloperToolsAndFocusStayTheBrowsers) {
    EXPECT_TRUE(BrowserKeepsKey(KeyCode::F5));
    EXPECT_TRUE(BrowserKeepsKey(KeyCode::F12));
    EXPECT_TRUE(BrowserKeepsKey(KeyCode::Tab));
    EXPECT_FALSE(BrowserKeepsKey(KeyCode::Escape));
    EXPECT_FALSE(BrowserKeepsKey(KeyCode::Space));
}

}  // namespace
