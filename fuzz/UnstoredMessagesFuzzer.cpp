// The file of messages kept aside ("lumvo.db.unstored.json") as the chat finds it at launch, beside a new
// message database. Whatever the file holds, the first page stores the messages kept aside, as many as
// the store keeps, each once; nothing is kept aside afterwards, and a new message is stored.
#include "FuzzInput.h"
#include "ScratchFolder.h"
#include "chat/MessageDao.h"
#include "chat/UnstoredMessages.h"

#include <SQLiteCpp/SQLiteCpp.h>
#include <cstddef>
#include <cstdint>
#include <string>

namespace {

std::int64_t storedRows(MessageDao& dao) {
    return dao.getDatabase()->execAndGet("SELECT COUNT(*) FROM message").getInt64();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using fuzzing::check;
    static const fuzzing::ScratchFolder folder;
    const std::string keptName = std::string(MessageDao::kFileName) + ".unstored.json";
    const auto kept = folder.fileWith(keptName, data, size);
    const auto database = kept.parent_path() / MessageDao::kFileName;
    const std::size_t keptAside = UnstoredMessages(kept).messages().size();
    check(keptAside <= UnstoredMessages::kMaxMessages, "at most kMaxMessages are kept aside");

    MessageDao dao(database);
    check(dao.getDatabase() != nullptr, "the new store has a connection");
    dao.getMessagePageBySn("fuzz-watch", 0);
    check(storedRows(dao) == static_cast<std::int64_t>(keptAside), "each message kept aside is stored once");
    check(UnstoredMessages(kept).empty(), "nothing is kept aside once stored");

    Message message;
    message.equipmentId = "fuzz-watch";
    message.messageTxt = "新消息";
    check(dao.createMessage(message) == MessageDao::Keeping::Stored, "a new message is stored");
    check(storedRows(dao) == static_cast<std::int64_t>(keptAside) + 1,
          "the new message is stored after them");
    return 0;
}
