/*
 * Holds the monitoring switch and the latest reading, and passes readings to the listener only
 * while monitoring.
 */
#include "platform/ProximitySensor.h"

#include "kit/Runtime.h"
#include "kit/SystemEvents.h"

namespace platform {

ProximitySensor& ProximitySensor::shared() {
    return kit::Runtime::current().singleton<ProximitySensor>();
}

void ProximitySensor::setMonitoringEnabled(bool enabled) {
    if (enabled == m_monitoring)
        return;
    m_monitoring = enabled;
    kit::SystemEvents::record(enabled ? "proximity monitoring on" : "proximity monitoring off");
}

void ProximitySensor::sense(bool near) {
    // Stored even when not monitoring, so isNear reflects the last reading.
    m_near = near;
    if (!m_monitoring || !m_listener)
        return;
    // The copy keeps the running listener alive if it replaces itself through setListener.
    auto listener = m_listener;
    listener(near);
}

} // namespace platform
