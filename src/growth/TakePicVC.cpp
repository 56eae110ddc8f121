/*
 * Configures the shared upload composer for feed posts: the text goes out as the "content" part,
 * and no spinner shows.
 */
#include "growth/TakePicVC.h"

TakePicVC::TakePicVC()
    : UploadComposerVC({"发布动态", "分享您宝贝的点点滴滴...", "InteractionAction_addInteraction.action",
                        "content", false}) {
}
