/*
 * Wraps one picker, created with editing allowed, and forwards its result to a weakly held screen.
 * A screen that is gone is skipped, but the picker is still dismissed. The image arrives before
 * the dismissal, while a cancel dismisses first.
 */
#include "common/PickerDelegate.h"

#include "kit/Runtime.h"

PickerDelegate::PickerDelegate() : m_picker(std::make_shared<platform::ImagePickerController>()) {
    m_picker->setAllowsEditing(true);
}

PickerDelegate& PickerDelegate::SharedInstance() {
    return kit::Runtime::current().singleton<PickerDelegate>();
}

void PickerDelegate::ChangeType(platform::ImagePickerController::SourceType source) {
    m_picker->setSourceType(source);
    // weak_from_this is empty unless this object is owned by a shared_ptr, so only then does the
    // picker reach it.
    m_picker->setDelegate(weak_from_this());
}

void PickerDelegate::imagePickerController(platform::ImagePickerController& picker,
                                           const kit::ImagePtr& image,
                                           const platform::ImagePickerEditingInfo& /*editingInfo*/) {
    if (const auto delegate = m_delegate.lock())
        delegate->GetImage(image);
    picker.dismissViewController(false);
}

void PickerDelegate::imagePickerControllerDidCancel(platform::ImagePickerController& picker) {
    picker.dismissViewController(true);
    if (const auto delegate = m_delegate.lock())
        delegate->DismissPicker();
}
