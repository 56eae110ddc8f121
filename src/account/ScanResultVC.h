#pragma once

#include "common/PickerVC.h"
#include "kit/Control.h"
#include "kit/Image.h"
#include "kit/Json.h"
#include "platform/AlertView.h"

#include <memory>
#include <string>

// "扫描结果" of the older binding flow: the text the scanner read and a button that checks it with the
// server and binds the watch, making the user its administrator; the child's details follow. A watch
// that has an administrator already sends the user to the invitation code instead.
class ScanResultVC : public PickerVC, public platform::AlertViewDelegate {
public:
    // The alerts, told apart by their tags.
    static constexpr int kHasAdministratorAlertTag = 70000;
    static constexpr int kBoundAlertTag = 10000;

    // The values handed over before the screen is shown: "sn", the text read.
    void setHandOver(const kit::Json& values);
    // Fills the screen with the picture (none here) and the text read.
    void InitView(const std::string& text, const kit::ImagePtr& image);
    const std::string& scannedText() const { return sn; }

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;
    // Nothing on this screen shows the pickers: Done only hides them.
    void PressDone() override;

    void PressConform(kit::Control& sender);
    void ReturnInfo(const kit::Json& obj);
    void ReturnInfoFive(const kit::Json& obj);
    void alertView(platform::AlertView& alertView, int buttonIndex) override;
    void PressBack(kit::Control& sender);

private:
    void showAlert(const std::string& message, int tag);

    std::string sn;
};
