#include "kit/Runtime.h"

#include "kit/ManualClock.h"
#include "kit/SystemClock.h"

#include <stdexcept>

namespace kit {

namespace {
Runtime* g_current = nullptr;
}

Runtime::Runtime(RuntimeOptions options) : m_options(std::move(options)) {
    if (g_current)
        throw std::logic_error("kit::Runtime: only one runtime may exist at a time");
    if (m_options.manualClock)
        m_clock = std::make_unique<ManualClock>();
    else
        m_clock = std::make_unique<SystemClock>();
    m_loop = std::make_unique<RunLoop>(*m_clock);
    m_notificationCenter = std::make_unique<NotificationCenter>();
    g_current = this;
}

Runtime::~Runtime() {
    g_current = nullptr;
}

Runtime& Runtime::current() {
    if (!g_current)
        throw std::logic_error("kit::Runtime::current: no runtime exists");
    return *g_current;
}

bool Runtime::exists() {
    return g_current != nullptr;
}

} // namespace kit
