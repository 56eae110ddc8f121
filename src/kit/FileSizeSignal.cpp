/*
 * Sets SIGXFSZ to be ignored for the whole process.
 */
#include "kit/FileSizeSignal.h"

#include <csignal>

namespace kit {

void ignoreFileSizeSignal() {
    std::signal(SIGXFSZ, SIG_IGN);
}

} // namespace kit
