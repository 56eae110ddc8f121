// Many bound watches in the store. Reading every stored watch copy: the one pass over the store that
// RecordStore::storedWatches makes, against a look-up of each copy by its key. Signing in to them (the
// sign-in reply stored) beside signing out of them (their removal), each from the other's end state.
#include "common/FuncPublic.h"
#include "common/RecordStore.h"
#include "common/StoreKey.h"
#include "kit/Runtime.h"
#include "support/TemporaryHome.h"

#include <benchmark/benchmark.h>
#include <string>
#include <vector>

namespace {

// A store in a temporary home holding the given number of watches, with copies SN0, SN1 and so on.
// m_home comes before m_runtime, so the runtime gets a path that already exists.
class SignedIn {
public:
    explicit SignedIn(std::int64_t watches) : m_runtime({m_home.path(), true}) {
        std::vector<kit::Json> list;
        for (std::int64_t i = 0; i < watches; ++i)
            list.push_back({{"sn", "SN" + std::to_string(i)}, {"badynick", "宝宝"}, {"usertype", "1"}});
        RecordStore::storeWatchList(list);
    }

private:
    support::TemporaryHome m_home;
    kit::Runtime m_runtime;
};

void onePass(benchmark::State& state) {
    SignedIn store(state.range(0));
    for (auto _ : state)
        benchmark::DoNotOptimize(RecordStore::storedWatches());
}

// Times one look-up per copy key, for indices 0 to n − 1. The int cast holds for the largest
// argument, 65536.
void lookUpEachKey(benchmark::State& state) {
    SignedIn store(state.range(0));
    for (auto _ : state) {
        std::vector<kit::Json> watches;
        for (std::int64_t i = 0; i < state.range(0); ++i)
            watches.push_back(FuncPublic::GetDefaultInfo(StoreKey::copyUserWatchs(static_cast<int>(i))));
        benchmark::DoNotOptimize(watches);
    }
}

// A successful sign-in reply with one user and the given number of watches. Watch i has sn "SN" +
// i, watchid i and an icon path built from i.
kit::Json signInReply(std::int64_t watches) {
    kit::Json list = kit::Json::array();
    for (std::int64_t i = 0; i < watches; ++i) {
        const std::string n = std::to_string(i);
        list.push_back({{"sn", "SN" + n},
                        {"watchid", n},
                        {"badynick", "宝宝"},
                        {"badyicon", "upload/" + n + ".png"},
                        {"usertype", "1"}});
    }
    return {{"success", true},
            {"obj", {{"user", {{"userid", "7"}, {"mobilenumber", "13800000000"}}}, {"userWatchs", list}}}};
}

// Starts from an empty list. Each iteration signs out untimed, so only storing the reply is
// measured, and always from the signed-out state.
void signIn(benchmark::State& state) {
    SignedIn store(0);
    const kit::Json reply = signInReply(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        RecordStore::signOut();
        state.ResumeTiming();
        RecordStore::storeSignInReply(reply, "password");
    }
}

// The mirror of signIn: the reply is stored untimed, and only the removal is measured.
void signOut(benchmark::State& state) {
    SignedIn store(0);
    const kit::Json reply = signInReply(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        RecordStore::storeSignInReply(reply, "password");
        state.ResumeTiming();
        RecordStore::signOut();
    }
}

// Look-ups are timed for 4096 to 65536 watches, and sign-in and sign-out for 1000 to 50000.
BENCHMARK(onePass)->Arg(4096)->Arg(16384)->Arg(65536)->Unit(benchmark::kMillisecond);
BENCHMARK(lookUpEachKey)->Arg(4096)->Arg(16384)->Arg(65536)->Unit(benchmark::kMillisecond);
BENCHMARK(signIn)->Arg(1000)->Arg(3000)->Arg(10000)->Arg(50000)->Unit(benchmark::kMillisecond);
BENCHMARK(signOut)->Arg(1000)->Arg(3000)->Arg(10000)->Arg(50000)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
