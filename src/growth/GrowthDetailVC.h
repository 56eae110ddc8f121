#pragma once

#include "growth/FaceBoard.h"
#include "growth/FaceBoardDelegate.h"
#include "growth/PictureViewer.h"
#include "growth/PictureViewerHost.h"
#include "kit/Button.h"
#include "kit/Json.h"
#include "kit/Notification.h"
#include "kit/ObserverToken.h"
#include "kit/ScrollView.h"
#include "kit/TextView.h"
#include "kit/TextViewDelegate.h"
#include "kit/Timer.h"
#include "kit/ViewController.h"
#include "platform/ActionSheet.h"
#include "platform/AlertView.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

// "成长互动" for one post: the post in full, its counts, and its comments each followed by its replies. The
// bar at the bottom writes a comment on the post, or a reply to the comment whose reply icon was tapped,
// typed on the system keyboard or the face board. The author may delete the post; anyone may share a
// snapshot of the screen. Layout and share/delete here; the input bar in GrowthDetailVCInput.cpp; the
// requests in GrowthDetailVCRequests.cpp.
class GrowthDetailVC : public kit::ViewController,
                       public platform::ActionSheetDelegate,
                       public platform::AlertViewDelegate,
                       private kit::TextViewDelegate,
                       public PictureViewerHost,
                       private FaceBoardDelegate {
public:
    static constexpr int kDeleteAlertTag = 10000;
    static constexpr int kReplyIconTag = 20000000;
    static constexpr int kThumbnailTag = 10000;
    static constexpr double kBarHeight = 45;
    static constexpr const char* kSnapshotFile = "savedImage.png";

    ~GrowthDetailVC() override;

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

    // The post record, handed over by the feed before initView.
    void set_Date(kit::Json post) { Date_ = std::move(post); }
    const kit::Json& post() const { return Date_; }
    // The shell's `open GrowthDetailVC {post}`: the post, then the views built.
    void setHandOver(const kit::Json& values);
    void initView();

    // The text's plain pieces and face codes, appended to `list`; the size they take when drawn.
    static void getMessageRange(const std::string& text, std::vector<std::string>& list);
    static kit::Size getContentSize(const std::vector<std::string>& list);

    void PressBack(kit::Control& sender);
    void PressTakePhoto(kit::Control& sender);
    void faceBoardClick();
    void faceBoardHide();
    void reloadScr();

    void actionSheet(platform::ActionSheet& sheet, int buttonIndex) override;
    void alertView(platform::AlertView& alert, int buttonIndex) override;

    // Server replies.
    void ReturnInfo(const kit::Json& obj);
    void ReturnInfotwo(const kit::Json& obj);
    void ReturnInfodele(const kit::Json& obj);

    // What the tests and the shell look at.
    bool isAuthor() const { return ifself; }
    const std::shared_ptr<kit::View>& commentArea() const { return _scrollViewItems; }
    const std::shared_ptr<kit::View>& inputBar() const { return toolBar; }
    const std::shared_ptr<kit::TextView>& inputField() const { return textView; }
    const std::shared_ptr<kit::Button>& faceKey() const { return keyboardButton; }
    const std::shared_ptr<FaceBoard>& board() const { return faceBoard; }

    PictureViewer* pictureViewer() override { return m_viewer.get(); }

private:
    // The comment a reply goes to, kept from its reply icon.
    struct ReplyTarget {
        std::string commentid;
        std::string nickname;
    };

    void buildHeader();
    void buildCountsBar();
    void buildInputBar();
    void addComment(std::size_t index, const kit::Json& comment);
    double addReply(kit::View& commentView, double top, const kit::Json& reply);
    void PressComment(const ReplyTarget& target);
    void share();
    void SuccessShare();
    void requestDetail();
    void send(void (GrowthDetailVC::*reply)(const kit::Json&), kit::Json parameters,
              const std::string& action, kit::Json context = kit::Json::object());
    std::shared_ptr<GrowthDetailVC> self();

    // Input bar.
    void observeKeyboard();
    void keyboardWillShow(const kit::Notification& notification);
    void keyboardWillHide(const kit::Notification& notification);
    void keyboardDidHide();
    void showKeyboardIcon();
    void textViewDidChange(kit::TextView& view) override;
    bool textViewShouldChangeText(kit::TextView& view, kit::TextRange range,
                                  const std::string& replacement) override;

    kit::Json Date_ = kit::Json::object();
    std::shared_ptr<kit::ScrollView> scl;
    double tall = 0;
    std::shared_ptr<kit::View> _scrollViewItems;
    double HeightY = 0;
    std::vector<kit::Json> datasource;
    // currentNumber ≥ 1 in the screen's terms: a reply was chosen; the texts go to that comment.
    std::optional<ReplyTarget> m_replyTarget;
    bool ifself = false;
    std::shared_ptr<kit::View> toolBar;
    std::shared_ptr<kit::TextView> textView;
    std::shared_ptr<kit::Button> keyboardButton;
    std::shared_ptr<kit::Button> sendButton;
    std::shared_ptr<FaceBoard> faceBoard;
    // The icon must offer the face board the first time the system keyboard comes up.
    bool isFirstShowKeyboard = true;
    bool isButtonClicked = false;
    bool isKeyboardShowing = false;
    bool isSystemBoardShow = false;
    double keyboardHeight = 0;
    std::vector<kit::ObserverToken> m_keyboardObservers;
    kit::Timer m_closeTimer;
    // Beneath the post until a thumbnail is tapped.
    std::unique_ptr<PictureViewer> m_viewer;
};
