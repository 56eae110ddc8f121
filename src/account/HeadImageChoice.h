#pragma once

#include "common/PickerInfoDelegae.h"
#include "platform/ActionSheet.h"

#include <memory>

namespace kit {
class ViewController;
}

// How the account screens let the person choose a new head image: a sheet offering the camera or the
// photo album, then the shared image picker with that source.
class HeadImageChoice {
public:
    // The sheet without title, "拍照" (index 0), "从手机相册选择" (1) and "取消", over the application's
    // first window.
    static void offer(kit::ViewController& screen, std::weak_ptr<platform::ActionSheetDelegate> delegate);
    // For the sheet's answer: the shared image picker with the camera (0) or the album (1), telling
    // `delegate`, presented by the screen with animation. Any other index opens nothing.
    static void open(kit::ViewController& screen, std::weak_ptr<PickerInfoDelegae> delegate, int buttonIndex);
};
