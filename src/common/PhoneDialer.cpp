#include "common/PhoneDialer.h"

#include "common/TextPattern.h"
#include "kit/Application.h"
#include "kit/Log.h"
#include "kit/View.h"

std::optional<std::string> PhoneDialer::dialable(const std::string& number) {
    std::string digits;
    for (const char c : number) {
        if (c != ' ' && c != '\t' && c != '-')
            digits.push_back(c);
    }
    if (!TextPattern::matchesWhole(R"(\+?[0-9]+)", digits))
        return std::nullopt;
    return digits;
}

bool PhoneDialer::dial(const std::string& number) {
    const std::optional<std::string> digits = dialable(number);
    if (!digits) {
        kit::log("PhoneDialer: " + kit::quoted(number) + " is not a phone number; nothing is dialled");
        return false;
    }
    return kit::Application::shared().openURL("tel:" + *digits);
}
