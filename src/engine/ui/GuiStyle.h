#pragma once
// GuiStyle: how an on-screen label is drawn: font size in pixels, weight and colour.
// Widths are measured with the interface font's average advance, so layout code can
// place a label before the window has a font; the window draws with the real glyphs.
#include <string_view>

#include "engine/math/Color.h"

namespace engine {

struct GuiStyle {
    // The interface font's mean advance per character, in ems, regular and bold.
    static constexpr float kAdvance = 0.60f;
    static constexpr float kBoldAdvance = 0.66f;

    int fontSize = 0;  // 0: the window's default size
    bool bold = false;
    Color textColor = Color(0.f, 0.f, 0.f, 1.f);

    static constexpr int kDefaultFontSize = 13;

    // The width in pixels of one line of `text` (bytes of UTF-8 continuation do not count).
    float CalcWidth(std::string_view text) const {
        int glyphs = 0;
        for (unsigned char c : text)
            if ((c & 0xC0) != 0x80) ++glyphs;
        const int size = fontSize > 0 ? fontSize : kDefaultFontSize;
        return static_cast<float>(glyphs) * static_cast<float>(size) * (bold ? kBoldAdvance : kAdvance);
    }
};

}  // namespace engine
