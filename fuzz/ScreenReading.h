#pragma once

#include "kit/Json.h"

namespace fuzzing {

// Reads a decoded reply the ways the screens do: the envelope's verdict as a truth value and as the
// integer 1, its message, every record of a bare list or of "obj" flattened to texts, and, when the
// verdict is true, the sign-in store procedure followed by reading back the stored watches.
void readReplyAsTheScreensDo(const kit::Json& reply);

} // namespace fuzzing
