/*
 * Shows the add-watch prompt with a button that starts a QR scan. The scanned text is given to a
 * new ScanResultVC, which is pushed from this screen.
 */
#include "account/AddWatchTwoVC.h"

#include "account/BarScreenLook.h"
#include "account/SYQRCodeViewController.h"
#include "account/ScanResultVC.h"
#include "common/FuncPublic.h"
#include "common/ScreenAction.h"

void AddWatchTwoVC::viewDidLoad() {
    BarScreenLook::prepare(*this, kit::Color::white());
    const kit::Rect prompt{40, 30, 240, 268};
    FuncPublic::InstanceImageView("addwatch_prompt", "", "png", prompt, prompt, *view(), 0);
    BarScreenLook::wideButton(*view(), {20, 342, 280, 42}, "开始扫描二维码", kit::Color::rgb(11, 200, 240),
                              screenAction(*this, &AddWatchTwoVC::PresAdd));
}

void AddWatchTwoVC::viewWillAppear(bool /*animated*/) {
    BarScreenLook::buildBar(*this, "添加手表", &AddWatchTwoVC::PressBack);
}

void AddWatchTwoVC::PresAdd(kit::Control& /*sender*/) {
    SYQRCodeViewController::scanFrom(
        *this, whileScreenExists(*this, [](AddWatchTwoVC& screen, const std::string& text) {
            auto result = std::make_shared<ScanResultVC>();
            result->InitView(text, nullptr);
            FuncPublic::PushAnimation(screen, result);
        }));
}

void AddWatchTwoVC::PressBack(kit::Control& /*sender*/) {
    FuncPublic::PopAnimation(*this);
}
