/*
 * Builds and transforms immutable RGBA images: decoding PNG or JPEG bytes and files, finding
 * bundle images by name, making plain fills, reducing, encoding and redrawing. A bundle lookup
 * runs named, then bundlePath, fromBundle, fromFile and decode. While a Runtime exists, its
 * results are cached per runtime under the name asked for. Copies that carry a name, cap insets or
 * a kept point size are built by copying an Image, setting the private field, and only then
 * handing it out as a const ImagePtr.
 */
#include "kit/Image.h"

#include "kit/Canvas.h"
#include "kit/ImageSurface.h"
#include "kit/JpegCodec.h"
#include "kit/Log.h"
#include "kit/PngCodec.h"
#include "kit/Runtime.h"

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <optional>
#include <stdexcept>
#include <unordered_map>

#ifndef WATCHAPP_SOURCE_RESOURCES
// Used by resourcesFolder only when neither the runtime nor the WATCHAPP_RESOURCES environment
// variable names a folder.
#define WATCHAPP_SOURCE_RESOURCES "resources"
#endif

namespace kit {

namespace {

// Returns nullopt only when the file cannot be opened. An existing empty file gives an empty
// vector, which decode then has to reject.
std::optional<std::vector<std::uint8_t>> readFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return std::nullopt;
    return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

bool endsWith(const std::string& text, const std::string& suffix) {
    return text.size() >= suffix.size() &&
           text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0;
}

// "name", "name.png" and "name@2x.png" all give "name".
std::string baseName(std::string name) {
    if (endsWith(name, ".png"))
        name.resize(name.size() - 4);
    if (endsWith(name, "@2x"))
        name.resize(name.size() - 3);
    return name;
}

// Bundle images by the name asked for, for the runtime's life: a list of a thousand rows shows one
// placeholder picture, not a thousand decoded copies. Images are immutable, so sharing them is safe. A file
// written anew (another time or size) is read again.
struct BundleImageCache {
    struct Entry {
        std::filesystem::path path;
        std::filesystem::file_time_type written;
        std::uintmax_t size = 0;
        ImagePtr image;
    };
    std::unordered_map<std::string, Entry> byName;
};

// The bundle file standing for the name: name@2x.png, then name.png, then the name as given.
std::optional<std::filesystem::path> bundlePath(const std::string& name) {
    const auto folder = Image::resourcesFolder() / "images";
    const std::string base = baseName(name);
    for (const auto& candidate : {base + "@2x.png", base + ".png", name}) {
        const auto path = folder / candidate;
        if (!candidate.empty() && std::filesystem::is_regular_file(path))
            return path;
    }
    return std::nullopt;
}

// The picture at width x height pixels (no more than it has), each the average of the source pixels it
// covers, weighted by their alpha so that transparent pixels lend no colour. One pass over the source
// whatever the ratio: a 4096-pixel photo is reduced to a thumbnail in tens of milliseconds.
std::vector<std::uint8_t> averaged(const std::vector<std::uint8_t>& rgba, int fromWidth, int fromHeight,
                                   int width, int height) {
    // Output column x averages source columns [columnStart[x], columnStart[x+1]). For fromWidth 10
    // and width 4 the starts are 0, 2, 5, 7, 10, giving spans of 2, 3, 2 and 3. Because reduced
    // never asks for more pixels than the source has, each span is at least one column. The 64-bit
    // product keeps x * fromWidth from overflowing.
    std::vector<std::size_t> columnStart(static_cast<std::size_t>(width) + 1);
    for (int x = 0; x <= width; ++x)
        columnStart[static_cast<std::size_t>(x)] =
            static_cast<std::size_t>(std::int64_t{x} * fromWidth / width);
    // Four accumulators per output column (alpha-weighted red, green and blue, plus total alpha),
    // reset for each output row.
    std::vector<std::uint64_t> sums(static_cast<std::size_t>(width) * 4);
    std::vector<std::uint8_t> out(static_cast<std::size_t>(width) * height * 4);
    for (int y = 0; y < height; ++y) {
        // Rows are split like the columns, so output row y sums source rows top to bottom - 1.
        const auto top = static_cast<int>(std::int64_t{y} * fromHeight / height);
        const auto bottom = static_cast<int>(std::int64_t{y + 1} * fromHeight / height);
        std::fill(sums.begin(), sums.end(), 0);
        for (int row = top; row < bottom; ++row) {
            const std::uint8_t* line = &rgba[static_cast<std::size_t>(row) * fromWidth * 4];
            for (std::size_t x = 0; x < static_cast<std::size_t>(width); ++x) {
                std::uint64_t* sum = &sums[x * 4];
                for (std::size_t column = columnStart[x]; column < columnStart[x + 1]; ++column) {
                    const std::uint8_t* pixel = line + column * 4;
                    const std::uint64_t alpha = pixel[3];
                    // A channel can add up to 255 * 255 per source pixel, so the sums are 64-bit
                    // even for a whole photo in one block.
                    sum[0] += pixel[0] * alpha;
                    sum[1] += pixel[1] * alpha;
                    sum[2] += pixel[2] * alpha;
                    sum[3] += alpha;
                }
            }
        }
        for (std::size_t x = 0; x < static_cast<std::size_t>(width); ++x) {
            const std::uint64_t* sum = &sums[x * 4];
            // Alpha is averaged over every covered pixel, while colour is divided by total alpha.
            // An opaque red pixel beside a fully transparent one gives red (255*255 + 127) / 255 =
            // 255 and alpha (255 + 1) / 2 = 128. The colour stays pure red instead of darkening.
            const std::uint64_t count =
                static_cast<std::uint64_t>(bottom - top) * (columnStart[x + 1] - columnStart[x]);
            std::uint8_t* pixel = &out[(static_cast<std::size_t>(y) * width + x) * 4];
            for (int channel = 0; channel < 3; ++channel)
                pixel[channel] =
                    sum[3] == 0 ? 0 : static_cast<std::uint8_t>((sum[channel] + sum[3] / 2) / sum[3]);
            pixel[3] = static_cast<std::uint8_t>((sum[3] + count / 2) / count);
        }
    }
    return out;
}

} // namespace

// m_size is computed in the initializer list before the checks run. Zero-sized images pass, with
// an empty rgba.
Image::Image(int pixelWidth, int pixelHeight, std::vector<std::uint8_t> rgba, double scale)
    : m_pixelWidth(pixelWidth), m_pixelHeight(pixelHeight), m_rgba(std::move(rgba)),
      m_scale(scale), m_size{pixelWidth / scale, pixelHeight / scale} {
    if (pixelWidth < 0 || pixelHeight < 0 || scale <= 0)
        throw std::invalid_argument("Image: negative size or non-positive scale");
    if (m_rgba.size() != static_cast<std::size_t>(pixelWidth) * pixelHeight * 4)
        throw std::invalid_argument("Image: " + std::to_string(m_rgba.size()) + " bytes for " +
                                    std::to_string(pixelWidth) + " x " + std::to_string(pixelHeight) +
                                    " RGBA pixels");
}

ImagePtr Image::decode(std::span<const std::uint8_t> bytes, double scale) {
    std::string error;
    std::optional<RgbaPixels> pixels;
    // The codec is chosen by the data's signature, never by a file extension.
    if (PngCodec::hasSignature(bytes))
        pixels = PngCodec::decode(bytes, error);
    else if (JpegCodec::hasSignature(bytes))
        pixels = JpegCodec::decode(bytes, error);
    else
        error = "neither PNG nor JPEG data";
    if (!pixels) {
        log("Image: cannot decode " + std::to_string(bytes.size()) + " bytes: " + error);
        return nullptr;
    }
    return std::make_shared<const Image>(pixels->width, pixels->height, std::move(pixels->bytes), scale);
}

ImagePtr Image::fromFile(const std::filesystem::path& path) {
    auto bytes = readFile(path);
    if (!bytes) {
        log("Image: cannot read " + path.string());
        return nullptr;
    }
    const double scale = endsWith(path.stem().string(), "@2x") ? 2 : 1;
    return decode(*bytes, scale);
}

ImagePtr Image::named(const std::string& name) {
    const auto path = bundlePath(name);
    if (!path) {
        log("Image: no bundle image named \"" + name + "\" in " + (resourcesFolder() / "images").string());
        return nullptr;
    }
    // Without a runtime nothing is cached, and every call decodes the file again.
    if (!Runtime::exists())
        return fromBundle(*path, name);
    // The query errors are not acted on. Whatever values come back are stored and compared like
    // any others.
    std::error_code error;
    const auto written = std::filesystem::last_write_time(*path, error);
    const auto size = std::filesystem::file_size(*path, error);
    // Entries are keyed by the name as asked, so "x" and "x.png" get separate entries and each is
    // decoded once.
    auto& cache = Runtime::current().singleton<BundleImageCache>().byName;
    const auto found = cache.find(name);
    if (found != cache.end() && found->second.path == *path && found->second.written == written &&
        found->second.size == size)
        return found->second.image;
    ImagePtr image = fromBundle(*path, name);
    // A failed decode is not cached, so a later call tries the file again.
    if (image)
        cache[name] = {*path, written, size, image};
    return image;
}

ImagePtr Image::fromBundle(const std::filesystem::path& path, const std::string& name) {
    auto image = fromFile(path);
    if (!image)
        return nullptr;
    // The decoded image is copied into a mutable Image so that m_name can be set. baseName turns
    // "btn_back.png" into "btn_back".
    auto named = std::make_shared<Image>(*image);
    named->m_name = baseName(name);
    return named;
}

std::filesystem::path Image::resourcesFolder() {
    // An empty resources setting counts as unset and falls through to the environment.
    if (Runtime::exists() && !Runtime::current().resources().empty())
        return Runtime::current().resources();
    if (const char* fromEnvironment = std::getenv("WATCHAPP_RESOURCES"); fromEnvironment && *fromEnvironment)
        return fromEnvironment;
    return WATCHAPP_SOURCE_RESOURCES;
}

ImagePtr Image::filled(Color color, Size size, double scale) {
    // Pixel sides are rounded: 10.3 points at scale 2 is 20.6, which becomes 21 pixels.
    const int width = static_cast<int>(std::lround(size.width * scale));
    const int height = static_cast<int>(std::lround(size.height * scale));
    const auto channel = [](double value) { return static_cast<std::uint8_t>(std::lround(value * 255)); };
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(width) * height * 4);
    for (std::size_t i = 0; i < rgba.size(); i += 4) {
        rgba[i] = channel(color.red);
        rgba[i + 1] = channel(color.green);
        rgba[i + 2] = channel(color.blue);
        rgba[i + 3] = channel(color.alpha);
    }
    return std::make_shared<const Image>(width, height, std::move(rgba), scale);
}

ImagePtr Image::reduced(const ImagePtr& image, const ShownBox& box) {
    // The same pointer comes back when there is no image or the box needs no fewer pixels.
    if (!image || !box.reduces(image->m_pixelWidth, image->m_pixelHeight))
        return image;
    const double factor = box.scaleFor(image->m_pixelWidth, image->m_pixelHeight);
    // ceil keeps the copy large enough to still cover or fit the box. A 1000 x 500 picture in a
    // 100 x 100 cover box has factors 0.1 and 0.2; cover takes 0.2, giving 200 x 100. Neither side
    // drops below one pixel.
    const int width = std::max(1, static_cast<int>(std::ceil(image->m_pixelWidth * factor)));
    const int height = std::max(1, static_cast<int>(std::ceil(image->m_pixelHeight * factor)));
    auto shown = std::make_shared<Image>(
        width, height, averaged(image->m_rgba, image->m_pixelWidth, image->m_pixelHeight, width, height),
        image->m_scale * width / image->m_pixelWidth);
    shown->m_size = image->m_size;
    return shown;
}

std::vector<std::uint8_t> Image::encodePng() const {
    return PngCodec::encode({m_pixelWidth, m_pixelHeight, m_rgba});
}

std::vector<std::uint8_t> Image::encodeJpeg(double quality) const {
    // Quality is clamped to 0..1 and mapped to 0..100, with a floor of 1: 0.85 gives 85, and 0
    // gives 1.
    const int libjpegQuality = static_cast<int>(std::lround(std::clamp(quality, 0.0, 1.0) * 100));
    return JpegCodec::encode({m_pixelWidth, m_pixelHeight, m_rgba}, std::max(1, libjpegQuality));
}

Color Image::pixelAt(int x, int y) const {
    if (x < 0 || y < 0 || x >= m_pixelWidth || y >= m_pixelHeight)
        throw std::out_of_range("Image::pixelAt: (" + std::to_string(x) + ", " + std::to_string(y) +
                                ") is outside " + std::to_string(m_pixelWidth) + " x " +
                                std::to_string(m_pixelHeight));
    const std::uint8_t* p = &m_rgba[(static_cast<std::size_t>(y) * m_pixelWidth + x) * 4];
    return Color::rgb(p[0], p[1], p[2], p[3] / 255.0);
}

ImagePtr Image::resizableImage(EdgeInsets capInsets, ResizingMode mode) const {
    // A full copy of the pixels with new insets and mode. The name, scale and point size carry
    // over unchanged.
    auto copy = std::make_shared<Image>(*this);
    copy->m_capInsets = capInsets;
    copy->m_resizingMode = mode;
    return copy;
}

ImagePtr Image::drawnInto(Size canvas, Rect target) const {
    // The canvas size in points is converted to pixels at this image's scale. The inner scope ends
    // the Canvas before the surface is read back.
    ImageSurface surface(static_cast<int>(std::lround(canvas.width * m_scale)),
                         static_cast<int>(std::lround(canvas.height * m_scale)));
    {
        Canvas drawing(surface, m_scale);
        drawing.drawImage(*this, target);
    }
    // The same picture at another size keeps its bundle name.
    auto drawn = std::make_shared<Image>(*surface.toImage(m_scale));
    drawn->m_name = m_name;
    return drawn;
}

} // namespace kit
