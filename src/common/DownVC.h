#pragma once

#include "kit/Control.h"
#include "kit/ViewController.h"

// The bottom bar of the three tabs: a button and a label per tab, the tab on show highlighted. The
// tab screens put a new one under them each time they come on screen (FuncPublic::InstanceDown).
class DownVC : public kit::ViewController {
public:
    static constexpr int kTabCount = 3;
    // The tab buttons' tags: tab e has kFirstButtonTag + e.
    static constexpr int kFirstButtonTag = 7000;
    static constexpr double kButtonHeight = 50;

    void viewDidLoad() override;

    // A tab button went down: 7000 posts "GotoRoot", 7001 and 7002 switch to tab 1 or 2.
    void PressChange(kit::Control& sender);
};
