/*
 * Builds the two texts of an offline package's row. One is a bracketed state after the name. The
 * other is a detail line that shows, by precedence, the province size, then this visit's download
 * stage, then the downloaded part, then the total size.
 */
#include "location/OfflineItemTexts.h"

#include "location/OfflineDownloadStage.h"
#include "platform/OfflineMapService.h"

#include <algorithm>
#include <cinttypes>
#include <cstdio>

namespace {

using Service = platform::OfflineMapService;

std::string sizeText(std::int64_t size) {
    return "大小:" + std::to_string(size);
}

std::string progressText(const kit::HttpTransferProgress& info) {
    // Without a positive expected size no percentage can be formed, so only the received count
    // shows.
    if (!info.expected || *info.expected <= 0)
        return std::to_string(info.received);
    // Clamped at 100, so if fraction() gives 1.25 the text ends with "(100.0%)". The value keeps
    // one decimal place.
    const double percent = std::min(100.0, info.fraction() * 100);
    char text[96];
    std::snprintf(text, sizeof text, "%" PRId64 "/%" PRId64 "(%.1f%%)", info.received, *info.expected,
                  percent);
    return text;
}

std::string stageText(const OfflineDownloadStage& stage) {
    switch (stage.status) {
    case Service::Waiting:
        return "等待";
    case Service::Started:
        return "开始";
    case Service::Progress:
        return progressText(stage.info);
    case Service::Downloaded:
        return "下载完成";
    case Service::Cancelled:
        return "取消";
    case Service::Unzipping:
        return "解压中";
    case Service::Finished:
        return "结束";
    default:
        // Any stage not listed here, Failed included, reads as an error.
        return "错误";
    }
}

} // namespace

std::string OfflineItemTexts::stateText(const platform::OfflineMapItem& item) {
    switch (item.status) {
    case platform::OfflineMapItem::Installed:
        return "(已安装)";
    case platform::OfflineMapItem::Expired:
        return "(有更新)";
    case platform::OfflineMapItem::Cached:
        return "(缓存)";
    default:
        return "";
    }
}

std::string OfflineItemTexts::detailText(const platform::OfflineMapItem& item,
                                         const OfflineDownloadStage* stage) {
    // A province shows only its size, even while a download of it is running.
    if (item.kind == platform::OfflineMapItem::Kind::Province)
        return sizeText(item.size);
    // A stage recorded on this visit outranks the package's own status.
    if (stage)
        return stageText(*stage);
    if (item.status == platform::OfflineMapItem::Cached)
        return std::to_string(item.downloadedSize) + "/" + std::to_string(item.size);
    return sizeText(item.size);
}
