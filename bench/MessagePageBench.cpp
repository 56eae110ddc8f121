// The chat's history on a long database: one watch with 1 k or 1 M messages, nine other watches
// interleaved with it. The page query alone, beside the same pages read plainly (texts unbounded), and the
// chat as a parent uses it: launch into the chat, then pull twenty older pages.
#include "chat/ChatScreens.h"
#include "chat/MessageDao.h"
#include "chat/RootMessageViewVC.h"
#include "common/AppDelegate.h"
#include "common/FuncPublic.h"
#include "common/ScreenRegistry.h"
#include "common/StoreKey.h"
#include "kit/Application.h"
#include "kit/Runtime.h"
#include "kit/TableView.h"
#include "platform/RefreshHeader.h"
#include "support/ApiSettings.h"
#include "support/TemporaryHome.h"
#include "support/TestApiServer.h"

#include <SQLiteCpp/SQLiteCpp.h>
#include <benchmark/benchmark.h>
#include <filesystem>
#include <iterator>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

constexpr int kOtherWatches = 9;
constexpr int kPulls = 20;

void fillDatabase(const std::filesystem::path& path, std::int64_t messages) {
    std::filesystem::remove(path);
    { MessageDao create(path); }
    SQLite::Database database(path.string(), SQLite::OPEN_READWRITE);
    SQLite::Transaction transaction(database);
    SQLite::Statement insert(database,
                             "INSERT INTO message(`from`, watchid, isRead, voiceUrl, iconUrl, msg, `to`, "
                             "msgTime, direct, length, userid, status, isAcked, voicelogid, fileName) "
                             "VALUES ('奶奶', ?, 1, '', '2', '放学了吗', '', ?, 2, 0, '9', 0, 0, '', '')");
    // The other watches hold a tenth as many messages each, at the same times.
    for (std::int64_t i = 0; i < messages; ++i) {
        for (int watch = 0; watch <= kOtherWatches; ++watch) {
            if (watch > 0 && i % 10 != 0)
                continue;
            insert.bind(1, "SN" + std::to_string(watch));
            insert.bind(2, 1600000000 + i);
            insert.exec();
            insert.reset();
        }
    }
    transaction.commit();
}

std::filesystem::path databaseWith(std::int64_t messages) {
    const auto path =
        std::filesystem::temp_directory_path() /
        ("message-page-bench-" + std::to_string(getpid()) + "-" + std::to_string(messages) + ".db");
    fillDatabase(path, messages);
    return path;
}

// Pages of watch "SN0", each one further back (from the newest again after 1000 messages), read by `read`
// from a store over the history.
template <typename ReadPage> void readPages(benchmark::State& state, ReadPage read) {
    const auto path = databaseWith(state.range(0));
    MessageDao dao(path);
    std::uint64_t offset = 0;
    for (auto _ : state) {
        auto page = read(dao, offset);
        benchmark::DoNotOptimize(page);
        offset = (offset + MessageDao::kPageSize) % 1000;
    }
    std::filesystem::remove(path);
}

void pageQuery(benchmark::State& state) {
    readPages(state,
              [](MessageDao& dao, std::uint64_t offset) { return dao.getMessageCountBySn("SN0", offset); });
}

BENCHMARK(pageQuery)->Arg(1000)->Arg(1000000)->Unit(benchmark::kMicrosecond);

// A row of the plain page query as a message.
Message plainMessage(SQLite::Statement& row) {
    Message message;
    message.msgid = row.getColumn(0).getInt64();
    message.isRead = row.getColumn(1).getInt();
    message.direct = static_cast<unsigned>(row.getColumn(2).getInt64());
    message.length = static_cast<unsigned>(row.getColumn(3).getInt64());
    message.sendTime = row.getColumn(4).getInt64();
    std::string Message::*const texts[] = {&Message::userid,     &Message::equipmentId, &Message::from,
                                           &Message::to,         &Message::iconUrl,     &Message::voiceUrl,
                                           &Message::voicelogid, &Message::messageTxt,  &Message::fileName};
    for (int i = 0; i < static_cast<int>(std::size(texts)); ++i)
        message.*texts[i] = row.getColumn(5 + i).getString();
    return message;
}

// The same pages read plainly, every text named in the query and loaded whole: the floor that bounding each
// text is measured against.
std::vector<Message> plainPage(SQLite::Database& database, const std::string& sn, std::uint64_t offset) {
    SQLite::Statement select(database,
                             "SELECT msgid, isRead, direct, length, msgTime, userid, watchid, `from`, `to`, "
                             "iconUrl, voiceUrl, voicelogid, msg, fileName FROM message WHERE watchid=? "
                             "ORDER BY msgTime DESC, msgid DESC LIMIT ?, ?");
    select.bind(1, sn);
    select.bind(2, static_cast<int64_t>(offset));
    select.bind(3, MessageDao::kPageSize + 1);
    std::vector<Message> newestFirst;
    // The row past the page only tells that older messages are left.
    for (std::size_t row = 0; select.executeStep(); ++row)
        if (row < static_cast<std::size_t>(MessageDao::kPageSize))
            newestFirst.push_back(plainMessage(select));
    return {newestFirst.rbegin(), newestFirst.rend()};
}

void plainPageQuery(benchmark::State& state) {
    readPages(state, [](MessageDao& dao, std::uint64_t offset) {
        return plainPage(*dao.getDatabase(), "SN0", offset);
    });
}

BENCHMARK(plainPageQuery)->Arg(1000)->Arg(1000000)->Unit(benchmark::kMicrosecond);

std::shared_ptr<platform::RefreshHeader> refreshHeader(RootMessageViewVC& screen) {
    for (const auto& view : screen.chatView()->subviews())
        if (auto header = std::dynamic_pointer_cast<platform::RefreshHeader>(view))
            return header;
    return nullptr;
}

// One launch of the application into the chat of watch "SN0" over the stored history, and the pulls.
void launchAndPull(const std::filesystem::path& home, const std::string& apiRoot) {
    kit::Runtime runtime({home, true});
    support::installApiSettings(runtime, apiRoot);
    auto& registry = ScreenRegistry::shared();
    chat::registerChatScreens(registry);
    for (const char* name : {"VerifyMobileVC", "AddWatchVC", "Location2VC", "SettingVC"})
        registry.add(name, [] { return std::make_shared<kit::ViewController>(); });

    auto delegate = std::make_shared<AppDelegate>();
    kit::Application::shared().setDelegate(delegate);
    kit::Application::shared().launch();
    runtime.loop().runPending();
    auto& chat = dynamic_cast<RootMessageViewVC&>(*delegate->root);
    const auto header = refreshHeader(chat);
    for (int pull = 0; pull < kPulls; ++pull) {
        header->pull();
        runtime.loop().runPending();
    }
    if (chat.messageDatas().size() != static_cast<std::size_t>((kPulls + 1) * MessageDao::kPageSize))
        throw std::runtime_error("the chat did not page through the history");
}

// A signed-in user whose one watch "SN0" is current, and the history in the home's message database.
void prepareHome(const std::filesystem::path& home, std::int64_t messages) {
    kit::Runtime runtime({home, true});
    FuncPublic::SaveDictionary(
        kit::Json{{"userid", 7}, {"mobilenumber", "13800000000"}, {"nickname", "妈妈"}}, StoreKey::kUser);
    const kit::Json watch{{"sn", "SN0"}, {"badynick", "宝宝"}};
    FuncPublic::SaveDictionary(watch, StoreKey::copyUserWatchs(0));
    FuncPublic::SaveDictionary(watch, StoreKey::kCurrentWatch);
    FuncPublic::SaveDefaultInfo("1", StoreKey::kWatchCount);
    fillDatabase(FuncPublic::getFilePath(MessageDao::kFileName, 1), messages);
}

void chatLaunchAndPulls(benchmark::State& state) {
    support::TemporaryHome home;
    support::TestApiServer server;
    prepareHome(home.path(), state.range(0));
    for (auto _ : state)
        launchAndPull(home.path(), server.root());
}

BENCHMARK(chatLaunchAndPulls)->Arg(1000)->Arg(1000000)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
