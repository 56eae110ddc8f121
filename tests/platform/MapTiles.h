#pragma once

#include "kit/Image.h"
#include "platform/MapTileSource.h"
#include "support/TestApiServer.h"

#include <string>

namespace support {

// The bytes of a PNG of one colour.
inline std::string pngBytes(kit::Color color, kit::Size size) {
    const auto png = kit::Image::filled(color, size)->encodePng();
    return {png.begin(), png.end()};
}

// A map tile of one colour, as the tile server sends it.
inline std::string tileBytes(kit::Color color) {
    return pngBytes(color, {platform::MapTileSource::kTilePixels, platform::MapTileSource::kTilePixels});
}

inline ScriptedReply pngReply(std::string bytes) {
    ScriptedReply reply;
    reply.body = std::move(bytes);
    reply.contentType = "image/png";
    return reply;
}

} // namespace support
