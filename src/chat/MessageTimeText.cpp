#include "chat/MessageTimeText.h"

#include "common/DateFormatter.h"
#include "kit/Runtime.h"

#include <chrono>

namespace {

constexpr std::int64_t kMinute = 60;
constexpr std::int64_t kHour = 3600;
constexpr std::int64_t kDay = 86400;
constexpr std::int64_t kThirtyDays = 2592000;
constexpr std::int64_t kYear = 31536000;

} // namespace

std::string MessageTimeText::describe(std::int64_t sendTime, std::int64_t now) {
    const std::int64_t age = now - sendTime;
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
