// A picture from the server or the disk cache decoded and reduced to the box it is shown in. The first five
// bytes give the box (width and height in points, two bytes each, and whether it is covered or fitted);
// the rest are the picture's bytes.
#include "FuzzInput.h"
#include "kit/Image.h"

#include <cstddef>
#include <cstdint>
#include <span>

namespace {

constexpr std::size_t kBoxBytes = 5;

double pointsAt(const std::uint8_t* data) {
    return (data[0] | (data[1] << 8)) % 2048;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < kBoxBytes)
        return 0;
    const auto box = kit::ShownBox::ofPoints({pointsAt(data), pointsAt(data + 2)}, (data[4] & 1) != 0);
    const kit::ImagePtr picture = kit::Image::decode(std::span(data + kBoxBytes, size - kBoxBytes));
    if (!picture)
        return 0;
    const kit::ImagePtr shown = kit::Image::reduced(picture, box);
    using fuzzing::check;
    check(shown != nullptr, "a decoded picture can be shown");
    check(shown->size() == picture->size(), "a reduced picture keeps its size in points");
    check(shown->pixelWidth() <= picture->pixelWidth() && shown->pixelHeight() <= picture->pixelHeight(),
          "reducing never adds pixels");
    check(shown->rgba().size() == static_cast<std::size_t>(shown->pixelWidth()) * shown->pixelHeight() * 4,
          "four bytes for every pixel");
    if (shown != picture) {
        check(shown->pixelWidth() >= 1 && shown->pixelHeight() >= 1, "a reduced picture has pixels");
        check(box.scaleFor(shown->pixelWidth(), shown->pixelHeight()) <= 1 + 1e-9,
              "a reduced picture has every pixel its box shows");
    }
    return 0;
}
