// A gateway request and its reply, one after another against the loopback test server, with the
// gateway's logging as it runs; beside it, the same form POST through the kit's HTTP client alone and
// through a bare libcurl loop on the same server. Run with standard error on a pipe, as the shell's is,
// to count the logging's real cost:
//   build/bench/gateway_bench 2> >(cat >/dev/null)
#include "common/SGGateway.h"
#include "kit/HttpClient.h"
#include "kit/Runtime.h"
#include "support/ApiSettings.h"
#include "support/TemporaryHome.h"
#include "support/TestApiServer.h"

#include <benchmark/benchmark.h>
#include <curl/curl.h>
#include <memory>
#include <stdexcept>
#include <string>

namespace {

constexpr const char* kAction = "SettingAction_getClockList.action";
constexpr const char* kReply =
    R"({"success":true,"msg":"ok","obj":[{"settingid":"1","settingcontent":"0730,1,1111100","settinginvalid":"1"}]})";

// One server for every loop, answering every request with the same reply and keeping its connections
// alive, as the API server does: each loop reuses its connection.
support::TestApiServer& server() {
    struct ReplyingServer {
        ReplyingServer() {
            server.setDefaultReply(support::ScriptedReply::json(kReply));
            server.keepConnectionsAlive();
        }
        support::TestApiServer server;
    };
    static ReplyingServer shared;
    return shared.server;
}

// The form the gateway sends for the parameters below.
constexpr const char* kForm = "equipmentId=SN1&userid=7";

std::string actionUrl() {
    return server().root() + "/vlo2/" + kAction;
}

void countRequests(benchmark::State& state) {
    state.counters["requests/s"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

class ReplyScreen : public kit::ViewController {
public:
    void ReturnInfo(const kit::Json&) { ++replies; }
    int replies = 0;
};

void gatewayRequests(benchmark::State& state) {
    support::TemporaryHome home;
    kit::Runtime runtime({home.path(), true});
    support::installApiSettings(runtime, server().root());
    auto screen = std::make_shared<ReplyScreen>();
    for (auto _ : state) {
        const int before = screen->replies;
        SGGateway::defaultGateway().gateway(*screen, &ReplyScreen::ReturnInfo, kit::Json::object(),
                                            kit::Json{{"equipmentId", "SN1"}, {"userid", "7"}}, kAction,
                                            "POST");
        if (!runtime.loop().runUntil([&] { return screen->replies > before; }, std::chrono::seconds(10)))
            throw std::runtime_error("the gateway got no reply");
    }
    countRequests(state);
}
BENCHMARK(gatewayRequests)->Unit(benchmark::kMicrosecond)->UseRealTime();

// The kit's HTTP client alone, its network thread included: what the gateway adds on top is its own.
void clientRequests(benchmark::State& state) {
    support::TemporaryHome home;
    kit::Runtime runtime({home.path(), true});
    int replies = 0;
    for (auto _ : state) {
        kit::HttpRequest request;
        request.method = "POST";
        request.url = actionUrl();
        request.body = kForm;
        const int before = replies;
        auto handle = runtime.http().send(std::move(request), [&](const kit::HttpResponse&) { ++replies; });
        if (!runtime.loop().runUntil([&] { return replies > before; }, std::chrono::seconds(10)))
            throw std::runtime_error("the HTTP client got no reply");
    }
    countRequests(state);
}
BENCHMARK(clientRequests)->Unit(benchmark::kMicrosecond)->UseRealTime();

std::size_t discard(char*, std::size_t size, std::size_t count, void*) {
    return size * count;
}

void curlRequests(benchmark::State& state) {
    const std::string url = actionUrl();
    CURL* curl = curl_easy_init();
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl, CURLOPT_POSTFIELDS, kForm);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, discard);
    for (auto _ : state) {
        if (curl_easy_perform(curl) != CURLE_OK)
            throw std::runtime_error("libcurl got no reply");
    }
    curl_easy_cleanup(curl);
    countRequests(state);
}
BENCHMARK(curlRequests)->Unit(benchmark::kMicrosecond)->UseRealTime();

} // namespace

BENCHMARK_MAIN();
