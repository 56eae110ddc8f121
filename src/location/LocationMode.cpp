/*
 * Builds and reads the location-mode strings the server keeps. read maps a string to the table row
 * whose radio it lights and, for the "m2" form, to the interval in whole minutes.
 */
#include "location/LocationMode.h"

#include "kit/Log.h"

#include <cctype>

std::string LocationMode::interval(int minutes) {
    // Minutes become seconds: 30 gives "m2,1800_日常模式".
    return "m2," + std::to_string(minutes * 60) + "_日常模式";
}

std::string LocationMode::intervalDescription(int minutes) {
    return "当前每次定位间隔大概" + std::to_string(minutes) + "分钟，手表可以使用2天以上，点击可修改";
}

LocationMode::Reading LocationMode::read(const std::string& text) {
    if (text.starts_with("m3"))
        return {kDailyRow, std::nullopt};
    if (text.starts_with("m1"))
        return {kTrackingRow, std::nullopt};
    if (text.starts_with("m2,")) {
        // Takes the text between "m2," and the first '_' (or the end): "m2,1800_x" gives "1800".
        const std::string seconds =
            text.substr(3, text.find('_') == std::string::npos ? std::string::npos : text.find('_') - 3);
        std::size_t digits = 0;
        while (digits < seconds.size() && std::isdigit(static_cast<unsigned char>(seconds[digits])))
            ++digits;
        // Up to nine digits: more would not fit an int.
        if (digits > 0 && digits <= 9)
            return {kTrackingRow, std::stoi(seconds.substr(0, digits)) / 60};
    }
    kit::log("location mode: \"" + text + "\" is not a mode string; the daily mode is shown");
    return {kDailyRow, std::nullopt};
}
