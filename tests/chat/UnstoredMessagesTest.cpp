/*
 * Checks that UnstoredMessages stops at kMaxMessages. A file holding exactly that many entries is
 * loaded, and one more add is refused without changing the file's size or its last entry.
 */
#include "chat/UnstoredMessages.h"

#include "support/CapturedStderr.h"
#include "support/TemporaryHome.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>

namespace {

// A long lock of the message database keeps the file of messages kept aside from growing without limit.
TEST(UnstoredMessagesTest, AFullFileKeepsNoFurtherMessageAndDoesNotGrow) {
    support::TemporaryHome home;
    const std::filesystem::path file = home.path() / "lumvo.db.unstored.json";
    kit::Json messages = kit::Json::array();
    for (std::size_t i = 0; i < UnstoredMessages::kMaxMessages; ++i)
        messages.push_back({{"messageTxt", "m" + std::to_string(i)}, {"equipmentId", "SN1"}});
    std::ofstream(file) << kit::Json{{"messages", messages}}.dump();
    const auto fullSize = std::filesystem::file_size(file);

    UnstoredMessages kept(file);
    ASSERT_EQ(kept.messages().size(), UnstoredMessages::kMaxMessages);
    Message another;
    another.messageTxt = "one more";
    support::captureStderr();
    // Stderr is captured around the refused add so that its output stays out of the test log.
    EXPECT_FALSE(kept.add(another));
    support::capturedStderr();

    EXPECT_EQ(kept.messages().size(), UnstoredMessages::kMaxMessages);
    EXPECT_EQ(std::filesystem::file_size(file), fullSize);
    // A fresh load from the file still ends with the last prefilled entry, index kMaxMessages
    // minus one.
    EXPECT_EQ(UnstoredMessages(file).messages().back().messageTxt, "m999");
}

} // namespace
