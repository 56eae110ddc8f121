/*
 * The camera keeps weak pointers to running capture sessions, newest last. feed prunes expired
 * ones and hands the frame to the newest session. Sessions add and remove themselves through the
 * friend calls.
 */
#include "platform/Camera.h"

#include "kit/Runtime.h"
#include "platform/CaptureSession.h"

#include <algorithm>

namespace platform {

Camera& Camera::shared() {
    return kit::Runtime::current().singleton<Camera>();
}

std::optional<std::string> Camera::openDefaultVideoDevice() const {
    if (m_present)
        return std::nullopt;
    return std::string(kNoCameraError);
}

std::optional<std::vector<std::string>> Camera::feed(const kit::ImagePtr& frame) {
    std::erase_if(m_running, [](const auto& session) { return session.expired(); });
    if (m_running.empty())
        return std::nullopt;
    // After pruning, the back entry locked successfully just before, so it is live here.
    return m_running.back().lock()->captureFrame(frame);
}

void Camera::sessionStarted(const std::shared_ptr<CaptureSession>& session) {
    // Removing first keeps each session listed once and moves a restarted session to the end as
    // the newest.
    sessionStopped(*session);
    m_running.push_back(session);
}

void Camera::sessionStopped(const CaptureSession& session) {
    std::erase_if(m_running, [&](const auto& running) {
        const auto locked = running.lock();
        return !locked || locked.get() == &session;
    });
}

} // namespace platform
