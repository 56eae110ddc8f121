#pragma once

#include "kit/Image.h"
#include "kit/ViewController.h"
#include "platform/ImagePickerControllerDelegate.h"

#include <memory>
#include <vector>

namespace platform {

// Stands where the camera and album picker stood. There is no camera or album here: the picker records
// the source it was shown with each time it comes on screen, and a test or the shell decides what the
// person did (pick an image, or cancel), which the picker tells its delegate.
class ImagePickerController : public kit::ViewController {
public:
    // The framework's source codes.
    enum class SourceType { PhotoLibrary = 0, Camera = 1, SavedPhotosAlbum = 2 };

    SourceType sourceType() const { return m_sourceType; }
    void setSourceType(SourceType source) { m_sourceType = source; }
    bool allowsEditing() const { return m_allowsEditing; }
    void setAllowsEditing(bool allows) { m_allowsEditing = allows; }
    // Not owned.
    void setDelegate(std::weak_ptr<ImagePickerControllerDelegate> delegate) {
        m_delegate = std::move(delegate);
    }

    // The source of every showing so far, oldest first.
    const std::vector<SourceType>& presentedSources() const { return m_presentedSources; }

    // The person took or chose `image` (and, when editing is allowed, kept all of it). Refused (false)
    // while the picker is not on screen or when there is no image.
    bool pickImage(const kit::ImagePtr& image);
    // The person cancelled. Refused (false) while the picker is not on screen.
    bool cancel();

    void viewWillAppear(bool animated) override;

private:
    SourceType m_sourceType = SourceType::PhotoLibrary;
    bool m_allowsEditing = false;
    std::weak_ptr<ImagePickerControllerDelegate> m_delegate;
    std::vector<SourceType> m_presentedSources;
};

} // namespace platform
