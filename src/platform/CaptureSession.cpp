/*
 * A session registers with the shared camera when started and unregisters when stopped.
 * captureFrame shows each frame in the preview, reads its codes, and posts any that are found to
 * the handler.
 */
#include "platform/CaptureSession.h"

#include "kit/Runtime.h"
#include "platform/Camera.h"
#include "platform/QrCodeReader.h"

namespace platform {

void CaptureSession::startRunning() {
    m_running = true;
    Camera::shared().sessionStarted(shared_from_this());
}

void CaptureSession::stopRunning() {
    m_running = false;
    Camera::shared().sessionStopped(*this);
}

std::vector<std::string> CaptureSession::captureFrame(const kit::ImagePtr& frame) {
    if (!m_running || !frame)
        return {};
    if (const auto preview = m_preview.lock())
        preview->setImage(frame);
    auto codes = QrCodeReader::read(*frame);
    if (!codes.empty()) {
        // The posted task holds the session weakly, so a session released before the loop runs it
        // is skipped.
        kit::Runtime::current().loop().post([weakSelf = weak_from_this(), codes] {
            const auto self = weakSelf.lock();
            if (self && self->m_handler)
                self->m_handler(codes);
        });
    }
    return codes;
}

} // namespace platform
