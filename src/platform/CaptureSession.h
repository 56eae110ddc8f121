#pragma once

#include "kit/Geometry.h"
#include "kit/Image.h"
#include "kit/ImageView.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace platform {

// A camera capture session with a QR metadata output. Frames are still pictures that the camera hands
// over (Camera::feed); while the session runs, each frame is shown in the preview view and read
// (QrCodeReader), and when it holds codes the metadata handler gets their texts on the run loop, as a
// later task. The rectangle of interest is kept as given. Held by a shared_ptr.
class CaptureSession : public std::enable_shared_from_this<CaptureSession> {
public:
    // The texts of the codes found in one frame (never empty).
    using MetadataHandler = std::function<void(const std::vector<std::string>& codes)>;

    void setMetadataHandler(MetadataHandler handler) { m_handler = std::move(handler); }
    kit::Rect rectOfInterest() const { return m_rectOfInterest; }
    void setRectOfInterest(kit::Rect rect) { m_rectOfInterest = rect; }
    // Not owned: shows the last frame.
    void setPreviewView(std::weak_ptr<kit::ImageView> preview) { m_preview = std::move(preview); }

    void startRunning();
    void stopRunning();
    bool isRunning() const { return m_running; }

    // One frame from the camera: nothing is read while the session is stopped. Returns the texts read.
    std::vector<std::string> captureFrame(const kit::ImagePtr& frame);

private:
    MetadataHandler m_handler;
    kit::Rect m_rectOfInterest{0, 0, 1, 1};
    std::weak_ptr<kit::ImageView> m_preview;
    bool m_running = false;
};

} // namespace platform
