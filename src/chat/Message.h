#pragma once

#include "kit/TextBound.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

// One voice or text message of the chat, as stored in the message database. Texts start empty and
// numbers at 0; `showTime` is set only for the rows that show a time label.
struct Message {
    // Kind and direction.
    static constexpr unsigned kReceivedVoice = 0;
    static constexpr unsigned kSentVoice = 1;
    static constexpr unsigned kReceivedText = 2;
    static constexpr unsigned kSentText = 3;
    // The longest voice message kept, in seconds.
    static constexpr unsigned kMaxVoiceLength = 60;
    // The longest text kept of a received message, in characters: every row is measured to be shown, and
    // a text of megabytes would freeze the chat.
    static constexpr std::size_t kMaxTextLength = 4000;

    // The text cut after kMaxTextLength characters (whole UTF-8 sequences).
    static std::string clippedText(std::string text) {
        text.resize(kit::TextBound::prefixLength(text, kMaxTextLength));
        return text;
    }
    // A stored length read as the chat shows it: within 0 to kMaxVoiceLength.
    static unsigned clippedLength(std::int64_t seconds) {
        return static_cast<unsigned>(std::clamp<std::int64_t>(seconds, 0, kMaxVoiceLength));
    }

    unsigned direct = 0;
    std::string voicelogid;
    int type = 0;
    std::string fileName;
    // Sent voice: the local AMR file; received voice: the server path until downloaded, then the local one.
    std::string voiceUrl;
    // The avatar code "0" to "6".
    std::string iconUrl;
    std::string from;
    std::int64_t msgid = 0;
    std::string to;
    // The watch's serial: the key of the history.
    std::string equipmentId;
    int isRead = 0;
    unsigned isAcked = 0;
    unsigned status = 0;
    std::string userid;
    std::string messageTxt;
    // Whole seconds of a voice message.
    unsigned length = 0;
    // Whole seconds since 1970.
    std::int64_t sendTime = 0;
    std::optional<std::string> showTime;

    // The user's own message (sent voice or text), shown on the right.
    bool isOwn() const { return direct == kSentVoice || direct == kSentText; }
    bool isText() const { return direct == kReceivedText || direct == kSentText; }
};
