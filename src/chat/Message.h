#pragma once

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
