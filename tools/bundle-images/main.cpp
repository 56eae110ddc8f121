// Draws the application's bundle images into <resources>/images. Run by hand after changing a
// picture; the PNG files are kept in the repository.
#include "Catalogue.h"

#include <cairo.h>
#include <cstdio>
#include <filesystem>
#include <set>

int main(int argc, char** argv) {
    // Exactly one argument, the resources folder, is accepted; any other count exits with 2, apart
    // from the 1 used for a duplicate name or a failed write.
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <resources folder>\n", argv[0]);
        return 2;
    }
    const std::filesystem::path folder = std::filesystem::path(argv[1]) / "images";
    // This succeeds when the folder already exists; a filesystem failure throws instead of
    // returning an exit code.
    std::filesystem::create_directories(folder);

    std::vector<BundleImage> images;
    addBarAndButtonImages(images);
    addListIcons(images);
    addPictures(images);
    addFaces(images);

    std::set<std::string> written;
    for (const auto& image : images) {
        // The duplicate check runs before drawing, so a second entry never overwrites an earlier
        // file.
        if (!written.insert(image.file).second) {
            std::fprintf(stderr, "%s is listed twice\n", image.file.c_str());
            return 1;
        }
        // The surface is twice the listed size and scaled by 2, so drawing code works in listed
        // units: a 20 by 10 image becomes a 40 by 20 pixel PNG.
        cairo_surface_t* surface = cairo_image_surface_create(
            CAIRO_FORMAT_ARGB32, static_cast<int>(image.width * 2), static_cast<int>(image.height * 2));
        cairo_t* cr = cairo_create(surface);
        cairo_scale(cr, 2, 2);
        image.draw(cr, image.width, image.height);
        cairo_destroy(cr);
        const auto path = folder / image.file;
        const cairo_status_t status = cairo_surface_write_to_png(surface, path.c_str());
        // The surface is freed before the status check, so a failed write does not leak it.
        cairo_surface_destroy(surface);
        if (status != CAIRO_STATUS_SUCCESS) {
            std::fprintf(stderr, "cannot write %s: %s\n", path.c_str(), cairo_status_to_string(status));
            return 1;
        }
    }
    std::printf("%zu images in %s\n", written.size(), folder.c_str());
    return 0;
}
