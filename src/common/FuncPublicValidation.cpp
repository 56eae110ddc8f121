/*
 * Checks user input and reports what is wrong with a short notice on screen. Validate rejects
 * empty text first, then checks the format for type 1 (mobile number) or type 2 (email). Any other
 * type passes once the text is non-empty.
 */
#include "common/FuncPublic.h"
#include "common/TextPattern.h"
#include "kit/ViewController.h"
#include "platform/NoticeView.h"

#include <initializer_list>
#include <string_view>

namespace {

constexpr kit::Seconds kValidationNoticeDuration{1.0};
constexpr double kValidationNoticeX = 160;

bool matchesAny(std::initializer_list<std::string_view> patterns, const std::string& text) {
    for (const std::string_view pattern : patterns) {
        if (TextPattern::matchesWhole(pattern, text))
            return true;
    }
    return false;
}

void showValidationNotice(const std::string& text, kit::ViewController& viewController) {
    const kit::ViewPtr host = viewController.view();
    const kit::Rect shown = host->bounds();
    // The notice sits 160 points right of the host's left edge, halfway down, for one second.
    std::make_shared<platform::NoticeView>(nullptr, text)
        ->showIn(*host, {shown.minX() + kValidationNoticeX, shown.midY()}, kValidationNoticeDuration);
}

} // namespace

bool FuncPublic::Validate(const std::string& text, int type, const std::string& infotitle,
                          kit::ViewController& viewController) {
    if (text.empty()) {
        showValidationNotice(infotitle + "不能为空", viewController);
        return false;
    }
    if (type == 1 && !validateMobile(text)) {
        showValidationNotice("手机格式不对", viewController);
        return false;
    }
    if (type == 2 && !isValidateEmail(text)) {
        showValidationNotice("邮件格式不对", viewController);
        return false;
    }
    return true;
}

bool FuncPublic::validateMobile(const std::string& text) {
    // A number passes when any of the four patterns matches the whole text.
    return matchesAny({R"(^1(3[0-9]|5[0-35-9]|8[025-9])\d{8}$)",
                       R"(^1(34[0-8]|(3[5-9]|5[017-9]|8[278])\d)\d{7}$)",
                       R"(^1(3[0-2]|5[256]|8[56]|7[7])\d{8}$)", R"(^1((33|53|8[0,0-9])[0-9]|349)\d{7}$)"},
                      text);
}

bool FuncPublic::isValidateEmail(const std::string& text) {
    return TextPattern::matchesWhole(R"([A-Z0-9a-z._%+-]+@[A-Za-z0-9.-]+\.[A-Za-z]{2,4})", text);
}

bool FuncPublic::isEmail(const std::string& text) {
    return isValidateEmail(text);
}

bool FuncPublic::isMobilePhone(const std::string& text) {
    // Uses its own single pattern, not validateMobile's four, so the two can answer differently
    // for the same number.
    return TextPattern::matchesWhole(R"(^((13[0-9])|(15[^4,\D])|(18[0,0-9]))\d{8}$)", text);
}

bool FuncPublic::isQQ(const std::string& text) {
    // Five to twelve digits and nothing else.
    return TextPattern::matchesWhole(R"(^\d{5,12}$)", text);
}
