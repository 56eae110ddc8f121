/*
 * Turns calls from a test or the shell into delegate calls: pickImage and cancel work only while
 * the picker is on screen, and viewWillAppear appends the current source to the history on every
 * appearance.
 */
#include "platform/ImagePickerController.h"

#include "kit/SystemEvents.h"

namespace platform {

void ImagePickerController::viewWillAppear(bool animated) {
    kit::ViewController::viewWillAppear(animated);
    m_presentedSources.push_back(m_sourceType);
    const char* source = m_sourceType == SourceType::Camera         ? "camera"
                         : m_sourceType == SourceType::PhotoLibrary ? "photo library"
                                                                    : "saved photos album";
    kit::SystemEvents::record(std::string("image picker shown (") + source + ")");
}

bool ImagePickerController::pickImage(const kit::ImagePtr& image) {
    if (!isOnScreen() || !image)
        return false;
    // The delegate usually dismisses the picker, which may release it.
    const auto protector = shared_from_this();
    // Without a live delegate the pick still counts and returns true.
    if (const auto delegate = m_delegate.lock()) {
        // The crop rectangle is always the whole image, whether or not editing is allowed.
        const ImagePickerEditingInfo info{image, {0, 0, image->size().width, image->size().height}};
        delegate->imagePickerController(*this, image, info);
    }
    return true;
}

bool ImagePickerController::cancel() {
    if (!isOnScreen())
        return false;
    // Held for the same reason as in pickImage: the delegate may dismiss and release the picker.
    const auto protector = shared_from_this();
    if (const auto delegate = m_delegate.lock())
        delegate->imagePickerControllerDidCancel(*this);
    return true;
}

} // namespace platform
