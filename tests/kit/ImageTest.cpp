#include "kit/Image.h"

#include "support/CapturedStderr.h"
#include "support/ManualRuntime.h"

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <gmock/gmock.h>

namespace {

using kit::Image;

// A picture with distinct colours and partial transparency, so codec mistakes (channel order,
// premultiplication, row order) show.
Image gradient(int width, int height, double scale = 1) {
    std::vector<std::uint8_t> rgba;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            rgba.push_back(static_cast<std::uint8_t>(x * 255 / std::max(1, width - 1)));
            rgba.push_back(static_cast<std::uint8_t>(y * 255 / std::max(1, height - 1)));
            rgba.push_back(200);
            rgba.push_back(static_cast<std::uint8_t>(255 - (x + y) % 128));
        }
    return Image(width, height, std::move(rgba), scale);
}

double meanError(const Image& a, const Image& b) {
    double total = 0;
    for (std::size_t i = 0; i < a.rgba().size(); i += 4)
        for (std::size_t c = 0; c < 3; ++c)
            total += std::abs(int(a.rgba()[i + c]) - int(b.rgba()[i + c]));
    return total / (a.rgba().size() / 4 * 3);
}

void writeFile(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

std::uint32_t crc32(const std::uint8_t* data, std::size_t size) {
    std::uint32_t crc = 0xFFFFFFFFu;
    for (std::size_t i = 0; i < size; ++i) {
        crc ^= data[i];
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

void putBigEndian(std::vector<std::uint8_t>& bytes, std::size_t at, std::uint32_t value, int width) {
    for (int i = 0; i < width; ++i)
        bytes[at + i] = static_cast<std::uint8_t>(value >> (8 * (width - 1 - i)));
}

// A small real PNG whose header declares another size (its checksum made to match).
std::vector<std::uint8_t> pngDeclaring(std::uint32_t width, std::uint32_t height) {
    auto bytes = gradient(2, 2).encodePng();
    // Signature (8), IHDR length (4) and type (4), then width and height.
    putBigEndian(bytes, 16, width, 4);
    putBigEndian(bytes, 20, height, 4);
    putBigEndian(bytes, 29, crc32(bytes.data() + 12, 17), 4);
    return bytes;
}

// A small real JPEG whose frame header declares another size.
std::vector<std::uint8_t> jpegDeclaring(std::uint16_t width, std::uint16_t height) {
    auto bytes = gradient(2, 2).encodeJpeg(0.6);
    for (std::size_t at = 2; at + 9 < bytes.size(); ++at) {
        if (bytes[at] == 0xFF && bytes[at + 1] == 0xC0) {
            // Marker (2), length (2), precision (1), then height and width.
            putBigEndian(bytes, at + 5, height, 2);
            putBigEndian(bytes, at + 7, width, 2);
            break;
        }
    }
    return bytes;
}

TEST(ImageTest, PngRoundTripKeepsEveryPixelAndAlpha) {
    const Image original = gradient(37, 21);
    const auto decoded = Image::decode(original.encodePng());
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->pixelWidth(), 37);
    EXPECT_EQ(decoded->pixelHeight(), 21);
    EXPECT_EQ(decoded->rgba(), original.rgba());
}

TEST(ImageTest, JpegIsOpaqueAndHigherQualityIsCloserAndLarger) {
    const Image original = gradient(64, 48);
    const auto rough = original.encodeJpeg(0.1);
    const auto fine = original.encodeJpeg(0.9);
    EXPECT_LT(rough.size(), fine.size());
    const auto roughImage = Image::decode(rough);
    const auto fineImage = Image::decode(fine);
    ASSERT_TRUE(roughImage && fineImage);
    EXPECT_EQ(fineImage->size(), (kit::Size{64, 48}));
    EXPECT_LT(meanError(original, *fineImage), meanError(original, *roughImage));
    EXPECT_LT(meanError(original, *fineImage), 4);
    EXPECT_EQ(fineImage->pixelAt(10, 10).alpha, 1);
}

TEST(ImageTest, DataThatIsNotAnImageDecodesToNothing) {
    const auto png = gradient(8, 8).encodePng();
    const auto jpeg = gradient(8, 8).encodeJpeg(0.6);
    const std::vector<std::vector<std::uint8_t>> broken{
        {},
        {'G', 'I', 'F', '8', '9', 'a'},
        {png.begin(), png.begin() + static_cast<std::ptrdiff_t>(png.size() / 2)},
        {jpeg.begin(), jpeg.begin() + 20},
    };
    for (const auto& bytes : broken) {
        support::captureStderr();
        EXPECT_EQ(Image::decode(bytes), nullptr) << bytes.size() << " bytes";
        EXPECT_THAT(support::capturedStderr(), testing::HasSubstr("cannot decode"));
    }
}

TEST(ImageTest, ImagesDeclaringMoreThanTheirBytesHoldAreRefused) {
    constexpr const char* kOverLimit = "over the limit of 16777216";
    constexpr const char* kSideOverLimit = "side over the limit of 32767";
    // The cheapest sizes over a limit come first and the first wrong verdict ends the test: without the
    // limit, the larger ones would take gigabytes.
    const struct {
        const char* name;
        std::vector<std::uint8_t> bytes;
        // What the log says of a refused image; nullptr when it decodes.
        const char* reason;
    } cases[]{
        {"png 2 x 2", pngDeclaring(2, 2), nullptr},
        {"jpeg 2 x 2", jpegDeclaring(2, 2), nullptr},
        {"png 4097 x 4096", pngDeclaring(4097, 4096), kOverLimit},
        {"jpeg 4097 x 4096", jpegDeclaring(4097, 4096), kOverLimit},
        // Within the pixel limit, but no drawing surface is that wide or tall.
        {"png 40000 x 100", pngDeclaring(40000, 100), kSideOverLimit},
        {"png 100 x 40000", pngDeclaring(100, 40000), kSideOverLimit},
        {"jpeg 40000 x 100", jpegDeclaring(40000, 100), kSideOverLimit},
        // Within the limit, but its data ends long before its pixels: the rest would be made up.
        {"jpeg 4000 x 4000 of a 2 x 2 image's data", jpegDeclaring(4000, 4000), "premature end"},
        // 20000 x 20000 is 1.6 GB of pixels; 65535 x 65535 wraps libpng's 32-bit size.
        {"png 20000 x 20000", pngDeclaring(20000, 20000), kOverLimit},
        {"png 65535 x 65535", pngDeclaring(65535, 65535), kSideOverLimit},
        {"jpeg 65500 x 65500", jpegDeclaring(65500, 65500), kSideOverLimit},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        support::captureStderr();
        const auto image = Image::decode(c.bytes);
        const std::string logged = support::capturedStderr();
        ASSERT_EQ(image == nullptr, c.reason != nullptr);
        if (c.reason) {
            ASSERT_THAT(logged, testing::HasSubstr(c.reason)) << logged;
        }
    }
}

TEST(ImageTest, SizeInPointsIsPixelsOverScale) {
    const Image image = gradient(88, 40, 2);
    EXPECT_EQ(image.size(), (kit::Size{44, 20}));
    EXPECT_EQ(image.scale(), 2);
    EXPECT_THROW(Image(2, 2, std::vector<std::uint8_t>(15)), std::invalid_argument);
}

TEST(ImageTest, FilledImageHasTheColourEverywhere) {
    const auto image = Image::filled(kit::Color::rgb(239, 237, 231), {3, 2});
    ASSERT_EQ(image->pixelWidth(), 3);
    EXPECT_EQ(image->pixelAt(2, 1), kit::Color::rgb(239, 237, 231));
}

TEST(ImageTest, BundleNamesFindTheDoubleScaleFileWhateverFormTheyTake) {
    support::TemporaryHome home;
    const auto bundle = home.path() / "bundle";
    writeFile(bundle / "images" / "arrow_left@2x.png", gradient(20, 40).encodePng());
    writeFile(bundle / "images" / "logo.png", gradient(10, 6).encodePng());
    kit::Runtime runtime({home.path(), true, bundle});

    for (const std::string name : {"arrow_left", "arrow_left.png", "arrow_left@2x.png"}) {
        const auto image = Image::named(name);
        ASSERT_TRUE(image) << name;
        EXPECT_EQ(image->scale(), 2) << name;
        EXPECT_EQ(image->size(), (kit::Size{10, 20})) << name;
    }
    const auto single = Image::named("logo");
    ASSERT_TRUE(single);
    EXPECT_EQ(single->size(), (kit::Size{10, 6}));
}

TEST(ImageTest, MissingBundleNameGivesNoImageAndALogLine) {
    support::TemporaryHome home;
    kit::Runtime runtime({home.path(), true, home.path() / "empty"});
    support::captureStderr();
    EXPECT_EQ(Image::named("no_such_icon"), nullptr);
    EXPECT_THAT(support::capturedStderr(), testing::HasSubstr("\"no_such_icon\""));
}

TEST(ImageTest, BundleFolderFallsBackToTheEnvironmentThenTheSourceTree) {
    const char* given = std::getenv("WATCHAPP_RESOURCES");
    const std::string saved = given ? given : "";
    ASSERT_EQ(unsetenv("WATCHAPP_RESOURCES"), 0);
    EXPECT_EQ(Image::resourcesFolder().filename(), "resources");
    ASSERT_EQ(setenv("WATCHAPP_RESOURCES", "/somewhere/else", 1), 0);
    EXPECT_EQ(Image::resourcesFolder(), "/somewhere/else");
    {
        support::TemporaryHome home;
        kit::Runtime runtime({home.path(), true, home.path() / "set"});
        EXPECT_EQ(Image::resourcesFolder(), home.path() / "set");
    }
    if (given)
        setenv("WATCHAPP_RESOURCES", saved.c_str(), 1);
    else
        unsetenv("WATCHAPP_RESOURCES");
}

// A 4 x 4 picture: a one-pixel red frame around blue.
kit::ImagePtr framedSquare() {
    std::vector<std::uint8_t> rgba;
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) {
            const bool edge = x == 0 || y == 0 || x == 3 || y == 3;
            rgba.insert(rgba.end(), {std::uint8_t(edge ? 255 : 0), 0, std::uint8_t(edge ? 0 : 255), 255});
        }
    return std::make_shared<const Image>(4, 4, std::move(rgba));
}

bool isRed(kit::Color c) {
    return c.red > 0.9 && c.blue < 0.1;
}
bool isBlue(kit::Color c) {
    return c.blue > 0.9 && c.red < 0.1;
}

TEST(ImageTest, ResizableImageKeepsItsCapsWhenDrawnLarger) {
    for (const auto mode : {kit::ResizingMode::Tile, kit::ResizingMode::Stretch}) {
        const auto resizable = framedSquare()->resizableImage({1, 1, 1, 1}, mode);
        EXPECT_TRUE(resizable->isResizable());
        const auto drawn = resizable->drawnInto({20, 10}, {0, 0, 20, 10});
        ASSERT_EQ(drawn->pixelWidth(), 20);
        for (const auto& [x, y] : {std::pair{0, 0}, {19, 9}, {10, 0}, {0, 5}, {19, 5}, {10, 9}})
            EXPECT_TRUE(isRed(drawn->pixelAt(x, y))) << x << "," << y;
        for (const auto& [x, y] : {std::pair{1, 1}, {10, 5}, {18, 8}})
            EXPECT_TRUE(isBlue(drawn->pixelAt(x, y))) << x << "," << y;
    }
    // Without caps the frame stretches with the rest: five pixels of red at the left.
    const auto stretched = framedSquare()->drawnInto({20, 10}, {0, 0, 20, 10});
    EXPECT_FALSE(isBlue(stretched->pixelAt(3, 5)));
}

TEST(ImageTest, CapsOfHalfTheSideStretchTheMiddlePixelWithoutGaps) {
    const auto bubble = framedSquare()->resizableImage({2, 2, 2, 2});
    const auto drawn = bubble->drawnInto({20, 10}, {0, 0, 20, 10});
    for (int x = 0; x < 20; ++x)
        for (int y = 0; y < 10; ++y)
            ASSERT_EQ(drawn->pixelAt(x, y).alpha, 1) << x << "," << y;
    EXPECT_TRUE(isRed(drawn->pixelAt(10, 0)));
    EXPECT_TRUE(isBlue(drawn->pixelAt(10, 5)));
}

// A 16 x 16 picture at scale 2 with a one-pixel red frame around blue, made resizable with caps of half its
// sides, drawn narrower than its caps and taller than itself: the caps shrink together and meet on a whole
// pixel (a seam of half-covered pixels otherwise), and the tiled middle row shrinks across with them, its
// frame in line with the caps' (drawn at its own width, it would lose the right edge and stand apart).
TEST(ImageTest, CapsThatDoNotFitShrinkTogetherAndTheMiddleRowWithThem) {
    std::vector<std::uint8_t> rgba;
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
            const bool edge = x == 0 || y == 0 || x == 15 || y == 15;
            rgba.insert(rgba.end(), {std::uint8_t(edge ? 255 : 0), 0, std::uint8_t(edge ? 0 : 255), 255});
        }
    const auto bubble =
        std::make_shared<const Image>(16, 16, std::move(rgba), 2)->resizableImage({4, 4, 4, 4});
    const auto drawn = bubble->drawnInto({4.5, 12}, {0, 0, 4.5, 12});
    ASSERT_EQ(drawn->pixelWidth(), 9);
    // The shrunk frame blends with the blue beside it, the same in every row.
    const kit::Color left = drawn->pixelAt(0, 1);
    const kit::Color right = drawn->pixelAt(8, 1);
    EXPECT_GT(left.red, 0.5);
    EXPECT_GT(right.red, 0.5);
    for (int y = 0; y < 24; ++y) {
        for (int x = 0; x < 9; ++x)
            ASSERT_EQ(drawn->pixelAt(x, y).alpha, 1) << x << "," << y;
        if (y == 0 || y == 23)
            continue;
        EXPECT_EQ(drawn->pixelAt(0, y), left) << y;
        EXPECT_EQ(drawn->pixelAt(8, y), right) << y;
        EXPECT_TRUE(isBlue(drawn->pixelAt(4, y))) << y;
    }
}

TEST(ImageTest, DrawnIntoPlacesTheImageAndLeavesTheRestTransparent) {
    const auto drawn = framedSquare()->drawnInto({10, 4}, {3, 0, 4, 4});
    EXPECT_EQ(drawn->pixelAt(1, 2).alpha, 0);
    EXPECT_TRUE(isRed(drawn->pixelAt(3, 0)));
    EXPECT_TRUE(isBlue(drawn->pixelAt(4, 1)));
    EXPECT_EQ(drawn->pixelAt(8, 2).alpha, 0);
}

} // namespace

namespace {

TEST(ImageTest, APictureIsReducedToTheFewestPixelsThatShowItInItsBox) {
    const auto photo = std::make_shared<const Image>(gradient(400, 200));
    struct Case {
        const char* name;
        kit::ShownBox box;
        int expectedWidth;
        int expectedHeight;
    };
    const Case cases[]{
        {"covering a square", {{100, 100}, true}, 200, 100},
        {"inside a square", {{100, 100}, false}, 100, 50},
        {"inside a tall box", {{100, 400}, false}, 100, 50},
        {"covering a box larger than the picture", {{800, 100}, true}, 400, 200},
        {"an empty box", {}, 400, 200},
        {"a thin line", {{1, 1}, false}, 1, 1},
    };
    for (const auto& c : cases) {
        const auto reduced = Image::reduced(photo, c.box);
        ASSERT_TRUE(reduced) << c.name;
        EXPECT_EQ(reduced->pixelWidth(), c.expectedWidth) << c.name;
        EXPECT_EQ(reduced->pixelHeight(), c.expectedHeight) << c.name;
        // The same picture at fewer pixels: the points it takes in a layout stay (to a pixel's rounding).
        EXPECT_NEAR(reduced->size().width, 400, 0.01) << c.name;
        EXPECT_NEAR(reduced->size().height, 200, 200.0 / c.expectedHeight + 0.01) << c.name;
    }
    // Reduced, not cut: the colours at the far corners remain.
    const auto small = Image::reduced(photo, {{40, 40}, false});
    EXPECT_NEAR(small->pixelAt(small->pixelWidth() - 1, 0).red, 1, 0.05);
    EXPECT_NEAR(small->pixelAt(0, small->pixelHeight() - 1).green, 1, 0.05);
}

// Whole pixels cannot keep both sides of a thin or odd picture in proportion; its size in points must
// stay exact all the same, since aspect-fit drawing follows it.
TEST(ImageTest, AReducedPictureKeepsItsSizeInPointsExactly) {
    struct Case {
        const char* name;
        int width;
        int height;
        kit::ShownBox box;
    };
    const Case cases[]{
        {"a thin picture inside a square", 3, 900, {{100, 100}, false}},
        {"an odd picture covering a square", 255, 256, {{40, 40}, true}},
    };
    for (const auto& c : cases) {
        const auto picture = Image::filled(kit::Color{1, 0, 0, 1}, {double(c.width), double(c.height)});
        const auto reduced = Image::reduced(picture, c.box);
        ASSERT_NE(reduced, picture) << c.name;
        EXPECT_EQ(reduced->size(), (kit::Size{double(c.width), double(c.height)})) << c.name;
    }
}

TEST(ImageTest, ABundleImageIsDecodedOnceForTheWholeRuntime) {
    support::TemporaryHome home;
    const auto bundle = home.path() / "bundle";
    writeFile(bundle / "images" / "avatar@2x.png", gradient(120, 120).encodePng());
    kit::Runtime runtime({home.path(), true, bundle});
    const auto first = Image::named("avatar");
    ASSERT_TRUE(first);
    // A list of a thousand rows showing the placeholder holds one picture, not a thousand.
    EXPECT_EQ(Image::named("avatar"), first);
    EXPECT_EQ(Image::named("avatar")->name(), "avatar");
    // A file written anew is read again.
    writeFile(bundle / "images" / "avatar@2x.png", gradient(60, 60).encodePng());
    EXPECT_EQ(Image::named("avatar")->size(), (kit::Size{30, 30}));
}

} // namespace
