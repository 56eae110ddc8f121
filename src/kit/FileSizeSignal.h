#pragma once

namespace kit {

// Past the file-size limit (ulimit -f) the kernel ends the process with SIGXFSZ at the first write, in
// the middle of a database transaction. Ignored, that write fails with EFBIG instead, and the paths that
// handle a failed write (a full disk) take over. For the whole process; safe to call more than once.
void ignoreFileSizeSignal();

} // namespace kit
