#pragma once

#include <initializer_list>
#include <string>

namespace kit {
class ViewController;
}

namespace account {

// The account screens' only input check: every field must be filled.
class RequiredFields {
public:
    struct Field {
        const std::string& text;
        // The brief notice when the text is empty ("手机号不能为空").
        const char* notice;
    };

    // True when no text is empty; otherwise the brief notice of the first empty field, in the order
    // given, and false.
    static bool filled(std::initializer_list<Field> fields, kit::ViewController& screen);
};

} // namespace account
