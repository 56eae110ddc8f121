#pragma once

#include "platform/OfflineMapItem.h"

#include <string>

struct OfflineDownloadStage;

// The two lines of an offline map package's row.
struct OfflineItemTexts {
    // The state shown after the name: "(已安装)", "(有更新)", "(缓存)" or nothing.
    static std::string stateText(const platform::OfflineMapItem& item);
    // A province's size; for a download this visit started, its stage (progress with a percentage only
    // when the size is known, never above 100 %); else the part's or the package's size.
    static std::string detailText(const platform::OfflineMapItem& item, const OfflineDownloadStage* stage);
};
