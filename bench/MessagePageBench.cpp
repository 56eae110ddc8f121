// The chat's page query on a long history: one watch with 1 k or 1 M messages, nine other watches
// interleaved with it.
#include "chat/MessageDao.h"

#include <SQLiteCpp/SQLiteCpp.h>
#include <benchmark/benchmark.h>
#include <filesystem>
#include <unistd.h>

namespace {

constexpr int kOtherWatches = 9;

std::filesystem::path databaseWith(std::int64_t messages) {
    const auto path =
        std::filesystem::temp_directory_path() /
        ("message-page-bench-" + std::to_string(getpid()) + "-" + std::to_string(messages) + ".db");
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
    return path;
}

void pageQuery(benchmark::State& state) {
    const std::int64_t messages = state.range(0);
    const auto path = databaseWith(messages);
    MessageDao dao(path);
    std::uint64_t offset = 0;
    for (auto _ : state) {
        auto page = dao.getMessageCountBySn("SN0", offset);
        benchmark::DoNotOptimize(page);
        offset = (offset + MessageDao::kPageSize) % 1000;
    }
    std::filesystem::remove(path);
}

BENCHMARK(pageQuery)->Arg(1000)->Arg(1000000)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
