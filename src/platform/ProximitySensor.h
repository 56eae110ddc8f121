#pragma once

#include <functional>

namespace platform {

// The proximity sensor: while monitoring is on, the phone coming near the face or going away reaches the
// listener. One per runtime (shared()).
class ProximitySensor {
public:
    static ProximitySensor& shared();

    bool isMonitoringEnabled() const { return m_monitoring; }
    // Reported as a system event when it changes.
    void setMonitoringEnabled(bool enabled);
    void setListener(std::function<void(bool near)> listener) { m_listener = std::move(listener); }

    // Something comes near the sensor or goes away (the shell's `proximity near|away`); heard only while
    // monitoring.
    void sense(bool near);
    bool isNear() const { return m_near; }

private:
    bool m_monitoring = false;
    bool m_near = false;
    std::function<void(bool near)> m_listener;
};

} // namespace platform
