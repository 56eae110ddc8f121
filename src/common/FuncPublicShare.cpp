/*
 * Opens the share service's action sheet with one piece of content and a unit for each service,
 * then acts on the result. sheetFor fills the sheet, using a default text when content is empty
 * and the settings' redirect address when the link is empty. SharedToInfo shows the sheet and runs
 * onSuccess only after a successful share.
 */
#include "common/AppSettings.h"
#include "common/FuncPublic.h"
#include "kit/Log.h"
#include "kit/Runtime.h"
#include "kit/ViewController.h"
#include "platform/ShareService.h"

namespace {

constexpr const char* kDefaultText = "我为我家宝贝配备了朗禾伴智能儿童手表，全方位呵护他/她的安全！";
constexpr const char* kDescription = "朗禾伴苹果客户端分享内容";
constexpr const char* kSheetTitle = "内容分享";
// The share service's codes.
constexpr int kMediaTypeNews = 2;
constexpr int kMediaTypeWeChatMoments = 3;
constexpr int kAuthorizationViewStyle = 2;

platform::ShareSheet sheetFor(const std::string& title, const std::string& content,
                              const std::string& imagePath, const std::string& link) {
    platform::ShareSheet sheet;
    sheet.content.content = content.empty() ? kDefaultText : content;
    sheet.content.defaultContent = kDefaultText;
    sheet.content.imagePath = imagePath;
    sheet.content.title = title;
    // The product's download page, which is also the Weibo connector's redirect address.
    sheet.content.url =
        link.empty() ? kit::Runtime::current().singleton<AppSettings>().weiboRedirectUrl : link;
    sheet.content.description = kDescription;
    sheet.content.mediaType = kMediaTypeNews;

    const std::string& url = sheet.content.url;
    // Each unit gets the title and the final address; only the timeline unit sets its own media
    // type, code 3.
    sheet.units = {{"QZone", title, url, std::nullopt},
                   {"WeChatSession", title, url, std::nullopt},
                   {"WeChatTimeline", title, url, kMediaTypeWeChatMoments},
                   {"QQ", title, url, std::nullopt}};
    sheet.authorization = {true, kAuthorizationViewStyle, {"SinaWeibo", "TencentWeibo"}};
    sheet.title = kSheetTitle;
    sheet.services = {"SinaWeibo", "TencentWeibo", "QZone", "QQ", "WeChatTimeline", "WeChatSession"};
    sheet.statusBarTips = true;
    return sheet;
}

} // namespace

void FuncPublic::SharedToInfo(kit::ViewController& screen, const std::string& title,
                              const std::string& content, const std::string& imageUrl,
                              const std::string& loadUrl, std::function<void()> onSuccess) {
    // The callback holds the screen only weakly, so a pending share does not own it.
    std::weak_ptr<kit::ViewController> weakScreen = screen.weak_from_this();
    auto& service = kit::Runtime::current().singleton<platform::ShareService>();
    service.showShareActionSheet(
        sheetFor(title, content, imageUrl, loadUrl),
        [weakScreen, onSuccess = std::move(onSuccess)](const platform::ShareService::Result& result) {
            using State = platform::ShareService::Result::State;
            // States other than Success and Fail are ignored.
            if (result.state == State::Success) {
                // The screen's own action, on the next turn of the loop, and only while the screen lives.
                kit::Runtime::current().loop().after(kit::Seconds(0), [weakScreen, onSuccess] {
                    if (weakScreen.lock() && onSuccess)
                        onSuccess();
                });
                kit::log("分享成功");
            } else if (result.state == State::Fail) {
                // A failure logs the service's code and description, and onSuccess is not called.
                kit::log("分享失败,错误码:" + std::to_string(result.errorCode) +
                         ",错误描述:" + result.errorDescription);
            }
        });
}
