/*
 * Checks that settling waits for map tiles to be fetched and decoded. Afterwards no tile work is
 * left in flight, and every tile the test server answered sits decoded in the tile source's
 * memory.
 */
#include "app/Settling.h"

#include "../platform/MapTiles.h"
#include "kit/HttpClient.h"
#include "platform/MapTileSource.h"
#include "platform/MapView.h"
#include "support/WebImageServerTest.h"

#include <gtest/gtest.h>

namespace {

using platform::MapTileSource;

class SettlingTest : public support::WebImageServerTest {};

// A script's snapshot after `settle` would otherwise draw the tiles whose decoding happened to end first.
TEST_F(SettlingTest, WaitsForTheMapTilesBeingDecoded) {
    MapTileSource::shared().setUrlTemplate(server.root() + "/images/{z}/{x}/{y}.png");
    server.setDefaultReply(support::pngReply(support::tileBytes(kGreen)));
    const auto map = std::make_shared<platform::MapView>(kit::Rect{0, 0, 320, 400});
    map->setZoomLevel(15);
    map->setCenterCoordinate({31.2304, 121.4737});
    EXPECT_EQ(Settling::settle(), 0u);
    EXPECT_EQ(MapTileSource::shared().workingCount(), 0u);
    EXPECT_GT(server.requestCount(), 0u);
    // Each request decodes to one square tile of kTilePixels a side at four bytes a pixel, so
    // memory must hold requestCount × kTilePixels² × 4 bytes; a tile still decoding would leave it
    // short.
    EXPECT_EQ(MapTileSource::shared().memory().bytes(),
              server.requestCount() * MapTileSource::kTilePixels * MapTileSource::kTilePixels * 4)
        << "every tile that arrived is decoded and kept";
}

} // namespace
