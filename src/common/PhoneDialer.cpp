/*
 * Checks a number's shape character by character, keeping only the digits and a leading "+". The
 * result goes to the application's URL opener as a tel: address. The record overload first makes
 * sure the entry is a JSON string.
 */
#include "common/PhoneDialer.h"

#include "kit/Application.h"
#include "kit/Log.h"
#include "kit/LogExcerpt.h"
#include "kit/View.h"

namespace {

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

bool isBlank(char c) {
    return c == ' ' || c == '\t';
}

std::string_view trimmed(std::string_view text) {
    while (!text.empty() && isBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back()))
        text.remove_suffix(1);
    return text;
}

} // namespace

std::optional<std::string> PhoneDialer::dialable(std::string_view number) {
    number = trimmed(number);
    std::string dialled;
    if (number.starts_with('+')) {
        dialled.push_back('+');
        number.remove_prefix(1);
    }
    // A digit or an opening bracket first, a digit or a closing bracket last.
    if (number.empty() || !(isDigit(number.front()) || number.front() == '(') ||
        !(isDigit(number.back()) || number.back() == ')'))
        return std::nullopt;
    // Brackets hold digits, and separators stand between digits and brackets: "(-1)" holds no number.
    bool inBrackets = false;
    char previous = '\0';
    char lastSignificant = '\0';
    // "+86 (10) 1234-5678" dials "+861012345678". "()" fails at ')' because the character before
    // it is not a digit, and a second '(' inside open brackets fails as well.
    for (const char c : number) {
        const bool separator = isBlank(c) || c == '-';
        if (isDigit(c)) {
            dialled.push_back(c);
        } else if (c == '(' && !inBrackets) {
            inBrackets = true;
        } else if (c == ')' && inBrackets && isDigit(previous)) {
            inBrackets = false;
        } else if (!separator || !(isDigit(lastSignificant) || lastSignificant == ')')) {
            return std::nullopt;
        }
        previous = c;
        if (!separator)
            lastSignificant = c;
    }
    // An unclosed bracket, as in "(12", passes the first and last character checks but is rejected
    // here.
    if (inBrackets)
        return std::nullopt;
    return dialled;
}

bool PhoneDialer::dial(std::string_view number) {
    const std::optional<std::string> digits = dialable(number);
    if (!digits) {
        kit::log("PhoneDialer: " + kit::quoted(kit::textStart(number, 64)) +
                 " is not a phone number; nothing is dialled");
        return false;
    }
    return kit::Application::shared().openURL("tel:" + *digits);
}

bool PhoneDialer::dial(const kit::Json& record, const std::string& key) {
    const auto entry = record.is_object() ? record.find(key) : record.end();
    if (!record.is_object() || entry == record.end() || !entry->is_string()) {
        kit::log("PhoneDialer: \"" + key + "\" holds no number written as text; nothing is dialled");
        return false;
    }
    return dial(entry->get_ref<const std::string&>());
}
