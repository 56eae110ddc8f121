#include "support/TestApiServer.h"

#include <curl/curl.h>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace {

std::size_t discard(char*, std::size_t size, std::size_t count, void*) {
    return size * count;
}

using Easy = std::unique_ptr<CURL, decltype(&curl_easy_cleanup)>;

Easy easyFor(const std::string& url) {
    Easy easy(curl_easy_init(), &curl_easy_cleanup);
    curl_easy_setopt(easy.get(), CURLOPT_URL, url.c_str());
    curl_easy_setopt(easy.get(), CURLOPT_WRITEFUNCTION, discard);
    return easy;
}

// The connections libcurl opened for the handle's last request: 0 when it reused one.
long performAndCountConnections(CURL* easy) {
    EXPECT_EQ(curl_easy_perform(easy), CURLE_OK);
    long connects = -1;
    curl_easy_getinfo(easy, CURLINFO_NUM_CONNECTS, &connects);
    return connects;
}

// Every "on a kept-alive connection" assertion rests on the server's count of a connection's requests:
// here it is held against libcurl's own word on whether each request opened a connection.
TEST(TestApiServerTest, CountsTheRequestsEachConnectionCarried) {
    support::TestApiServer server;
    server.keepConnectionsAlive();
    const Easy first = easyFor(server.root() + "/first");
    const Easy second = easyFor(server.root() + "/second");

    EXPECT_EQ(performAndCountConnections(first.get()), 1);
    EXPECT_EQ(performAndCountConnections(first.get()), 0);
    EXPECT_EQ(performAndCountConnections(second.get()), 1);
    EXPECT_EQ(performAndCountConnections(first.get()), 0);

    std::vector<std::size_t> uses;
    for (const auto& request : server.requests())
        uses.push_back(request.connectionUse);
    EXPECT_EQ(uses, (std::vector<std::size_t>{1, 2, 1, 3}));
}

} // namespace
