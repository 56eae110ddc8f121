#include "settings/SettingRecord.h"

#include "common/FuncPublic.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

std::string SettingRecord::id(const kit::Json& record) {
    return FuncPublic::IsNull(record, kId);
}

std::string SettingRecord::content(const kit::Json& record) {
    return FuncPublic::IsNull(record, kContent);
}

bool SettingRecord::hasContent(const kit::Json& record) {
    return record.is_object() && record.contains(kContent) && !record[kContent].is_null();
}

bool SettingRecord::isActive(const kit::Json& record) {
    return record.is_object() && record.contains(kInvalid) && integerValue(record[kInvalid]) == 1;
}

std::string SettingRecord::switchContent(bool on) {
    return on ? "1" : "0";
}

std::string SettingRecord::volumeContent(int level) {
    return std::to_string(level);
}

long long SettingRecord::integerValue(const kit::Json& value) {
    if (value.is_boolean())
        return value.get<bool>() ? 1 : 0;
    if (value.is_number_integer())
        return value.get<long long>();
    if (value.is_number()) {
        const double number = value.get<double>();
        if (std::isnan(number))
            return 0;
        return static_cast<long long>(std::clamp(number, -9.2e18, 9.2e18));
    }
    if (value.is_string())
        return std::strtoll(value.get_ref<const std::string&>().c_str(), nullptr, 10);
    return 0;
}
