#pragma once

#include "kit/Control.h"
#include "kit/ViewController.h"

// "添加手表" of the older binding flow: a prompt picture and a button that opens the QR scanner; the text
// read goes to the scan result screen.
class AddWatchTwoVC : public kit::ViewController {
public:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

    void PresAdd(kit::Control& sender);
    void PressBack(kit::Control& sender);
};
