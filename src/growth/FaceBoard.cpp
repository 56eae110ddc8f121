/*
 * Builds the face board: 85 face buttons page by page in a paged scroll view, page dots below it
 * and a delete key in the corner. A face button looks up its three-digit number in the face map
 * and appends the code to whichever inputs are set. The delete key shortens the text through
 * FaceText::deleteBackward. Only changes to the text view are reported to the delegate.
 */
#include "growth/FaceBoard.h"

#include "growth/FaceButton.h"
#include "growth/FaceText.h"
#include "kit/Image.h"
#include "kit/Log.h"

#include <cmath>
#include <cstdio>

namespace {

constexpr double kFaceSize = 44;
constexpr int kColumns = 7;

// "001" for face 1: the face's key in the map and the name of its picture.
std::string faceKey(long number) {
    char key[8];
    // Three digits with leading zeros: 7 gives "007" and 85 gives "085".
    std::snprintf(key, sizeof key, "%03ld", number);
    return key;
}

} // namespace

FaceBoard::FaceBoard() : kit::View(kit::Rect{0, 0, 320, 216}), m_faceMap(FaceMap::fromBundle()) {
    setBackgroundColor(kit::Color::rgb(236, 236, 236));
    // Each board writes its map to the preferences, so stored readers see the same map the buttons
    // use.
    m_faceMap.store();

    m_faceView = std::make_shared<kit::ScrollView>(kit::Rect{0, 0, 320, 190});
    m_faceView->setPagingEnabled(true);
    m_faceView->setContentSize({kPageWidth * kPageCount, 190});
    m_faceView->setShowsHorizontalScrollIndicator(false);
    m_faceView->setShowsVerticalScrollIndicator(false);
    m_faceView->setDelegate(this);
    addFaces();

    m_facePageControl = std::make_shared<GrayPageControl>(kit::Rect{110, 190, 100, 20});
    m_facePageControl->addTarget(kit::ControlEvent::ValueChanged, [this](kit::Control&) { pageChange(); });
    m_facePageControl->setNumberOfPages(kPageCount);
    m_facePageControl->setCurrentPage(0);
    addSubview(m_facePageControl);
    addSubview(m_faceView);
    addDeleteKey();
}

FaceBoard::~FaceBoard() {
    // The scroll view's delegate points at this board, so it is cleared before the board goes
    // away.
    m_faceView->setDelegate(nullptr);
}

void FaceBoard::addFaces() {
    for (int number = 1; number <= kFaceCount; ++number) {
        // For face 30, slot is 1 and page is 1, so x = 1×44 + 320 + 6 = 370 and y = 0×44 + 8 = 8.
        // Twenty-eight faces fill a page as 7 columns by 4 rows.
        const int slot = (number - 1) % kFacesPerPage;
        const int page = (number - 1) / kFacesPerPage;
        auto button =
            std::make_shared<FaceButton>(kit::Rect{(slot % kColumns) * kFaceSize + page * kPageWidth + 6,
                                                   (slot / kColumns) * kFaceSize + 8, kFaceSize, kFaceSize});
        button->setButtonIndex(number);
        button->setImage(kit::Image::named(faceKey(number)));
        button->addTarget(kit::ControlEvent::TouchUpInside,
                          [this](kit::Control& sender) { faceButton(static_cast<FaceButton&>(sender)); });
        m_faceView->addSubview(button);
    }
}

void FaceBoard::addDeleteKey() {
    auto key = std::make_shared<kit::Button>(kit::Rect{272, 182, 38, 28});
    key->setImage(kit::Image::named(kDeleteImage));
    key->setImage(kit::Image::named("del_emoji_select"), kit::ControlState::Selected);
    key->addTarget(kit::ControlEvent::TouchUpInside, [this](kit::Control&) { backFace(); });
    addSubview(key);
}

void FaceBoard::faceButton(FaceButton& button) {
    const auto code = m_faceMap.code(faceKey(button.buttonIndex()));
    // A face without a code in the map is logged and typed nowhere.
    if (!code) {
        kit::log("FaceBoard: the face map has no code for face " + faceKey(button.buttonIndex()));
        return;
    }
    // When both a field and a text view are set, both receive the code.
    if (auto field = inputTextField())
        field->setText(field->text() + *code);
    if (auto textView = inputTextView()) {
        textView->setText(textView->text() + *code);
        if (m_delegate)
            m_delegate->textViewDidChange(*textView);
    }
}

void FaceBoard::backFace() {
    const auto field = inputTextField();
    const auto textView = inputTextView();
    // The text view's text takes precedence over the field's. An empty text leaves both unchanged,
    // and otherwise the shortened text is written to every input that is set.
    const std::string text = textView ? textView->text() : field ? field->text() : std::string();
    if (text.empty())
        return;
    setText(FaceText::deleteBackward(text));
}

void FaceBoard::setText(std::string text) {
    if (auto field = inputTextField())
        field->setText(text);
    if (auto textView = inputTextView()) {
        textView->setText(std::move(text));
        if (m_delegate)
            m_delegate->textViewDidChange(*textView);
    }
}

void FaceBoard::pageChange() {
    const int page = m_facePageControl->currentPage();
    // The dots scroll the pages with animation to the chosen page's offset, page × 320.
    m_faceView->setContentOffset({page * kPageWidth, 0}, true);
    m_facePageControl->setCurrentPage(page);
}

void FaceBoard::scrollViewDidEndDecelerating(kit::ScrollView& scrollView) {
    // Once a swipe settles, offset 640 gives page 2.
    m_facePageControl->setCurrentPage(
        static_cast<int>(std::floor(scrollView.contentOffset().x / kPageWidth)));
}
