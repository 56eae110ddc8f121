/*
 * Choosing a head image takes two calls: offer shows the camera-or-album sheet, and the sheet's
 * delegate passes the button index to open. open then points the shared picker at that source and
 * presents it.
 */
#include "account/HeadImageChoice.h"

#include "common/PickerDelegate.h"
#include "kit/Application.h"
#include "kit/ViewController.h"
#include "kit/Window.h"

#include <optional>
#include <string>
#include <vector>

void HeadImageChoice::offer(kit::ViewController& screen,
                            std::weak_ptr<platform::ActionSheetDelegate> delegate) {
    auto sheet = std::make_shared<platform::ActionSheet>("", std::move(delegate),
                                                         std::optional<std::string>("取消"), std::nullopt,
                                                         std::vector<std::string>{"拍照", "从手机相册选择"});
    const auto windows = kit::Application::shared().windows();
    // Falls back to the screen's own view when the application reports no windows.
    sheet->showInView(windows.empty() ? *screen.view() : *windows.front());
}

void HeadImageChoice::open(kit::ViewController& screen, std::weak_ptr<PickerInfoDelegae> delegate,
                           int buttonIndex) {
    using Source = platform::ImagePickerController::SourceType;
    if (buttonIndex != 0 && buttonIndex != 1)
        return;
    auto& picker = PickerDelegate::SharedInstance();
    picker.ChangeType(buttonIndex == 0 ? Source::Camera : Source::PhotoLibrary);
    // The picker is one shared instance, so each call resets its source and delegate, and the
    // screen that opened it last receives the image.
    picker.setDelegate(std::move(delegate));
    screen.presentViewController(picker.m_picker, true);
}
