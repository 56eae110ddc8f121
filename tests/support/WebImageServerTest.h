#pragma once

#include "kit/Image.h"
#include "platform/WebImageCache.h"
#include "support/ManualRuntime.h"
#include "support/TestApiServer.h"

#include <chrono>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace support {

// Fixture base for web images: the manual-clock runtime and a test server that serves plain-colour
// PNG images by path.
class WebImageServerTest : public ManualRuntimeTest {
protected:
    static constexpr kit::Color kRed{1, 0, 0, 1};
    static constexpr kit::Color kGreen{0, 1, 0, 1};
    static constexpr kit::Color kBlue{0, 0, 1, 1};

    // Serves a 4 x 4 PNG of the colour at /images/<name> and returns its address.
    std::string serveImage(const std::string& name, kit::Color color,
                           std::chrono::milliseconds delay = std::chrono::milliseconds(0)) {
        ScriptedReply reply;
        const auto png = kit::Image::filled(color, {4, 4})->encodePng();
        reply.body.assign(png.begin(), png.end());
        reply.contentType = "image/png";
        reply.delay = delay;
        return serve(name, reply);
    }
    // Serves `reply` at /images/<name> and returns its address.
    std::string serve(const std::string& name, const ScriptedReply& reply) {
        server.reply("/images/" + name, reply);
        return server.root() + "/images/" + name;
    }

    // Picture addresses that lead nowhere on the web, one a real picture file on this machine: none is
    // fetched.
    std::vector<std::string> addressesOffTheWeb() const {
        const auto file = home.path() / "red.png";
        const auto png = kit::Image::filled(kRed, {4, 4})->encodePng();
        std::ofstream(file, std::ios::binary)
            .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
        return {"",        "/vlo2/",      "file://" + file.string(), "ftp://127.0.0.1/red.png",
                "http://", "javascript:x"};
    }

    static kit::ImagePtr placeholder() { return kit::Image::filled(kBlue, {2, 2}); }
    // The colour of an image's first pixel; transparent black for no image.
    static kit::Color colorOf(const kit::ImagePtr& image) {
        return image ? image->pixelAt(0, 0) : kit::Color::clear();
    }

    // Runs the loop until `done` holds, waiting in real time (at most `limit`) for replies.
    bool waitUntil(const std::function<bool()>& done,
                   std::chrono::milliseconds limit = std::chrono::seconds(10)) {
        return loop().runUntil(done, limit);
    }
    // Runs the loop until the cache has looked for its pictures on disk (on its worker), so that what it
    // had to download is on the wire, then waits for the server to have had that many requests.
    bool untilRequested(std::size_t count,
                        const platform::WebImageCache& cache = platform::WebImageCache::shared()) {
        return waitUntil([&] { return cache.workingCount() == 0; }) && server.waitForRequests(count);
    }
    // Runs the loop for a while in real time, so that late replies would arrive.
    void settle(std::chrono::milliseconds time = std::chrono::milliseconds(400)) {
        loop().runUntil([] { return false; }, time);
    }

    TestApiServer server;
};

} // namespace support
