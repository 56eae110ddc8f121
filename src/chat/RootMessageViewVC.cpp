#include "chat/RootMessageViewVC.h"

#include "chat/MJDIYHeader.h"
#include "chat/MessageDao.h"
#include "common/ApiReply.h"
#include "common/CurrentWatch.h"
#include "common/FuncPublic.h"
#include "common/PhoneDialer.h"
#include "common/RecordStore.h"
#include "common/ScreenRegistry.h"
#include "common/StoreKey.h"
#include "common/SystemVersion.h"
#include "common/UINavigationBarCategory.h"
#include "common/WQBaiscApi.h"
#include "kit/Application.h"
#include "kit/Button.h"
#include "kit/Image.h"
#include "kit/Log.h"
#include "kit/NavigationController.h"
#include "kit/NotificationCenter.h"
#include "kit/Runtime.h"
#include "kit/TableView.h"
#include "kit/TextField.h"
#include "kit/UserDefaults.h"
#include "platform/KeyboardAvoider.h"
#include "platform/ProximitySensor.h"
#include "platform/RecordingManager.h"
#include "platform/ToastQueue.h"

#include <utility>

namespace {

// The interface file's layout, in the view below the navigation bar, above the bottom bar.
constexpr double kInputBarTop = 398;
constexpr double kInputBarHeight = 44;
constexpr kit::Rect kChatFrame{0, 0, 320, kInputBarTop};
constexpr kit::Rect kCallBtnFrame{5, kInputBarTop + 4, 36, 36};
constexpr kit::Rect kTalkFrame{46, kInputBarTop + 4, 218, 36};
constexpr kit::Rect kMoreBtnFrame{269, kInputBarTop + 4, 46, 36};

const kit::Color kChatBackground = kit::Color::rgb(235, 235, 235);
const kit::Color kScreenBackground = kit::Color::rgb(249, 249, 249);

constexpr const char* kListenSent = "亲听命令已发送，请耐心等待手表返回后将自动接听...";
constexpr kit::Seconds kListenToastDuration{2.0};
constexpr const char* kHistoryReset = "聊天记录已损坏，已重新开始记录";
constexpr kit::Seconds kHistoryResetDuration{3.0};

long long storedWatchCount() {
    return kit::Runtime::current().userDefaults().integerValue(StoreKey::kWatchCount);
}

} // namespace

RootMessageViewVC::RootMessageViewVC() = default;

RootMessageViewVC::~RootMessageViewVC() {
    // While the runtime goes down, its singletons may be gone already.
    if (kit::Runtime::exists()) {
        auto& runtime = kit::Runtime::current();
        if (runtime.hasSingleton<platform::RecordingManager>())
            runtime.singleton<platform::RecordingManager>().stopPlaying();
        if (runtime.hasSingleton<platform::ProximitySensor>())
            runtime.singleton<platform::ProximitySensor>().setListener(nullptr);
    }
    if (m_chatView) {
        m_chatView->setDataSource(nullptr);
        m_chatView->setDelegate(nullptr);
    }
    if (m_wordTxt)
        m_wordTxt->setDelegate(nullptr);
}

void RootMessageViewVC::loadView() {
    auto root = std::make_shared<kit::View>(kit::Application::shared().mainScreenBounds());
    root->setBackgroundColor(kScreenBackground);
    m_chatView = std::make_shared<kit::TableView>(kChatFrame);
    m_chatView->setTag(kChatViewTag);
    root->addSubview(m_chatView);
    buildInputBar(*root);
    setView(root);
}

void RootMessageViewVC::buildInputBar(kit::View& root) {
    auto bar = std::make_shared<kit::View>(kit::Rect{0, kInputBarTop, 320, kInputBarHeight});
    bar->setBackgroundColor(kScreenBackground);
    root.addSubview(bar);

    m_callBtn = std::make_shared<kit::Button>(kCallBtnFrame);
    m_callBtn->setTag(kCallBtnTag);
    m_callBtn->setImage(kit::Image::named("icon_text"));
    m_callBtn->setImage(kit::Image::named("icon_text_click"), kit::ControlState::Highlighted);

    m_talkBtn = std::make_shared<kit::Button>(kTalkFrame);
    m_talkBtn->setTag(kTalkBtnTag);
    m_talkBtn->setTitle("按住 说话");
    m_talkBtn->setTitle("松开 发送", kit::ControlState::Highlighted);
    m_talkBtn->setTitleColor(kit::Color::rgb(80, 80, 80));
    m_talkBtn->setBackgroundColor(kit::Color::white());

    m_wordTxt = std::make_shared<kit::TextField>(kTalkFrame);
    m_wordTxt->setTag(kWordTxtTag);
    m_wordTxt->setBorderStyle(kit::TextField::BorderStyle::RoundedRect);
    m_wordTxt->setReturnKeyType(kit::ReturnKeyType::Send);
    m_wordTxt->setHidden(true);

    m_moreBtn = std::make_shared<kit::Button>(kMoreBtnFrame);
    m_moreBtn->setTag(kMoreBtnTag);
    m_moreBtn->setTitle("监听");
    m_moreBtn->setTitleColor(kit::Color::rgb(11, 200, 240));

    for (const auto& control :
         {kit::ViewPtr(m_callBtn), kit::ViewPtr(m_talkBtn), kit::ViewPtr(m_wordTxt), kit::ViewPtr(m_moreBtn)})
        root.addSubview(control);
}

void RootMessageViewVC::viewDidLoad() {
    if (SystemVersion::number() >= 7)
        setEdgesForExtendedLayout(kit::RectEdge::None);
    initUIAndData();
}

void RootMessageViewVC::initUIAndData() {
    InstanceVC();
    _messageDatas.clear();
    m_talkBtn->setCornerRadius(4);
    m_talkBtn->setBorderWidth(0.5);
    m_talkBtn->setBorderColor(kit::Color::gray(0.5));
    platform::KeyboardAvoider::shared().avoid(view());

    m_header = std::make_shared<MJDIYHeader>();
    m_header->attachTo(*m_chatView);
    std::weak_ptr<kit::ViewController> weakSelf = weak_from_this();
    m_header->setRefreshingAction([weakSelf] {
        if (auto self = weakSelf.lock())
            static_cast<RootMessageViewVC&>(*self).loadMoreMessage();
    });
    m_chatView->setSeparatorStyle(kit::TableView::SeparatorStyle::None);
    m_chatView->setAllowsSelection(false);
    m_chatView->setBackgroundColor(kChatBackground);
    m_wordTxt->setDelegate(this);

    auto action = [weakSelf](void (RootMessageViewVC::*method)(kit::Control&)) {
        return [weakSelf, method](kit::Control& sender) {
            if (auto self = weakSelf.lock())
                (static_cast<RootMessageViewVC&>(*self).*method)(sender);
        };
    };
    m_callBtn->addTarget(kit::ControlEvent::TouchUpInside, action(&RootMessageViewVC::doAction));
    m_moreBtn->addTarget(kit::ControlEvent::TouchUpInside, action(&RootMessageViewVC::doAction));
    wireTalkButton();

    observeNotifications();
    m_msgDao = std::make_unique<MessageDao>();
    m_tellHistoryReset = m_msgDao->historyWasReset();
    m_chatView->setDelegate(this);
    m_chatView->setDataSource(this);
    refreshUIAndData();
}

void RootMessageViewVC::observeNotifications() {
    m_pushObserver.observe<RootMessageViewVC>(
        *this, {{PushType::kInteraction, &RootMessageViewVC::pushInteraction},
                {PushType::kVoiceMessage, &RootMessageViewVC::pushMessage},
                {PushType::kTextMessage, &RootMessageViewVC::pushMessage},
                {PushType::kServiceReply, &RootMessageViewVC::pushServiceReply},
                {PushType::kServiceEvent, &RootMessageViewVC::pushServiceEvent},
                {PushType::kCallWatch, &RootMessageViewVC::pushCallWatch}});
    auto& center = kit::Runtime::current().notificationCenter();
    std::weak_ptr<kit::ViewController> weakSelf = weak_from_this();
    auto call = [weakSelf](void (RootMessageViewVC::*method)()) {
        return [weakSelf, method](const kit::Notification&) {
            if (auto self = weakSelf.lock())
                (static_cast<RootMessageViewVC&>(*self).*method)();
        };
    };
    m_observers.push_back(center.addObserver("refreshUIAndData", call(&RootMessageViewVC::refreshUIAndData)));
    // Signing in, signing out and leaving a watch change the current watch without the chooser.
    m_observers.push_back(center.addObserver("SetService", call(&RootMessageViewVC::reloadIfWatchChanged)));
    m_observers.push_back(center.addObserver("GotoRoot", call(&RootMessageViewVC::reloadIfWatchChanged)));
}

void RootMessageViewVC::InstanceVC() {
    FuncPublic::InstanceVC("Location2VC", *this);
    FuncPublic::InstanceVC("SettingVC", *this);
}

void RootMessageViewVC::viewWillAppear(bool animated) {
    PickerVC::viewWillAppear(animated);
    buildNavigationBar();
    if (!routeOrShowChat())
        return;
    reloadIfWatchChanged();
    if (m_scrollToBottomWhenAppear)
        _scrollViewToBottom(false);
    m_scrollToBottomWhenAppear = true;
    // Told where the chat shows, once: the history the user knew is gone from it.
    if (std::exchange(m_tellHistoryReset, false))
        platform::ToastQueue::shared().show(*view(), kHistoryReset, kHistoryResetDuration,
                                            platform::ToastPosition::Bottom);
}

void RootMessageViewVC::viewWillDisappear(bool animated) {
    PickerVC::viewWillDisappear(animated);
    platform::RecordingManager::shared().disableProximitySensor();
    // Leaving the screen ends a recording in progress as a cancelled touch does.
    if (m_talkBtn && m_talkBtn->isTracking())
        m_talkBtn->cancelTouch();
}

void RootMessageViewVC::buildNavigationBar() {
    const auto navigation = navigationController();
    if (!navigation)
        return;
    const std::string nickname = CurrentWatch::value("badynick");
    const bool single = storedWatchCount() == 1;
    const auto self = std::static_pointer_cast<RootMessageViewVC>(shared_from_this());
    UINavigationBarCategory::setBackgroundImage<RootMessageViewVC>(
        *navigation->navigationBar(), self, kit::Image::named("RootNavBG"),
        single ? nullptr : &RootMessageViewVC::PressChoosen, &RootMessageViewVC::callWatch, nullptr,
        single ? nickname : nickname + "▼", 31);
}

bool RootMessageViewVC::routeOrShowChat() {
    const auto navigation = navigationController();
    if (FuncPublic::GetDefaultInfo(StoreKey::kUser).is_null()) {
        if (navigation)
            navigation->pushViewController(ScreenRegistry::shared().create("VerifyMobileVC"), false);
        return false;
    }
    if (FuncPublic::GetDefaultInfo(StoreKey::kCurrentWatch).is_null()) {
        FuncPublic::PushAnimation(*this, ScreenRegistry::shared().create("AddWatchVC"));
        return false;
    }
    FuncPublic::InstanceDown(*this);
    InstancePickersOnce(kit::DatePickerMode::CountDownTimer);
    return true;
}

void RootMessageViewVC::reloadIfWatchChanged() {
    if (CurrentWatch::sn() != m_loadedSerial)
        refreshUIAndData();
}

void RootMessageViewVC::refreshUIAndData() {
    _messageDatas.clear();
    m_rowModels.clear();
    m_nums = 0;
    m_loadedSerial = CurrentWatch::sn();
    loadMoreMessage();
}

void RootMessageViewVC::callWatch(kit::Control&) {
    PhoneDialer::dial(CurrentWatch::value("mobilename"));
}

void RootMessageViewVC::doAction(kit::Control& sender) {
    if (&sender == m_callBtn.get())
        switchBoard(sender);
    else if (&sender == m_moreBtn.get())
        callListen();
}

void RootMessageViewVC::switchBoard(kit::Control&) {
    const bool talking = m_talkBtn->isHidden();
    m_callBtn->setImage(kit::Image::named(talking ? "icon_text" : "icon_voice"));
    m_callBtn->setImage(kit::Image::named(talking ? "icon_text_click" : "icon_voice_click"),
                        kit::ControlState::Highlighted);
    m_talkBtn->setHidden(!talking);
    m_wordTxt->setHidden(talking);
}

void RootMessageViewVC::callListen() {
    const std::string serial = CurrentWatch::sn();
    const std::string mobile = RecordStore::userField("mobilenumber");
    if (serial.empty() || mobile.empty()) {
        kit::log("RootMessageViewVC: remote listening needs the watch's serial and the user's number");
        return;
    }
    std::weak_ptr<kit::ViewController> weakSelf = weak_from_this();
    WQBaiscApi::sharedInstance().callListenBySn(
        serial, mobile,
        [weakSelf](const kit::Json& reply) {
            auto self = weakSelf.lock();
            if (!self)
                return;
            const std::string text = ApiReply::isTrue(reply) ? kListenSent : ApiReply::message(reply);
            platform::ToastQueue::shared().show(*self->view(), text, kListenToastDuration,
                                                platform::ToastPosition::Bottom);
        },
        [](const ApiError&) {});
}
