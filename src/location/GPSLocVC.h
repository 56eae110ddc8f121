/*
 * A waiting panel that differs from its base only in its fixed starting text.
 */
#pragma once

#include "location/WaitingPanelVC.h"

// The waiting panel "正在启动GPS开关系统...".
class GPSLocVC : public WaitingPanelVC {
public:
    static constexpr const char* kStartingText = "正在启动GPS开关系统...";

    GPSLocVC() : WaitingPanelVC(kStartingText) {}
};
