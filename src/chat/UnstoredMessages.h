#pragma once

#include "chat/Message.h"
#include "kit/JsonObjectFile.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <vector>

// Messages the message database could not take (locked by another program, out of reach, a full disk),
// oldest first, kept in a small file beside it until they can be stored: a message shown in the chat is
// not lost with the process. The file is read when the store opens; values of any shape in it read as a
// message's defaults.
class UnstoredMessages {
public:
    // More than a chat receives while its database is out of reach; past it a message is not kept.
    static constexpr std::size_t kMaxMessages = 1000;
    // kMaxMessages of the longest texts.
    static constexpr std::uintmax_t kMaxFileBytes = 64u << 20;

    explicit UnstoredMessages(std::filesystem::path file);

    bool empty() const { return m_messages.empty(); }
    const std::vector<Message>& messages() const { return m_messages; }
    // Keeps the message after the others; false when it could not be written to the file (it stays
    // kept while the process runs) or the file is full.
    bool add(const Message& message);
    // The `count` oldest were stored.
    void dropOldest(std::size_t count);

private:
    bool save() const;

    kit::JsonObjectFile m_file;
    std::vector<Message> m_messages;
};
