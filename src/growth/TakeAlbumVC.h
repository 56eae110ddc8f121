#pragma once

#include "growth/UploadComposerVC.h"

// "上传相片": a group of photos for the family album, with its description.
class TakeAlbumVC : public UploadComposerVC {
public:
    TakeAlbumVC();
};
