/*
 * Configures the shared upload composer for the family album: the text goes out as the
 * "photosdesc" part, and the spinner shows while sending.
 */
#include "growth/TakeAlbumVC.h"

TakeAlbumVC::TakeAlbumVC()
    : UploadComposerVC({"上传相片", "相册描述...", "uploadPhotos.action", "photosdesc", true}) {
}
