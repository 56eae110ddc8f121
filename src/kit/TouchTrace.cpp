/*
 * Stores trace lines and a movement count in the runtime's singleton; the static adders do nothing
 * without a runtime.
 */
#include "kit/TouchTrace.h"

#include "kit/Runtime.h"

namespace kit {

TouchTrace& TouchTrace::shared() {
    return Runtime::current().singleton<TouchTrace>();
}

void TouchTrace::note(std::string line) {
    if (Runtime::exists())
        shared().m_lines.push_back(std::move(line));
}

void TouchTrace::countMovement() {
    if (Runtime::exists())
        ++shared().m_movements;
}

} // namespace kit
