/*
 * Renders a view tree into a reused Cairo surface, encodes it as PNG into a reused buffer, and
 * replaces the target file atomically. surfaceFor lays the view out and reallocates the surface
 * only when the pixel size changes. write then draws, flushes, encodes row by row and writes the
 * file.
 */
#include "kit/SnapshotWriter.h"

#include "kit/AtomicFile.h"
#include "kit/PngCodec.h"
#include "kit/Runtime.h"
#include "kit/View.h"

#include <cmath>
#include <stdexcept>
#include <string_view>
#include <system_error>

namespace kit {

namespace {

// Readable by all, written by the owner, as the snapshots were before they were written atomically.
constexpr auto kPngPermissions = std::filesystem::perms::owner_read | std::filesystem::perms::owner_write |
                                 std::filesystem::perms::group_read | std::filesystem::perms::others_read;

} // namespace

SnapshotWriter::SnapshotWriter(double scale) : m_renderer(scale) {
}

SnapshotWriter::SnapshotWriter(double scale, const ViewPainters& painters) : m_renderer(scale, painters) {
}

SnapshotWriter& SnapshotWriter::shared() {
    return Runtime::current().singleton<SnapshotWriter>();
}

ImageSurface& SnapshotWriter::surfaceFor(View& view) {
    // Lays out first, so the bounds used for the pixel size are current.
    view.layoutIfNeeded();
    const Size size = view.bounds().size();
    // Rounds up, so partial points still get a pixel: a width of 100.25 at scale 2 is 200.5, which
    // becomes 201 pixels.
    const int width = static_cast<int>(std::ceil(size.width * m_renderer.scale()));
    const int height = static_cast<int>(std::ceil(size.height * m_renderer.scale()));
    if (!m_surface || m_surface->pixelWidth() != width || m_surface->pixelHeight() != height)
        m_surface = std::make_unique<ImageSurface>(width, height);
    return *m_surface;
}

void SnapshotWriter::write(View& view, const std::filesystem::path& path,
                           const std::vector<ViewPtr>& overlays) {
    ImageSurface& surface = surfaceFor(view);
    m_renderer.renderInto(surface, view, overlays);
    // Flushes pending Cairo drawing before its pixels are read row by row.
    cairo_surface_flush(surface.get());
    PngCodec::encodeRows(
        surface.pixelWidth(), surface.pixelHeight(),
        [&](int y, std::uint8_t* row) { surface.rowToRgba(y, row); }, m_png);
    try {
        writeFileAtomically(path, {reinterpret_cast<const char*>(m_png.data()), m_png.size()},
                            kPngPermissions, Durability::ReplacedAtOnce);
    } catch (const std::system_error& failure) {
        throw std::runtime_error("SnapshotWriter: cannot write " + path.string() + ": " + failure.what());
    }
}

} // namespace kit
