#include "chat/MessageTimeText.h"

#include "common/DateFormatter.h"
#include "kit/Runtime.h"

#include <chrono>

namespace {

constexpr std::uint64_t kMinute = 60;
constexpr std::uint64_t kHour = 3600;
constexpr std::uint64_t kDay = 86400;
constexpr std::uint64_t kThirtyDays = 2592000;
constexpr std::uint64_t kYear = 31536000;

} // namespace

bool MessageTimeText::isLaterBy(std::int64_t later, std::int64_t earlier, std::int64_t seconds) {
    // In unsigned arithmetic the difference of two ordered 64-bit values is exact.
    return later > earlier && static_cast<std::uint64_t>(later) - static_cast<std::uint64_t>(earlier) >
                                  static_cast<std::uint64_t>(seconds);
}

std::string MessageTimeText::describe(std::int64_t sendTime, std::int64_t now) {
    if (sendTime >= now)
        return "刚刚";
    // Stored times may lie anywhere in the 64-bit range: the age is taken without overflow.
    const std::uint64_t age = static_cast<std::uint64_t>(now) - static_cast<std::uint64_t>(sendTime);
    if (age < kMinute)
        return "刚刚";
    if (age < kHour)
        return std::to_string(age / kMinute) + "分钟前";
    if (age < kDay)
        return std::to_string(age / kHour) + "小时前";
    if (age < kThirtyDays)
        return std::to_string(age / kDay) + "天前";
    if (age < kYear)
        return DateFormatter("yyyy-MM-dd").format(kit::TimePoint(std::chrono::seconds(sendTime)));
    return std::to_string(age / kYear) + "年前";
}

std::int64_t MessageTimeText::nowInWholeSeconds() {
    return std::chrono::duration_cast<std::chrono::seconds>(
               kit::Runtime::current().clock().now().time_since_epoch())
        .count();
}
