/*
 * Pins how Color parses HTML hex text, writes it back and does arithmetic per channel. Hex pairs
 * map to channels as n / 255, so 80 is expected as 128 / 255.0f and not as 0.5, and six digits
 * leave alpha at 1.
 */
#include "engine/math/Color.h"

#include <gtest/gtest.h>

#include <string>

namespace engine {
namespace {

TEST(ColorTest, TryParseHtmlAcceptsSixAndEightDigits) {
    Color c;
    ASSERT_TRUE(Color::TryParseHtml("#FF8000", c));
    EXPECT_EQ(c, Color(1, 128 / 255.0f, 0, 1));
    ASSERT_TRUE(Color::TryParseHtml("#ff800040", c));
    EXPECT_EQ(c, Color(1, 128 / 255.0f, 0, 64 / 255.0f));
    ASSERT_TRUE(Color::TryParseHtml("#00000000", c));
    EXPECT_EQ(c, Color::clear());
}

TEST(ColorTest, TryParseHtmlRejectsMalformedInputAndKeepsOutput) {
    const char* bad[] = {"", "#", "FF8000", "#FF800", "#FF80000", "#FF8000001", "#GG0000", "#FF 000", "#FF8000 ", "red"};
    for (const char* text : bad) {
        // The output starts as magenta, which none of the texts spells, so a failed parse that
        // wrote any channel would show.
        Color c = Color::magenta();
        EXPECT_FALSE(Color::TryParseHtml(text, c)) << '"' << text << '"';
        EXPECT_EQ(c, Color::magenta()) << '"' << text << '"';
    }
}

TEST(ColorTest, ToHtmlRoundsClampsAndRoundTrips) {
    EXPECT_EQ(Color::white().ToHtml(), "FFFFFF");
    // Channels are clamped to 0..1 before scaling: 2 becomes FF and -1 becomes 00.
    EXPECT_EQ(Color(2, -1, 0).ToHtml(), "FF0000");
    EXPECT_EQ(Color(0.2f, 0.4f, 0.6f, 0.5f).ToHtml(), "336699");
    EXPECT_EQ(Color(0.2f, 0.4f, 0.6f, 0.5f).ToHtmlRGBA(), "33669980");  // 127.5 -> 128 (even)
    for (const char* html : {"#0A1B2C", "#FEDCBA", "#7F8081"}) {
        Color c;
        ASSERT_TRUE(Color::TryParseHtml(html, c));
        // ToHtml leaves out the "#" that the parser demands, so it is put back before comparing.
        EXPECT_EQ("#" + c.ToHtml(), html);
    }
}

TEST(ColorTest, Arithmetic) {
    EXPECT_EQ(Color::Lerp(Color::black(), Color::white(), 2.0f), Color::white());
    EXPECT_EQ(Color::LerpUnclamped(Color(0, 0, 0, 0), Color(1, 1, 1, 1), 0.5f), Color(0.5f, 0.5f, 0.5f, 0.5f));
    EXPECT_EQ(Color(1, 0.5f, 0.25f, 1) * 2.0f, Color(2, 1, 0.5f, 2));
    EXPECT_EQ(Color(1, 0.5f, 0.25f, 1) * Color(0.5f, 0.5f, 1, 0), Color(0.5f, 0.25f, 0.25f, 0));
    // Alpha takes part in the sum: 1 + 1 - 1 leaves 1.
    EXPECT_EQ(Color::red() + Color::green() - Color(0, 0, 0, 1), Color(1, 1, 0, 1));
    EXPECT_EQ(Color(0.1f, 0.2f, 0.3f).a, 1.0f);
}

}  // namespace
}  // namespace engine
