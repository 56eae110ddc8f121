/*
 * Encodes the image as JPEG at the fixed low quality, then turns those bytes into Base64 text to
 * send as a form value.
 */
#include "account/HeadImagePayload.h"

#include "common/MBBase64.h"

std::string HeadImagePayload::text(const kit::Image& image) {
    const auto jpeg = image.encodeJpeg(kJpegQuality);
    return MBBase64::plainBase64Encoding(
        std::string_view(reinterpret_cast<const char*>(jpeg.data()), jpeg.size()));
}
