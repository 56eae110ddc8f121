// GrowthDetailVC: the input bar, which follows the keyboard, switches between the system keyboard and the
// face board, and grows with its text.
#include "common/FuncPublic.h"
#include "common/ScreenAction.h"
#include "growth/GrowthDetailVC.h"
#include "kit/Keyboard.h"
#include "kit/Runtime.h"

#include <algorithm>

namespace {

// The field grows with its text between these two heights and stops growing at 68 points.
constexpr double kMinimumFieldHeight = 32;
constexpr double kMaximumFieldHeight = 68;

} // namespace

// The bar starts at the bottom of the view, 64 points plus its own 45 above the scene's bottom.
// Its frame later moves with the keyboard and grows with the text.
void GrowthDetailVC::buildInputBar() {
    toolBar = std::make_shared<kit::View>(
        kit::Rect{0, FuncPublic::GetSceneRect().height - 64 - kBarHeight, 320, kBarHeight});
    toolBar->setBackgroundColor(kit::Color::rgb(238, 238, 238));
    toolBar->setBorderWidth(0.8);
    toolBar->setBorderColor(kit::Color::rgb(155, 155, 155));
    view()->addSubview(toolBar);

    const kit::Rect key{0, 0, 45, 45};
    // The face key starts with board_emoji, and showKeyboardIcon swaps the image when the keyboard
    // changes.
    keyboardButton = FuncPublic::InstanceButton("board_emoji@2x", "png", "", "", key, key, *toolBar,
                                                screenAction(*this, &GrowthDetailVC::faceBoardClick), 2, 0);

    textView = std::make_shared<kit::TextView>(kit::Rect{45, 5, 195, 35});
    textView->setCornerRadius(0.8);
    textView->setClipsToBounds(true);
    textView->setBorderWidth(0.5);
    textView->setBorderColor(kit::Color::rgb(185, 185, 185));
    textView->setDelegate(this);
    toolBar->addSubview(textView);

    // The face board is created only once and types into this text view.
    if (!faceBoard) {
        faceBoard = std::make_shared<FaceBoard>();
        faceBoard->setDelegate(this);
        faceBoard->setInputTextView(textView);
    }

    const kit::Rect send{250, 5, 65, 35};
    // The send button's action is faceBoardHide, which both closes the keyboard and sends the
    // text.
    sendButton = FuncPublic::InstanceButton("", "png", "", "", send, send, *toolBar,
                                            screenAction(*this, &GrowthDetailVC::faceBoardHide), 1, 0);
    sendButton->setTitle("发送");
    sendButton->titleLabel().setFont(kit::Font::named("Arial", 14));
    sendButton->setTitleColor(kit::Color::rgb(85, 85, 85));
    sendButton->setCornerRadius(6);
    sendButton->setClipsToBounds(true);
    sendButton->setBorderWidth(0.6);
    sendButton->setBorderColor(kit::Color::rgb(255, 105, 53));
}

void GrowthDetailVC::observeKeyboard() {
    auto& center = kit::Runtime::current().notificationCenter();
    // each wraps a member handler into an observer callback that passes the notification on to
    // that handler.
    const auto each = [this](void (GrowthDetailVC::*handler)(const kit::Notification&)) {
        return whileScreenExists(*this,
                                 [handler](GrowthDetailVC& screen, const kit::Notification& notification) {
                                     (screen.*handler)(notification);
                                 });
    };
    m_keyboardObservers.push_back(
        center.addObserver(kit::Keyboard::kWillShowNotification, each(&GrowthDetailVC::keyboardWillShow)));
    m_keyboardObservers.push_back(
        center.addObserver(kit::Keyboard::kWillHideNotification, each(&GrowthDetailVC::keyboardWillHide)));
    m_keyboardObservers.push_back(
        center.addObserver(kit::Keyboard::kDidHideNotification,
                           whileScreenExists(*this, [](GrowthDetailVC& screen, const kit::Notification&) {
                               screen.keyboardDidHide();
                           })));
}

// Moves the bar by the change in keyboard height: a switch from a 216-point keyboard to a
// 253-point one lifts the bar 37 more points, not another 253.
void GrowthDetailVC::keyboardWillShow(const kit::Notification& notification) {
    if (!textView)
        return;
    // A /@nickname prefill that was left untouched is cleared, so the reply is typed without it.
    if (m_replyTarget && textView->text() == "/@" + m_replyTarget->nickname)
        textView->setText("");
    isKeyboardShowing = true;
    const double height = kit::Keyboard::frameEnd(notification).height;
    kit::Rect bar = toolBar->frame();
    bar.y += keyboardHeight - height;
    toolBar->setFrame(bar);
    keyboardHeight = height;
    // On the first show, the face key decides the state: if the key opened the keyboard, the face
    // board is up and isSystemBoardShow stays false.
    if (isFirstShowKeyboard) {
        isFirstShowKeyboard = false;
        isSystemBoardShow = !isButtonClicked;
    }
    showKeyboardIcon();
}

// Drops the bar back by the whole keyboard height and resets that height to zero, so the next show
// moves it up from the bottom again.
void GrowthDetailVC::keyboardWillHide(const kit::Notification& /*notification*/) {
    if (!toolBar)
        return;
    kit::Rect bar = toolBar->frame();
    bar.y += keyboardHeight;
    toolBar->setFrame(bar);
    keyboardHeight = 0;
}

// After the face key resigns the field, this swaps the input view, face board for system keyboard
// or the reverse, and reopens the keyboard. A hide that the key did not cause only clears
// isKeyboardShowing.
void GrowthDetailVC::keyboardDidHide() {
    isKeyboardShowing = false;
    if (!isButtonClicked || !textView)
        return;
    isButtonClicked = false;
    if (textView->inputView() == faceBoard) {
        isSystemBoardShow = true;
        textView->setInputView(nullptr);
    } else {
        isSystemBoardShow = false;
        textView->setInputView(faceBoard);
    }
    textView->becomeFirstResponder();
}

// With a keyboard up, resigning starts the swap that keyboardDidHide finishes. With none up, the
// field opens on the face board unless the system board was the last one shown.
void GrowthDetailVC::faceBoardClick() {
    isButtonClicked = true;
    if (isKeyboardShowing) {
        textView->resignFirstResponder();
        return;
    }
    // A first opening through this key chooses the face board.
    if (isFirstShowKeyboard) {
        isFirstShowKeyboard = false;
        isSystemBoardShow = false;
    }
    if (!isSystemBoardShow)
        textView->setInputView(faceBoard);
    textView->becomeFirstResponder();
}

void GrowthDetailVC::showKeyboardIcon() {
    // The icon names the other board: board_emoji while the system keyboard is up, board_system
    // while the face board is.
    keyboardButton->setImage(kit::Image::named(isSystemBoardShow ? "board_emoji" : "board_system"));
}

// The field's height follows its content less 2 points, clamped to 32 through 68. The bar grows
// upward by the same amount: content of 62 makes the field 60, so a 35-point field grows by 25 and
// the bar rises and grows by 25.
void GrowthDetailVC::textViewDidChange(kit::TextView& field) {
    const double height =
        std::clamp(field.contentSize().height - 2, kMinimumFieldHeight, kMaximumFieldHeight);
    const kit::Rect frame = field.frame();
    // An unchanged height leaves the layout as it is.
    if (height == frame.height)
        return;
    const double growth = height - frame.height;
    kit::Rect bar = toolBar->frame();
    bar.y -= growth;
    bar.height += growth;
    toolBar->setFrame(bar);
    field.setFrame({frame.x, frame.y, field.contentSize().width, height});
    // The field and both buttons are centred again within the bar's new height.
    for (kit::View* item : {static_cast<kit::View*>(&field), static_cast<kit::View*>(keyboardButton.get()),
                            static_cast<kit::View*>(sendButton.get())}) {
        kit::Rect placed = item->frame();
        placed.y = bar.height / 2 - placed.height / 2;
        item->setFrame(placed);
    }
}

bool GrowthDetailVC::textViewShouldChangeText(kit::TextView& field, kit::TextRange range,
                                              const std::string& replacement) {
    // An empty replacement of at most one character, or of the last character, counts as the
    // delete key. faceBoard->backFace handles it, and the text view's own edit is refused.
    const bool deleteKey =
        replacement.empty() && (range.length <= 1 || range == kit::lastCharacterRange(field.text()));
    if (!deleteKey)
        return true;
    faceBoard->backFace();
    return false;
}
