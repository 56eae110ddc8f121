#pragma once

#include "kit/Geometry.h"
#include "kit/Image.h"

namespace platform {

class ImagePickerController;

// What the picker hands over with an edited image: the image as taken or chosen, and the part kept.
struct ImagePickerEditingInfo {
    kit::ImagePtr originalImage;
    kit::Rect cropRect;
};

// Learns what the person did in an image picker. The picker does not dismiss itself.
class ImagePickerControllerDelegate {
public:
    virtual ~ImagePickerControllerDelegate() = default;
    virtual void imagePickerController(ImagePickerController& picker, const kit::ImagePtr& image,
                                       const ImagePickerEditingInfo& editingInfo) = 0;
    virtual void imagePickerControllerDidCancel(ImagePickerController& picker) = 0;
};

} // namespace platform
