/*
 * Checks a text character by character against one Unicode range, using GLib's UTF-8 helpers.
 */
#include "common/ChineseText.h"

#include <glib.h>

namespace {
constexpr gunichar kFirstIdeograph = 0x4E00;
constexpr gunichar kLastIdeograph = 0x9FA5;
} // namespace

bool ChineseText::isChinese(std::string_view text) {
    // The text is validated first, so the loop can step with g_utf8_next_char without running past
    // a broken sequence. "中a" fails at 'a', because 0x61 is below 0x4E00.
    if (text.empty() || !g_utf8_validate(text.data(), static_cast<gssize>(text.size()), nullptr))
        return false;
    const char* end = text.data() + text.size();
    for (const char* p = text.data(); p < end; p = g_utf8_next_char(p)) {
        const gunichar c = g_utf8_get_char(p);
        if (c < kFirstIdeograph || c > kLastIdeograph)
            return false;
    }
    return true;
}
