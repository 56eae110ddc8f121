#pragma once

#include "kit/Geometry.h"

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace kit {

class Image;
using ImagePtr = std::shared_ptr<const Image>;

// How the middle of a resizable image fills the space between its caps.
enum class ResizingMode { Tile, Stretch };

// The pixels a picture is shown at: a box it covers (it may overflow one side, as aspect fill and
// stretching draw it) or fits inside (as aspect fit draws it). An empty box asks for every pixel.
struct ShownBox {
    // Pixels a point takes at the largest scale views are drawn at (snapshots).
    static constexpr double kPixelsPerPoint = 2;

    Size pixels;
    bool cover = true;

    static ShownBox ofPoints(Size points, bool cover) {
        return {{points.width * kPixelsPerPoint, points.height * kPixelsPerPoint}, cover};
    }

    bool isEmpty() const { return pixels.width <= 0 || pixels.height <= 0; }
    // By how much a picture of that many pixels must be scaled to cover (or fit inside) the box: above 1
    // when it has fewer pixels than the box shows.
    double scaleFor(int pixelWidth, int pixelHeight) const {
        const double toWidth = pixels.width / pixelWidth;
        const double toHeight = pixels.height / pixelHeight;
        return cover ? std::max(toWidth, toHeight) : std::min(toWidth, toHeight);
    }
    // Whether a picture of that many pixels shows in the box with fewer of them.
    bool reduces(int pixelWidth, int pixelHeight) const {
        return !isEmpty() && pixelWidth > 0 && pixelHeight > 0 && scaleFor(pixelWidth, pixelHeight) < 1;
    }
    bool operator==(const ShownBox&) const = default;
};

// An immutable bitmap: straight (not premultiplied) RGBA pixels, 8 bits per channel, rows top to
// bottom. Its size in points is its pixel size divided by its scale (2 for "@2x" files), except for a
// reduced copy, which keeps the points of the picture it was reduced from. A resizable image keeps its cap
// insets (in points) unstretched when drawn larger than it is.
class Image {
public:
    // rgba holds pixelWidth * pixelHeight * 4 bytes; throws std::invalid_argument otherwise.
    Image(int pixelWidth, int pixelHeight, std::vector<std::uint8_t> rgba, double scale = 1);

    // PNG or JPEG, told apart by their signatures; nullptr (and a log line) for anything else or
    // for damaged data.
    static ImagePtr decode(std::span<const std::uint8_t> bytes, double scale = 1);
    // Reads a PNG or JPEG file; a name ending in "@2x" (before the extension) gives scale 2.
    static ImagePtr fromFile(const std::filesystem::path& path);
    // The bundle image of that name: "name", "name.png" or "name@2x.png" are the same image, found
    // as name@2x.png, then name.png, then name as given, in resourcesFolder()/images. nullptr and a
    // log line when the bundle has none.
    static ImagePtr named(const std::string& name);
    // The bundle's folder: the runtime's resources setting when one is set, else the environment
    // variable WATCHAPP_RESOURCES, else the source tree's resources/ folder.
    static std::filesystem::path resourcesFolder();

    // A plain image of one colour (scale 1), as the bars and highlighted buttons use.
    static ImagePtr filled(Color color, Size size, double scale = 1);

    std::vector<std::uint8_t> encodePng() const;
    // The same picture with the fewest pixels that still show it whole in the box, never more than it has:
    // a 4096-pixel photo shown as a 100-point thumbnail needs 200 pixels. Its size in points stays exactly
    // (its scale grows), so layout and aspect-fit drawing that read it do not change.
    static ImagePtr reduced(const ImagePtr& image, const ShownBox& box);

    // quality from 0 (smallest) to 1 (best), as the phone's JPEG representation takes it.
    std::vector<std::uint8_t> encodeJpeg(double quality) const;

    Size size() const { return m_size; }
    int pixelWidth() const { return m_pixelWidth; }
    int pixelHeight() const { return m_pixelHeight; }
    double scale() const { return m_scale; }
    const std::vector<std::uint8_t>& rgba() const { return m_rgba; }
    Color pixelAt(int x, int y) const;

    // The bundle name the image was loaded by ("btn_back"), "" for any other image; resizable and
    // redrawn copies keep it.
    const std::string& name() const { return m_name; }

    // The same pixels with cap insets in points.
    ImagePtr resizableImage(EdgeInsets capInsets, ResizingMode mode = ResizingMode::Tile) const;
    const EdgeInsets& capInsets() const { return m_capInsets; }
    ResizingMode resizingMode() const { return m_resizingMode; }
    bool isResizable() const { return m_capInsets != EdgeInsets{}; }

    // A new image of canvas points (at this image's scale, transparent elsewhere) with this image
    // drawn into target, e.g. scaled to fit keeping its proportions; it keeps this image's name.
    ImagePtr drawnInto(Size canvas, Rect target) const;

private:
    // The bundle file decoded, named after the name asked for.
    static ImagePtr fromBundle(const std::filesystem::path& path, const std::string& name);

    int m_pixelWidth;
    int m_pixelHeight;
    std::vector<std::uint8_t> m_rgba;
    double m_scale;
    // Kept apart from the pixels: rounding a reduced copy's sides to whole pixels must not change it.
    Size m_size;
    EdgeInsets m_capInsets;
    ResizingMode m_resizingMode = ResizingMode::Tile;
    std::string m_name;
};

} // namespace kit
