#pragma once

#include "kit/ImageSurface.h"
#include "kit/Renderer.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <vector>

namespace kit {

// Writes snapshots of a view tree as PNG files, one after another, keeping its drawing surface and its
// encoding buffer between them: a snapshot costs the drawing and the compression, not fresh memory that
// must be zeroed and faulted in each time. One per runtime (shared()), for the shell's snapshots.
class SnapshotWriter {
public:
    // The runtime's painters.
    explicit SnapshotWriter(double scale = 2);
    SnapshotWriter(double scale, const ViewPainters& painters);

    static SnapshotWriter& shared();

    // As Renderer::writePng: the view and the overlays, the file replaced atomically; throws
    // std::runtime_error naming the file when it cannot be written.
    void write(View& view, const std::filesystem::path& path, const std::vector<ViewPtr>& overlays = {});

private:
    ImageSurface& surfaceFor(View& view);

    Renderer m_renderer;
    std::unique_ptr<ImageSurface> m_surface;
    std::vector<std::uint8_t> m_png;
};

} // namespace kit
