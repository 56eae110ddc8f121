/*
 * Keeps aside the messages that could not be stored. They live as a JSON object {"messages":
 * [...]} in a file readable and writable only by its owner, limited to kMaxFileBytes. The
 * constructor loads at most kMaxMessages of them. add appends one and rewrites the file;
 * dropOldest removes from the front and rewrites it. Every entry read back goes through fromJson,
 * which clips or replaces values out of range.
 */
#include "chat/UnstoredMessages.h"

#include "kit/JsonNumber.h"
#include "kit/Log.h"

#include <stdexcept>

namespace {

constexpr auto kFilePermissions = std::filesystem::perms::owner_read | std::filesystem::perms::owner_write;

kit::Json toJson(const Message& message) {
    return kit::Json{{"direct", message.direct},
                     {"voicelogid", message.voicelogid},
                     {"fileName", message.fileName},
                     {"voiceUrl", message.voiceUrl},
                     {"iconUrl", message.iconUrl},
                     {"from", message.from},
                     {"to", message.to},
                     {"equipmentId", message.equipmentId},
                     {"userid", message.userid},
                     {"messageTxt", message.messageTxt},
                     {"length", message.length},
                     {"sendTime", message.sendTime}};
}

// A missing key or a value that is not a string gives the empty string.
std::string text(const kit::Json& object, const char* key) {
    const auto found = object.find(key);
    return found != object.end() && found->is_string() ? found->get<std::string>() : std::string();
}

// A list entry that is not an object becomes a default Message instead of being skipped.
Message fromJson(const kit::Json& object) {
    Message message;
    if (!object.is_object())
        return message;
    const auto direct = kit::JsonNumber::integerValue(object, "direct");
    // Only a direct between kReceivedVoice and kSentText is kept; any other number becomes
    // kReceivedText.
    message.direct = direct >= Message::kReceivedVoice && direct <= Message::kSentText
                         ? static_cast<unsigned>(direct)
                         : Message::kReceivedText;
    message.voicelogid = text(object, "voicelogid");
    message.fileName = text(object, "fileName");
    message.voiceUrl = text(object, "voiceUrl");
    message.iconUrl = text(object, "iconUrl");
    message.from = text(object, "from");
    message.to = text(object, "to");
    message.equipmentId = text(object, "equipmentId");
    message.userid = text(object, "userid");
    // Text and length go through the same clipping as received pushes, so a hand-edited file
    // cannot make an oversized row.
    message.messageTxt = Message::clippedText(text(object, "messageTxt"));
    message.length = Message::clippedLength(kit::JsonNumber::integerValue(object, "length"));
    message.sendTime = kit::JsonNumber::integerValue(object, "sendTime");
    return message;
}

} // namespace

// A read or parse error is logged, not thrown. The object is still made, with whatever messages
// were read before the error.
UnstoredMessages::UnstoredMessages(std::filesystem::path file)
    : m_file(std::move(file), kFilePermissions, kMaxFileBytes) {
    try {
        const kit::Json stored = m_file.load();
        const auto list = stored.find("messages");
        if (list == stored.end() || !list->is_array())
            return;
        for (const auto& message : *list) {
            // Entries beyond kMaxMessages are ignored, and they are dropped from the file at the
            // next save.
            if (m_messages.size() == kMaxMessages)
                break;
            m_messages.push_back(fromJson(message));
        }
    } catch (const std::exception& error) {
        kit::log(std::string("MessageDao: the messages kept aside cannot be read: ") + error.what());
    }
}

// When full, nothing is added and nothing is written. Otherwise the message stays in memory even
// if writing fails, and the result says only whether the file was written.
bool UnstoredMessages::add(const Message& message) {
    if (m_messages.size() == kMaxMessages)
        return false;
    m_messages.push_back(message);
    return save();
}

// count must not exceed the number of messages held. The rewrite's result is not checked.
void UnstoredMessages::dropOldest(std::size_t count) {
    if (count == 0)
        return;
    m_messages.erase(m_messages.begin(), m_messages.begin() + static_cast<std::ptrdiff_t>(count));
    save();
}

// The whole list is rewritten each time; only Saving::Saved counts as success.
bool UnstoredMessages::save() const {
    kit::Json list = kit::Json::array();
    for (const Message& message : m_messages)
        list.push_back(toJson(message));
    try {
        return m_file.save(kit::Json{{"messages", std::move(list)}}) == kit::JsonObjectFile::Saving::Saved;
    } catch (const std::exception& error) {
        kit::log(std::string("MessageDao: the messages kept aside cannot be written: ") + error.what());
        return false;
    }
}
