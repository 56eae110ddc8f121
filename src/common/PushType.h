#pragma once

#include <string_view>

// The two-digit type codes of a push ("extras" → "type"); each belongs to one screen.
struct PushType {
    static constexpr std::string_view kWatchUnreachable = "00"; // position screen
    static constexpr std::string_view kPosition = "01";         // position screen
    static constexpr std::string_view kCallWatch = "04";        // home screen
    static constexpr std::string_view kServiceReply = "07";     // home screen
    static constexpr std::string_view kServiceEvent = "08";     // home screen
    static constexpr std::string_view kInteraction = "11";      // home screen
    static constexpr std::string_view kVoiceMessage = "13";     // home screen
    static constexpr std::string_view kTextMessage = "14";      // home screen
    static constexpr std::string_view kStepCount = "15";        // settings screen
};
