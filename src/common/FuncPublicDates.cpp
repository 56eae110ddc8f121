/*
 * Reads a count of milliseconds since 1970 from between the parentheses of a date string and turns
 * it into a clock time point or "yyyy-MM-dd HH:mm" text. It also schedules a local notification.
 * StringTimeToDate formats the time point that StringTimeToRetrunDate builds from
 * millisecondsInParentheses. A string with no usable number gives an empty string or an empty
 * optional.
 */
#include "common/DateFormatter.h"
#include "common/FuncPublic.h"
#include "platform/LocalNotificationScheduler.h"

#include <cctype>
#include <charconv>
#include <cstdint>
#include <string_view>

namespace {

// Within this many milliseconds of 1970 a date is representable on every clock (about ±280 years).
constexpr std::int64_t kLargestMilliseconds = 9'000'000'000'000;
// The framework's calendar unit code 2 (era).
constexpr int kRepeatIntervalEra = 2;

// The leading whole number between "(" and ")", as "/Date(1400000000000+0800)/" writes a moment.
std::optional<std::int64_t> millisecondsInParentheses(const std::string& text) {
    const auto open = text.find('(');
    if (open == std::string::npos)
        return std::nullopt;
    const auto close = text.find(')', open + 1);
    if (close == std::string::npos)
        return std::nullopt;
    // For "/Date(1400000000000+0800)/" the view is "1400000000000+0800"; from_chars stops at the
    // second "+", so the offset is ignored.
    std::string_view inside(text.data() + open + 1, close - open - 1);
    while (!inside.empty() && std::isspace(static_cast<unsigned char>(inside.front())))
        inside.remove_prefix(1);
    // from_chars skips no blanks and accepts a leading "-" but not "+", hence both strips.
    if (!inside.empty() && inside.front() == '+')
        inside.remove_prefix(1);
    std::int64_t milliseconds = 0;
    const auto result = std::from_chars(inside.data(), inside.data() + inside.size(), milliseconds);
    // 9e12 ms is 9e9 s, under the about 9.22e9 s that a signed 64-bit nanosecond count holds, so
    // the cast to the clock's duration cannot overflow even on a nanosecond clock.
    if (result.ec != std::errc() || milliseconds > kLargestMilliseconds ||
        milliseconds < -kLargestMilliseconds)
        return std::nullopt;
    return milliseconds;
}

} // namespace

std::string FuncPublic::StringTimeToDate(const std::string& text) {
    const auto date = StringTimeToRetrunDate(text);
    return date ? DateFormatter("yyyy-MM-dd HH:mm").format(*date) : std::string();
}

std::optional<std::chrono::system_clock::time_point>
FuncPublic::StringTimeToRetrunDate(const std::string& text) {
    const auto milliseconds = millisecondsInParentheses(text);
    if (!milliseconds)
        return std::nullopt;
    return std::chrono::system_clock::time_point(
        std::chrono::duration_cast<std::chrono::system_clock::duration>(
            std::chrono::milliseconds(*milliseconds)));
}

void FuncPublic::InstanceLocalNotification(const std::string& text, bool hasAction,
                                           std::chrono::system_clock::time_point date) {
    platform::LocalNotification notification;
    notification.fireDate = date;
    notification.inDefaultTimeZone = true;
    notification.repeatInterval = kRepeatIntervalEra;
    notification.alertBody = text;
    notification.alertAction = "OK";
    notification.hasAction = hasAction;
    platform::LocalNotificationScheduler::shared().scheduleLocalNotification(std::move(notification));
}
