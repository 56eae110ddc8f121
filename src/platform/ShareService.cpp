/*
 * An in-process share service. Each connect call appends a Connector holding the platform name and
 * its keys as JSON settings. Showing a sheet records it in m_shownSheets and stores a single
 * pending completion. finishShare, failShare and cancelShare each end the pending share through
 * complete(), which runs the completion at most once and returns false when nothing is pending.
 */
#include "platform/ShareService.h"

#include "kit/SystemEvents.h"
#include "kit/View.h"

#include <utility>

namespace platform {

namespace {

// What a person sees offered: the content, its image and address, and the services.
std::string describe(const ShareSheet& sheet) {
    // The content is always written. The image and URL are added only when not empty, and the
    // services follow "to" in their order.
    std::string line = kit::quoted(sheet.content.content);
    if (!sheet.content.imagePath.empty())
        line += " image " + kit::quoted(sheet.content.imagePath);
    if (!sheet.content.url.empty())
        line += " url " + kit::quoted(sheet.content.url);
    if (!sheet.services.empty()) {
        line += " to";
        for (const auto& service : sheet.services)
            line += " " + service;
    }
    return line;
}

} // namespace

void ShareService::connectSinaWeibo(const std::string& appKey, const std::string& appSecret,
                                    const std::string& redirectUri) {
    // Connecting the same platform twice appends a second entry rather than replacing the first.
    m_connectors.push_back(
        {"SinaWeibo", {{"appKey", appKey}, {"appSecret", appSecret}, {"redirectUri", redirectUri}}});
}

void ShareService::connectQZone(const std::string& appKey, const std::string& appSecret) {
    m_connectors.push_back({"QZone", {{"appKey", appKey}, {"appSecret", appSecret}}});
}

void ShareService::connectQQ(const std::string& appId) {
    m_connectors.push_back({"QQ", {{"appId", appId}}});
}

void ShareService::connectWeChat(const std::string& appId) {
    m_connectors.push_back({"WeChat", {{"appId", appId}}});
}

void ShareService::showShareActionSheet(ShareSheet sheet, Completion completion) {
    // Any sheet still pending gets Cancel before the new sheet is recorded, so completions always
    // run in the order their sheets were shown.
    cancelShare();
    kit::SystemEvents::record("share sheet shown: " + describe(sheet));
    m_shownSheets.push_back(std::move(sheet));
    // A completion that is not given still marks the sheet as showing.
    m_pending = completion ? std::move(completion) : [](const Result&) {};
}

bool ShareService::finishShare() {
    // Success and Cancel carry error code 0 and an empty description.
    return complete({Result::State::Success, 0, {}});
}

bool ShareService::failShare(int errorCode, std::string errorDescription) {
    return complete({Result::State::Fail, errorCode, std::move(errorDescription)});
}

bool ShareService::cancelShare() {
    return complete({Result::State::Cancel, 0, {}});
}

bool ShareService::complete(Result result) {
    if (!m_pending)
        return false;
    // The sheet is gone before its completion runs, so the completion may show another.
    const Completion completion = std::exchange(m_pending, nullptr);
    completion(result);
    // Because m_pending was cleared above, a second call for the same sheet returns false.
    return true;
}

} // namespace platform
