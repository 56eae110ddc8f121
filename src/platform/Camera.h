#pragma once

#include "kit/Image.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform {

class CaptureSession;

// Stands where the phone's camera stood. There is no camera picture here: the camera is fed with still
// pictures (a test or the shell's `scan`), each handed to the newest running capture session. A camera
// can also be absent (the setting "camera": "none"), and then opening it fails. One per runtime.
class Camera {
public:
    // The description of the failure to open an absent camera.
    static constexpr const char* kNoCameraError = "没有可用的摄像头";

    static Camera& shared();

    bool isPresent() const { return m_present; }
    void setPresent(bool present) { m_present = present; }
    // Opening the default video device for input: the error's description when there is no camera.
    std::optional<std::string> openDefaultVideoDevice() const;

    // Hands one frame to the newest running session and returns what it read; nullopt when no session
    // is running.
    std::optional<std::vector<std::string>> feed(const kit::ImagePtr& frame);

private:
    friend class CaptureSession;
    void sessionStarted(const std::shared_ptr<CaptureSession>& session);
    void sessionStopped(const CaptureSession& session);

    bool m_present = true;
    // Oldest first.
    std::vector<std::weak_ptr<CaptureSession>> m_running;
};

} // namespace platform
