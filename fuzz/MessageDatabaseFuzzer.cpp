// The message database as the chat finds it at start-up. Whatever the file holds, opening it leaves a
// store that keeps a new message: it reads back at once and after the store is opened again, and a
// second opening finds nothing to reset.
#include "FuzzInput.h"
#include "ScratchFolder.h"
#include "chat/MessageDao.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using fuzzing::check;
    static const fuzzing::ScratchFolder folder;
    const auto file = folder.fileWith(MessageDao::kFileName, data, size);
    const std::string watch = "fuzz-watch";
    Message message;
    message.equipmentId = watch;
    message.messageTxt = "新消息";
    std::uint64_t count = 0;
    {
        MessageDao dao(file);
        check(dao.getDatabase() != nullptr, "the store has a connection");
        count = dao.getMessageCountBySn(watch);
        for (const Message& stored : dao.getMessageCountBySn(watch, 0))
            check(stored.length <= Message::kMaxVoiceLength, "a stored length reads within range");
        dao.createMessage(message);
        check(message.msgid != 0, "a new message is stored");
        check(dao.getMessageCountBySn(watch) == count + 1, "the count grows by the new message");
    }
    MessageDao reopened(file);
    check(!reopened.historyWasReset(), "the store opened again is not reset");
    check(reopened.getMessageCountBySn(watch) == count + 1, "the new message is still there");
    return 0;
}
