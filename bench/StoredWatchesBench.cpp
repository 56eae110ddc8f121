// Reading every stored watch copy after a sign-in with many watches: the one pass over the store that
// RecordStore::storedWatches makes, against a look-up of each copy by its key.
#include "common/FuncPublic.h"
#include "common/RecordStore.h"
#include "common/StoreKey.h"
#include "kit/Runtime.h"
#include "support/TemporaryHome.h"

#include <benchmark/benchmark.h>
#include <vector>

namespace {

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

void lookUpEachKey(benchmark::State& state) {
    SignedIn store(state.range(0));
    for (auto _ : state) {
        std::vector<kit::Json> watches;
        for (std::int64_t i = 0; i < state.range(0); ++i)
            watches.push_back(FuncPublic::GetDefaultInfo(StoreKey::copyUserWatchs(static_cast<int>(i))));
        benchmark::DoNotOptimize(watches);
    }
}

BENCHMARK(onePass)->Arg(4096)->Arg(16384)->Arg(65536)->Unit(benchmark::kMillisecond);
BENCHMARK(lookUpEachKey)->Arg(4096)->Arg(16384)->Arg(65536)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
