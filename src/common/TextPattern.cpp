/*
 * Wraps GLib's regular expressions for whole-text matching and global replacement. Each call first
 * checks that the text is valid UTF-8, then compiles its pattern anew. The compiled pattern is
 * released through the unique_ptr's deleter on every path, exceptions included.
 */
#include "common/TextPattern.h"

#include <glib.h>
#include <memory>
#include <stdexcept>

namespace {

using Regex = std::unique_ptr<GRegex, decltype(&g_regex_unref)>;

// The patterns are the program's own; one that does not compile is a programming error.
Regex compile(const std::string& pattern) {
    GError* error = nullptr;
    GRegex* regex = g_regex_new(pattern.c_str(), static_cast<GRegexCompileFlags>(0),
                                static_cast<GRegexMatchFlags>(0), &error);
    if (!regex) {
        // The message is copied before g_clear_error frees it.
        const std::string reason = error ? error->message : "unknown error";
        g_clear_error(&error);
        throw std::invalid_argument("TextPattern: pattern \"" + pattern + "\" does not compile: " + reason);
    }
    return Regex(regex, &g_regex_unref);
}

// GLib's matcher reads UTF-8 only, and no NUL inside.
bool isMatchable(std::string_view text) {
    // Because the length is given explicitly, an embedded NUL fails validation instead of ending
    // the text early.
    return g_utf8_validate(text.data(), static_cast<gssize>(text.size()), nullptr);
}

} // namespace

bool TextPattern::matchesWhole(std::string_view pattern, std::string_view text) {
    if (!isMatchable(text))
        return false;
    // The group keeps an alternation anchored as a whole: "a|bc" becomes \A(?:a|bc)\z, so "abc"
    // fails instead of matching through its first branch.
    const Regex regex = compile("\\A(?:" + std::string(pattern) + ")\\z");
    return g_regex_match_full(regex.get(), text.data(), static_cast<gssize>(text.size()), 0,
                              static_cast<GRegexMatchFlags>(0), nullptr, nullptr);
}

std::string TextPattern::replaceAll(std::string_view pattern, std::string_view text,
                                    std::string_view replacement) {
    if (!isMatchable(text))
        return std::string(text);
    const Regex regex = compile(std::string(pattern));
    GError* error = nullptr;
    gchar* replaced =
        g_regex_replace(regex.get(), text.data(), static_cast<gssize>(text.size()), 0,
                        std::string(replacement).c_str(), static_cast<GRegexMatchFlags>(0), &error);
    if (!replaced) {
        const std::string reason = error ? error->message : "unknown error";
        g_clear_error(&error);
        throw std::invalid_argument("TextPattern: replacing \"" + std::string(pattern) +
                                    "\" failed: " + reason);
    }
    // g_regex_replace returns a newly allocated string, which is copied here before it is freed.
    std::string result(replaced);
    g_free(replaced);
    return result;
}
