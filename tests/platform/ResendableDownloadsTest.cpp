/*
 * Checks that each kind of idempotent download survives a kept-alive connection that drops before
 * any reply. Each download is tried in turn: a web image, a map tile, the offline-map catalogue,
 * the package that catalogue lists, and an FAQ page. For each path, the scripted server first
 * drops the connection and then serves the real reply. The test then waits until the client's
 * result is visible, and checks that exactly two requests went out: the first on the reused
 * connection and the second on a fresh one. The entries run in order, because the package download
 * needs the municipality that the catalogue entry loaded.
 */
#include "MapTiles.h"
#include "kit/HttpClient.h"
#include "kit/WebView.h"
#include "platform/MapTileSource.h"
#include "platform/OfflineMapService.h"
#include "platform/WebImageCache.h"
#include "platform/WebPageLoader.h"
#include "support/KeptAliveConnection.h"
#include "support/WebImageServerTest.h"
#include "support/ZipBuilder.h"

#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <string>

namespace {

using platform::OfflineMapService;

// Records whether the web view reported a finished load.
struct PageFinished : kit::WebViewDelegate {
    void webViewDidFinishLoad(kit::WebView&) override { finished = true; }
    bool finished = false;
};

// Downloads that change nothing on the server, each on the connection an earlier exchange left alive.
class ResendableDownloadsTest : public support::WebImageServerTest {
protected:
    // Points the tile source, the offline-map service and the page loader all at the scripted test
    // server.
    ResendableDownloadsTest() {
        tiles.setUrlTemplate(server.root() + "/tiles/{z}/{x}/{y}.png");
        OfflineMapService::shared().setServerUrl(server.root() + "/maps/");
        webView->setDelegate(&page);
    }
    // The page is destroyed before the web view and the loader, so the web view's pointer to it is
    // cleared first.
    ~ResendableDownloadsTest() override { webView->setDelegate(nullptr); }

    // The catalogue lists one municipality. Its size equals the archive's byte count, and its
    // relative URL resolves to the `/maps/bj.zip` path scripted below.
    std::string catalogue() const {
        return R"({"version":"1","municipalities":[{"name":"北京市","adcode":"110000","size":)" +
               std::to_string(archive.size()) + R"(,"url":"bj.zip"}]})";
    }

    // A zip with a single green tile. Its presence in the install folder later shows that the
    // package was unpacked.
    const std::string archive =
        support::ZipBuilder().file("tiles/3/6/3.png", support::tileBytes(kGreen)).bytes();
    platform::MapTileSource tiles;
    // With the URL template, this key requests `/tiles/15/1/1.png`.
    const platform::MapTileKey tile{15, 1, 1};
    std::shared_ptr<kit::WebView> webView = std::make_shared<kit::WebView>();
    platform::WebPageLoader loader{webView};
    PageFinished page;
};

// A kept-alive connection that dies after such a request went out and before any reply: the request goes
// again on a fresh connection, and what it fetched is there as if nothing had happened.
TEST_F(ResendableDownloadsTest, ADownloadDroppedOnAKeptAliveConnectionGoesAgainAndArrives) {
    kit::ImagePtr picture;
    std::optional<bool> newerCatalogue;
    bool installed = false;
    // Only the address is passed to the image cache, as the identity of the requester.
    const int receiver = 0;
    const auto served = [](std::string body, const char* contentType) {
        support::ScriptedReply reply;
        reply.body = std::move(body);
        reply.contentType = contentType;
        return reply;
    };
    const struct {
        const char* what;
        const char* path;
        support::ScriptedReply reply;
        std::function<void()> start;
        // What a parent sees once it arrived.
        std::function<bool()> arrived;
    } downloads[] = {
        {"a web image", "/images/head.png", support::pngReply(support::pngBytes(kRed, {4, 4})),
         [&] {
             platform::WebImageCache::shared().load(server.root() + "/images/head.png", &receiver,
                                                    [&](const kit::ImagePtr& image) { picture = image; });
         },
         [&] { return colorOf(picture) == kRed; }},
        {"a map tile", "/tiles/15/1/1.png", support::pngReply(support::tileBytes(kRed)),
         [&] { tiles.show(this, {tile}, false); }, [&] { return colorOf(tiles.tile(tile)) == kRed; }},
        {"the offline map catalogue", "/maps/catalog.json", support::ScriptedReply::json(catalogue()),
         [&] { OfflineMapService::shared().checkNewestData([&](bool newer) { newerCatalogue = newer; }); },
         [&] { return newerCatalogue == true && OfflineMapService::shared().municipalities().size() == 1; }},
        // The package the catalogue above lists.
        {"an offline map package", "/maps/bj.zip", served(archive, "application/zip"),
         [&] {
             OfflineMapService::shared().download(
                 OfflineMapService::shared().municipalities().at(0),
                 [&](const platform::OfflineMapItemPtr&, int stage, const kit::HttpTransferProgress&) {
                     // Latches true once any progress callback reports the Finished stage.
                     installed = installed || stage == OfflineMapService::Finished;
                 });
         },
         [&] {
             return installed && std::filesystem::exists(OfflineMapService::shared().installFolder("110000") /
                                                         "tiles/3/6/3.png");
         }},
        {"the FAQ page", "/faq.html", served("<html>常见问题</html>", "text/html"),
         [&] { loader.load(server.root() + "/faq.html"); }, [&] { return page.finished; }},
    };
    // Leaves a connection open with one exchange already made, so the next request reuses it.
    ASSERT_TRUE(support::keepAConnectionAlive(server, runtime));
    for (const auto& [what, path, reply, start, arrived] : downloads) {
        SCOPED_TRACE(what);
        // Replies for a path are used in the order they are queued: the first request sees the
        // drop and the repeat gets the real body.
        server.reply(path, support::ScriptedReply::droppedConnection());
        server.reply(path, reply);
        start();
        EXPECT_TRUE(waitUntil(arrived));
        const auto sent = server.requestsFor(path);
        ASSERT_EQ(sent.size(), 2u);
        // `connectionUse` counts exchanges on a connection, so a value above 1 means the request
        // reused the kept-alive one.
        EXPECT_GT(sent[0].connectionUse, 1u) << "dropped on a kept-alive connection";
        EXPECT_EQ(sent[1].connectionUse, 1u) << "sent again on a fresh one";
    }
}

} // namespace
