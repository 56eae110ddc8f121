#pragma once

#include "location/WaitingPanelVC.h"

// The waiting panel "正在定位中...".
class LocationVC : public WaitingPanelVC {
public:
    static constexpr const char* kLocatingText = "正在定位中...";

    LocationVC() : WaitingPanelVC(kLocatingText) {}

    // Sets the status line to the locating text again.
    void LabelChange();
};
