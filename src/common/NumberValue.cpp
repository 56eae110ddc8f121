#include "common/NumberValue.h"

#include <cmath>
#include <cstdlib>
#include <limits>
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
    if (end != trimmed.c_str() + trimmed.size() || !std::isfinite(number))
        return std::nullopt;
    return number;
}

long long NumberValue::integerValue(const kit::Json& value) {
    if (value.is_boolean())
        return value.get<bool>() ? 1 : 0;
    if (value.is_number_integer())
        return value.get<long long>();
    if (value.is_number()) {
        const double number = value.get<double>();
        if (!std::isfinite(number))
            return 0;
        // Beyond ±2^63 the conversion is undefined: such numbers read as the nearest limit.
        constexpr double kLimit = 9.2e18;
        if (std::abs(number) >= kLimit)
            return number > 0 ? std::numeric_limits<long long>::max() : std::numeric_limits<long long>::min();
        return static_cast<long long>(number);
    }
    if (!value.is_string())
        return 0;
    const std::string& text = value.get_ref<const std::string&>();
    std::size_t i = text.find_first_not_of(" \t\n");
    if (i == std::string::npos)
        return 0;
    bool negative = false;
    if (text[i] == '+' || text[i] == '-')
        negative = text[i++] == '-';
    long long result = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        if (result > (std::numeric_limits<long long>::max() - 9) / 10)
            break;
        result = result * 10 + (text[i] - '0');
    }
    return negative ? -result : result;
}
