/*
 * JSON numbers are accepted if finite. Texts are accepted only when strtod consumes every
 * character left after spaces are trimmed from both ends.
 */
#include "common/NumberValue.h"

#include <cmath>
#include <cstdlib>
#include <string>

std::optional<double> NumberValue::exact(const kit::Json& value) {
    if (value.is_number()) {
        const double number = value.get<double>();
        return std::isfinite(number) ? std::optional(number) : std::nullopt;
    }
    if (!value.is_string())
        return std::nullopt;
    const std::string& text = value.get_ref<const std::string&>();
    const auto start = text.find_first_not_of(' ');
    if (start == std::string::npos)
        return std::nullopt;
    const std::string trimmed = text.substr(start, text.find_last_not_of(' ') - start + 1);
    char* end = nullptr;
    const double number = std::strtod(trimmed.c_str(), &end);
    // " 3.5 " trims to "3.5" and gives 3.5. "12abc" stops strtod at 'a' and gives nullopt, and so
    // do "inf" and "nan", which are not finite.
    if (end != trimmed.c_str() + trimmed.size() || !std::isfinite(number))
        return std::nullopt;
    return number;
}
