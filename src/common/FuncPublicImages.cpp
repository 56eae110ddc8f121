/*
 * Builds image names, picture addresses and file paths: bundled images, addresses under the API
 * base URL, and the caches, documents or resources folder. It splits file names into stem and
 * extension, and scales an image to fit a box.
 */
#include "common/AppSettings.h"
#include "common/FuncPublic.h"
#include "kit/Image.h"
#include "kit/Runtime.h"

#include <algorithm>

std::shared_ptr<const kit::Image> FuncPublic::CreatedImageFromFile(const std::string& name,
                                                                   const std::string& type) {
    // ("icon", "png") asks for "icon.png".
    return kit::Image::named(name + "." + type);
}

std::string FuncPublic::GetNewPhotoUrl(const std::string& path) {
    // No path names no picture: the base address alone is no image.
    if (path.empty())
        return "";
    return kit::Runtime::current().singleton<AppSettings>().apiBaseUrl + path;
}

std::shared_ptr<const kit::Image> FuncPublic::scaleToSize(const std::shared_ptr<const kit::Image>& image,
                                                          kit::Size size) {
    if (!image || size.width <= 0 || size.height <= 0 || image->size().width <= 0 ||
        image->size().height <= 0)
        return nullptr;
    const kit::Size original = image->size();
    // Aspect fit: 200×100 into 100×100 gives scale min(0.5, 1) = 0.5, so a 100×50 picture is drawn
    // at (0, 25), centered with empty bands above and below.
    const double scale = std::min(size.width / original.width, size.height / original.height);
    const kit::Size drawn{original.width * scale, original.height * scale};
    return image->drawnInto(
        size, {(size.width - drawn.width) / 2, (size.height - drawn.height) / 2, drawn.width, drawn.height});
}

// Type 2 is the caches folder, 1 the documents folder, and any other value the resources folder.
std::filesystem::path FuncPublic::getFilePath(const std::string& name, int pathType) {
    switch (pathType) {
    case 2:
        return kit::Runtime::current().home() / "Library" / "Caches" / name;
    case 1:
        return kit::Runtime::current().home() / "Documents" / name;
    default:
        return kit::Image::resourcesFolder() / name;
    }
}

std::string FuncPublic::getStringItem(const std::string& fileName, int withType) {
    const std::filesystem::path path(fileName);
    // A non-zero withType gives the extension without its dot ("a/photo.jpg" → "jpg", "photo" →
    // ""); zero gives the path without its extension ("a/photo").
    if (withType != 0) {
        const std::string extension = path.extension().string();
        return extension.empty() ? extension : extension.substr(1);
    }
    return std::filesystem::path(path).replace_extension().string();
}
