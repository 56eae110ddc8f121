#pragma once

#include "common/GrayPageControl.h"
#include "growth/FaceBoardDelegate.h"
#include "growth/FaceMap.h"
#include "kit/ScrollView.h"
#include "kit/ScrollViewDelegate.h"
#include "kit/TextField.h"
#include "kit/TextView.h"
#include "kit/View.h"

#include <memory>

class FaceButton;

// The input board of faces that stands in for the system keyboard: 85 faces on four pages of 7 × 4, page
// dots and a delete key, drawn as its icon alone (its title would not fit beside it). A face appends its code
// to the input; the delete key takes back a whole code or one character. Creating a board stores the face map
// under "FaceMap".
class FaceBoard : public kit::View, private kit::ScrollViewDelegate {
public:
    static constexpr int kFaceCount = 85;
    static constexpr int kFacesPerPage = 28;
    static constexpr int kPageCount = 4;
    static constexpr double kPageWidth = 320;
    static constexpr const char* kDeleteImage = "del_emoji_normal";

    FaceBoard();
    ~FaceBoard() override;

    FaceBoardDelegate* delegate() const { return m_delegate; }
    void setDelegate(FaceBoardDelegate* delegate) { m_delegate = delegate; }
    // The inputs typed into; the board does not keep them alive (they hold the board as input view).
    std::shared_ptr<kit::TextField> inputTextField() const { return m_inputTextField.lock(); }
    void setInputTextField(const std::shared_ptr<kit::TextField>& field) { m_inputTextField = field; }
    std::shared_ptr<kit::TextView> inputTextView() const { return m_inputTextView.lock(); }
    void setInputTextView(const std::shared_ptr<kit::TextView>& textView) { m_inputTextView = textView; }

    const std::shared_ptr<kit::ScrollView>& faceView() const { return m_faceView; }
    const std::shared_ptr<GrayPageControl>& facePageControl() const { return m_facePageControl; }

    void faceButton(FaceButton& button);
    void backFace();
    void pageChange();

    std::string kindName() const override { return "FaceBoard"; }

private:
    void scrollViewDidEndDecelerating(kit::ScrollView& scrollView) override;
    void addFaces();
    void addDeleteKey();
    void setText(std::string text);

    FaceMap m_faceMap;
    FaceBoardDelegate* m_delegate = nullptr;
    std::weak_ptr<kit::TextField> m_inputTextField;
    std::weak_ptr<kit::TextView> m_inputTextView;
    std::shared_ptr<kit::ScrollView> m_faceView;
    std::shared_ptr<GrayPageControl> m_facePageControl;
};
