/*
 * Gives error kinds short readable names for messages.
 */
#include "kit/HttpError.h"

namespace kit {

const char* HttpError::kindName(Kind kind) {
    switch (kind) {
    case Kind::CannotConnect:
        return "cannot connect";
    case Kind::Transport:
        return "transport failure";
    case Kind::TimedOut:
        return "timed out";
    case Kind::FileWrite:
        return "file write failure";
    }
    // Any kind without a case above, or a value outside the enum, gives "unknown".
    return "unknown";
}

} // namespace kit
