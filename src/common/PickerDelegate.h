#pragma once

#include "common/PickerInfoDelegae.h"
#include "platform/ImagePickerController.h"

#include <memory>

// The process's one image picker (camera or album), shared by the screens that take a picture. A screen
// chooses the source, makes itself the delegate and presents m_picker; the picked image or the cancel
// reaches the screen, and the picker is dismissed. One per runtime; main thread only.
class PickerDelegate : public platform::ImagePickerControllerDelegate,
                       public std::enable_shared_from_this<PickerDelegate> {
public:
    PickerDelegate();

    static PickerDelegate& SharedInstance();

    // Sets the picker's source and makes this object the picker's delegate.
    void ChangeType(platform::ImagePickerController::SourceType source);
    // Not owned: a screen that is gone is not told.
    void setDelegate(std::weak_ptr<PickerInfoDelegae> delegate) { m_delegate = std::move(delegate); }

    // The picker, which allows editing; the caller presents it.
    const std::shared_ptr<platform::ImagePickerController> m_picker;

    // GetImage with the image, then the picker is dismissed without animation.
    void imagePickerController(platform::ImagePickerController& picker, const kit::ImagePtr& image,
                               const platform::ImagePickerEditingInfo& editingInfo) override;
    // The picker is dismissed with animation, then DismissPicker.
    void imagePickerControllerDidCancel(platform::ImagePickerController& picker) override;

private:
    std::weak_ptr<PickerInfoDelegae> m_delegate;
};
