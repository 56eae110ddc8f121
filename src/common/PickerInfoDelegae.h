#pragma once

#include "kit/Image.h"

// What a screen that asks the shared image picker for a picture learns: the image, or that the person
// cancelled (the picker is already going away).
class PickerInfoDelegae {
public:
    virtual ~PickerInfoDelegae() = default;
    virtual void GetImage(const kit::ImagePtr& image) = 0;
    virtual void DismissPicker() = 0;
};
