/*
 * Shows the user's written exchange with the service staff as a chat table above an input bar, and
 * moves the whole view with the keyboard. viewDidLoad builds the table, the bar and three
 * observers (keyboard, "AddService" notification, service-reply push), each holding the screen
 * only weakly. Each appearance marks the chat open and asks for the history, which ReturnInfo
 * turns into a fresh set of rows. Sent texts and stored staff answers are appended locally through
 * appendMessage. m_cellFrameDatas is the one list the table reads for rows, cells and heights, so
 * every change to it is followed by reloadData.
 */
#include "growth/ServerVC.h"

#include "common/ApiReply.h"
#include "common/DateFormatter.h"
#include "common/FuncPublic.h"
#include "common/PushType.h"
#include "common/RecordStore.h"
#include "common/SGGateway.h"
#include "common/UINavigationBarCategory.h"
#include "growth/MessageCell.h"
#include "kit/Animation.h"
#include "kit/Application.h"
#include "kit/ImageView.h"
#include "kit/Keyboard.h"
#include "kit/Log.h"
#include "kit/NavigationController.h"
#include "kit/NotificationCenter.h"
#include "kit/Runtime.h"
#include "kit/TableView.h"
#include "kit/TapGestureRecognizer.h"
#include "kit/TextField.h"

namespace {

// Two stored flags: this one is "Yes" while the chat is on screen and "NO" after it disappears,
// while kChatOpenedFlag is only ever set to "Yes" here.
constexpr const char* kChatOpenFlag = "FlagRecordtwo";
constexpr const char* kChatOpenedFlag = "FlagRecordthree";
const kit::Color kChatBackground = kit::Color::rgb(235, 235, 235);

// The gateway hands the reply inside its context under "apiReturnData"; a missing key gives a
// default Json rather than an error.
kit::Json replyOf(const kit::Json& context) {
    return context.value("apiReturnData", kit::Json());
}

// Local bubbles get hour and minute only, so two messages sent at 14:05 share one time label.
std::string timeOfNow() {
    return DateFormatter("HH:mm").format(kit::Runtime::current().clock().now());
}

} // namespace

// The table and the field were given this screen as a plain pointer, so the links are cleared
// before the screen goes.
ServerVC::~ServerVC() {
    if (m_chatView) {
        m_chatView->setDataSource(nullptr);
        m_chatView->setDelegate(nullptr);
    }
    if (m_textField)
        m_textField->setDelegate(nullptr);
}

void ServerVC::viewDidLoad() {
    setEdgesForExtendedLayout(kit::RectEdge::None);
    auto& center = kit::Runtime::current().notificationCenter();
    // The closures below hold only a weak pointer, so they neither keep the screen alive nor run
    // after it is gone; this requires the screen to be owned by a shared_ptr.
    const std::weak_ptr<ServerVC> weakSelf = std::static_pointer_cast<ServerVC>(shared_from_this());
    m_keyboardObserver = center.addObserver(kit::Keyboard::kWillChangeFrameNotification,
                                            [weakSelf](const kit::Notification& notification) {
                                                if (const auto self = weakSelf.lock())
                                                    self->keyboardWillChange(notification);
                                            });

    const kit::Rect screen = kit::Application::shared().mainScreenBounds();
    // The table ends and the bar starts 108 points above the screen's bottom, and the bar is
    // kInputBarHeight tall: on a screen 568 high the bar starts at 460.
    const double barTop = screen.height - 108;
    view()->setBackgroundColor(kChatBackground);
    m_chatView = std::make_shared<kit::TableView>(kit::Rect{0, 0, screen.width, barTop});
    m_chatView->setBackgroundColor(kChatBackground);
    m_chatView->setSeparatorStyle(kit::TableView::SeparatorStyle::None);
    m_chatView->setAllowsSelection(false);
    m_chatView->setDataSource(this);
    m_chatView->setDelegate(this);
    // A tap on the chat ends editing and lowers the keyboard.
    auto tap = std::make_shared<kit::TapGestureRecognizer>();
    tap->addTarget([weakSelf](kit::GestureRecognizer&) {
        if (const auto self = weakSelf.lock())
            self->endEdit();
    });
    m_chatView->addGestureRecognizer(tap);
    view()->addSubview(m_chatView);

    m_toolBar = std::make_shared<kit::ImageView>(kit::Rect{0, barTop, screen.width, kInputBarHeight});
    m_toolBar->setImage(kit::Image::named("chat_bottom_bg"));
    m_toolBar->setUserInteractionEnabled(true);
    m_textField = std::make_shared<kit::TextField>(kit::Rect{20, 6, 280, 30});
    m_textField->setBackground(kit::Image::named("chat_bottom_textfield"));
    // An empty left view 8 points wide keeps the typed text off the field's left edge.
    m_textField->setLeftView(std::make_shared<kit::View>(kit::Rect{0, 0, 8, 1}));
    m_textField->setLeftViewMode(kit::TextField::ViewMode::Always);
    m_textField->setReturnKeyType(kit::ReturnKeyType::Send);
    // The send key stays disabled while the field is empty.
    m_textField->setEnablesReturnKeyAutomatically(true);
    m_textField->setDelegate(this);
    m_toolBar->addSubview(m_textField);
    view()->addSubview(m_toolBar);

    m_addServiceObserver = center.addObserver(kAddServiceNotification, [weakSelf](const kit::Notification&) {
        if (const auto self = weakSelf.lock())
            self->AddService();
    });
    // A pushed staff reply reloads the exchange only while the chat is on screen; otherwise the
    // next appearance loads it.
    m_pushObserver.observe(*this, {{PushType::kServiceReply, &ServerVC::pushServiceReply}});
    FuncPublic::UISwipeGestrue_Direction(*view(), 0, [weakSelf](kit::GestureRecognizer&) {
        if (const auto self = weakSelf.lock())
            FuncPublic::PopAnimation(*self);
    });
}

void ServerVC::viewWillAppear(bool) {
    FuncPublic::SaveDefaultInfo("Yes", kChatOpenedFlag);
    FuncPublic::SaveDefaultInfo("Yes", kChatOpenFlag);
    if (const auto nav = navigationController()) {
        UINavigationBarCategory::setBackgroundImage<ServerVC>(
            *nav->navigationBar(), std::static_pointer_cast<ServerVC>(shared_from_this()),
            FuncPublic::CreatedImageFromFile("RootNavBG", "png"), &ServerVC::PressBack, nullptr, nullptr,
            "朗禾伴客服", 18);
    }
    // The history is asked for on every appearance, not only the first.
    requestHistory();
}

void ServerVC::viewDidDisappear(bool) {
    FuncPublic::SaveDefaultInfo("NO", kChatOpenFlag);
}

void ServerVC::PressBack(kit::Control&) {
    FuncPublic::PopAnimation(*this);
}

std::string ServerVC::signedInMobileNumber() {
    return RecordStore::userField("mobilenumber");
}

// Without a signed-in number nothing is asked for, and the rows stay as they were.
void ServerVC::requestHistory() {
    const std::string mobile = signedInMobileNumber();
    if (mobile.empty()) {
        kit::log("ServerVC: nobody is signed in; the exchange is not asked for");
        return;
    }
    SGGateway::defaultGateway().gateway(*this, &ServerVC::ReturnInfo, kit::Json::object(),
                                        {{"mobilenumber", mobile}}, kHistoryAction, "POST");
}

void ServerVC::pushServiceReply(const PushPayload&) {
    if (isOnScreen())
        requestHistory();
}

// The rows are rebuilt from scratch, with the server's array walked from its last element to its
// first, so that last element becomes the top row.
void ServerVC::ReturnInfo(const kit::Json& context) {
    const kit::Json reply = replyOf(context);
    if (!reply.is_array()) {
        // Not a history: the rows stay as they are.
        if (const std::string message = ApiReply::message(reply); !message.empty())
            FuncPublic::ShowHUD(message, *this);
        return;
    }
    m_cellFrameDatas.clear();
    const std::string* previousTime = nullptr;
    // A time shows on the first row, and on a later row only when it differs from the row above:
    // times 10:00, 10:00, 10:02 give labels on rows 1 and 3. Items that do not parse are skipped
    // and do not count as the row above.
    for (auto item = reply.rbegin(); item != reply.rend(); ++item) {
        std::optional<MessageModel> message = MessageModel::messageModelWithDict(*item);
        if (!message)
            continue;
        message->showTime = !previousTime || *previousTime != message->time;
        auto frame = std::make_shared<CellFrameModel>();
        frame->setMessage(std::move(*message));
        m_cellFrameDatas.push_back(frame);
        // The pointer stays valid while the vector grows because it points into the heap-held
        // frame, not into the vector.
        previousTime = &frame->message().time;
    }
    m_chatView->reloadData();
    scrollToBottom(true);
}

bool ServerVC::textFieldShouldReturn(kit::TextField& field) {
    // The keyboard goes down before the checks, so it also goes down when nothing is sent.
    field.resignFirstResponder();
    const std::string text = field.text();
    const std::string mobile = signedInMobileNumber();
    if (text.empty())
        return false;
    if (mobile.empty()) {
        kit::log("ServerVC: nobody is signed in; the message is not sent");
        return false;
    }
    // The own bubble is shown before the server answers, and a failed save only adds a HUD,
    // leaving the bubble in place.
    appendMessage({text, timeOfNow(), MessageModel::kOwn}, true);
    // The field is emptied: the same text sent again was typed again, a message of its own.
    SGGateway::defaultGateway().gateway(
        SGGateway::kNewContent, *this, &ServerVC::ReturnInfotwo, kit::Json::object(),
        {{"backtype", "4"}, {"type", "1"}, {"content", text}, {"mobilenumber", mobile}}, kSaveAction, "POST");
    field.setText("");
    return true;
}

void ServerVC::ReturnInfotwo(const kit::Json& context) {
    const kit::Json reply = replyOf(context);
    if (ApiReply::isOne(reply))
        return;
    if (const std::string message = ApiReply::message(reply); !message.empty())
        FuncPublic::ShowHUD(message, *this);
}

// The stored "Answer" is wrapped in an object so that IsNull reads it the same way as a field of a
// reply; it is stamped with the current time and appended without animation.
void ServerVC::AddService() {
    appendMessage({FuncPublic::IsNull({{"Answer", FuncPublic::GetDefaultInfo("Answer")}}, "Answer"),
                   timeOfNow(), MessageModel::kStaff},
                  false);
}

void ServerVC::appendMessage(MessageModel message, bool animated) {
    message.showTime = m_cellFrameDatas.empty() || m_cellFrameDatas.back()->message().time != message.time;
    auto frame = std::make_shared<CellFrameModel>();
    frame->setMessage(std::move(message));
    m_cellFrameDatas.push_back(std::move(frame));
    m_chatView->reloadData();
    scrollToBottom(animated);
}

// An empty chat has no last row to scroll to, so nothing is done.
void ServerVC::scrollToBottom(bool animated) {
    if (m_cellFrameDatas.empty())
        return;
    m_chatView->scrollToRow({0, static_cast<int>(m_cellFrameDatas.size()) - 1},
                            kit::TableView::ScrollPosition::Bottom, animated);
}

void ServerVC::endEdit() {
    view()->endEditing(true);
}

void ServerVC::keyboardWillChange(const kit::Notification& notification) {
    // Another screen's keyboard leaves this one where it is; one raised here is still followed down.
    if (!isOnScreen() && m_keyboardShift == 0)
        return;
    const double screenHeight = kit::Application::shared().mainScreenBounds().height;
    // A negative shift means the keyboard's top is above the screen's bottom: on a screen 568
    // high, a top at 352 gives -216, and a lowered keyboard gives 0.
    const double shift = kit::Keyboard::frameEnd(notification).y - screenHeight;
    const kit::ViewPtr moved = view();
    // The previous shift is taken off first, so repeated notifications place the view from its
    // resting frame instead of adding up.
    const kit::Rect resting = moved->frame().offsetBy(0, -m_keyboardShift);
    m_keyboardShift = shift;
    kit::Animation::animate(kit::Keyboard::animationDuration(notification),
                            [&] { moved->setFrame(resting.offsetBy(0, shift)); });
}

// A reused cell is taken when one exists; at() throws for a row outside the list rather than
// reading past it.
std::shared_ptr<kit::TableViewCell> ServerVC::cellForRow(kit::TableView& table,
                                                         const kit::IndexPath& indexPath) {
    auto cell =
        std::dynamic_pointer_cast<MessageCell>(table.dequeueReusableCell(MessageCell::kReuseIdentifier));
    if (!cell)
        cell = std::make_shared<MessageCell>();
    cell->setCellFrame(*m_cellFrameDatas.at(static_cast<std::size_t>(indexPath.row)));
    return cell;
}

std::optional<double> ServerVC::heightForRow(kit::TableView&, const kit::IndexPath& indexPath) {
    return m_cellFrameDatas.at(static_cast<std::size_t>(indexPath.row))->cellHeght();
}
