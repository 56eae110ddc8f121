#pragma once

#include "growth/UploadComposerVC.h"

// "发布动态": a post of the interaction feed, a text and up to six photos.
class TakePicVC : public UploadComposerVC {
public:
    TakePicVC();
};
