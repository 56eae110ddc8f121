/*
 * Runs the shell's scan: one picture file is loaded, fed to the shared camera as a single frame,
 * and the codes read are printed quoted in one line.
 */
#include "app/CameraCommands.h"

#include "app/ShellCommand.h"
#include "app/ShellError.h"
#include "kit/Image.h"
#include "kit/View.h"
#include "platform/Camera.h"

void CameraCommands::scan(ShellCommand& command, std::ostream& out) {
    const std::string file = command.text("a picture file");
    command.end();
    const auto frame = kit::Image::fromFile(file);
    // A file that cannot be loaded is an error before the camera is touched.
    if (!frame)
        throw ShellError("cannot read the picture " + file + " (PNG or JPEG expected)");
    const auto codes = platform::Camera::shared().feed(frame);
    // No result at all means no reader is listening, while an empty list means a reader saw the
    // frame and found no code.
    if (!codes)
        throw ShellError("no QR reader is running");
    if (codes->empty()) {
        out << "read no code\n";
        return;
    }
    out << "read " << codes->size() << (codes->size() == 1 ? " code:" : " codes:");
    for (const auto& code : *codes)
        out << " " << kit::quoted(code);
    out << "\n";
}
