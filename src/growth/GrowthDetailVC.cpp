/*
 * Lays out the detail of one post inside a single scroll view: a header with the author, text and
 * thumbnails, a counts bar, and a comment area that is rebuilt from each server reply. The running
 * offset tall grows as the header and the bar are added, and it places the comment area. HeightY
 * grows as each comment and its replies are stacked. initView must follow set_Date, because every
 * builder reads Date_, and it builds only once. Share saves a snapshot of the view and hands its
 * path on. The author is offered a sheet with share or delete.
 */
#include "growth/GrowthDetailVC.h"

#include "common/FuncPublic.h"
#include "common/ScreenAction.h"
#include "common/UINavigationBarCategory.h"
#include "growth/FaceText.h"
#include "growth/MessageView.h"
#include "growth/PageSnapshot.h"
#include "growth/PostViews.h"
#include "kit/JsonNumber.h"
#include "kit/Label.h"
#include "kit/NavigationController.h"
#include "kit/TextBound.h"

#include <filesystem>

namespace {

constexpr double kCommentWidth = 320;
constexpr double kReplyIndent = 20;
// Replies sit 20 points in and are 300 wide, so they end at the comment's 320-point right edge.
constexpr double kReplyWidth = 300;
// Below a text: its author line above it and the gap to the next.
constexpr double kTextPadding = 65;
// The post's text starts 10 points in and keeps as far from the right edge: its lines end on screen.
constexpr double kPostTextWidth = 320 - 2 * 10;

double screenHeight() {
    return FuncPublic::GetSceneRect().height;
}

// The record's "content" with its faces, under its author line in `into`, as tall as it is drawn. Each
// character is measured and placed on its own, so a text is shown only as far as any text is laid out.
std::shared_ptr<MessageView> addMessage(kit::View& into, const kit::Json& record) {
    // The pieces go into an empty list, so only this record's text is measured, and the measured
    // height sets the view's frame before the pieces are drawn.
    std::vector<std::string> pieces;
    GrowthDetailVC::getMessageRange(kit::TextBound::bounded(PostViews::text(record, "content")), pieces);
    auto message =
        std::make_shared<MessageView>(kit::Rect{10, 58, 300, GrowthDetailVC::getContentSize(pieces).height});
    message->showMessage(pieces);
    into.addSubview(message);
    return message;
}

} // namespace

// Works only while the screen is owned by a shared_ptr, since shared_from_this needs an owner.
std::shared_ptr<GrowthDetailVC> GrowthDetailVC::self() {
    return std::static_pointer_cast<GrowthDetailVC>(shared_from_this());
}

// Clears the text view's and the face board's delegate links so that neither calls back into this
// screen after it is gone.
GrowthDetailVC::~GrowthDetailVC() {
    if (textView)
        textView->setDelegate(nullptr);
    if (faceBoard)
        faceBoard->setDelegate(nullptr);
}

// Only the scroll view and the picture viewer are built here, and the post's views wait for
// initView. The keyboard observers are registered right away, so the input bar follows the
// keyboard from its first appearance.
void GrowthDetailVC::viewDidLoad() {
    view()->setBackgroundColor(kit::Color::rgb(249, 249, 249));
    setEdgesForExtendedLayout(kit::RectEdge::None);
    m_viewer = std::make_unique<PictureViewer>(*this);
    scl = std::make_shared<kit::ScrollView>(kit::Rect{0, 0, 320, screenHeight() - 64 - kBarHeight});
    scl->setBounces(false);
    scl->setShowsVerticalScrollIndicator(false);
    view()->addSubview(scl);
    observeKeyboard();
}

void GrowthDetailVC::setHandOver(const kit::Json& values) {
    // Date_ must be set before initView, because the header, the counts bar and every request read
    // it.
    set_Date(values);
    initView();
}

void GrowthDetailVC::viewWillAppear(bool /*animated*/) {
    if (const auto nav = navigationController()) {
        // Shown whatever hid it before (the picture viewer hides it while open).
        nav->setNavigationBarHidden(false, false);
        UINavigationBarCategory::setBackgroundImage(
            *nav->navigationBar(), self(), kit::Image::named("RootNavBG"), &GrowthDetailVC::PressBack,
            &GrowthDetailVC::PressTakePhoto, nullptr, std::string("成长互动"), 6);
    }
    // The detail is requested on every appearance, so the comment list is refreshed each time the
    // screen shows.
    requestDetail();
}

void GrowthDetailVC::initView() {
    // Loads the view first, as the interface file does.
    view();
    // A second call returns here, so the header, the bar and the input bar are not built twice.
    if (_scrollViewItems)
        return;
    buildHeader();
    buildCountsBar();
    // The comment area starts at tall, below the header and the counts bar. ReturnInfo later
    // resizes it to the total height of the comments.
    _scrollViewItems = std::make_shared<kit::View>(
        kit::Rect{0, tall, FuncPublic::GetSceneRect().width, screenHeight() - 64 - kBarHeight - tall});
    _scrollViewItems->setUserInteractionEnabled(true);
    scl->addSubview(_scrollViewItems);
    // The input bar goes on the screen's view, not on the scroll view, so it stays in place while
    // the post scrolls.
    buildInputBar();
}

void GrowthDetailVC::buildHeader() {
    // The 120-point height is a placeholder. The frame is reset once the text and the pictures are
    // measured.
    auto header = std::make_shared<kit::View>(kit::Rect{0, 0, 320, 120});
    header->setBackgroundColor(kit::Color::white());
    scl->addSubview(header);
    PostViews::addAuthor(*header, Date_);
    // Thumbnails start 68 points below the value addContent returns. They are added to the scroll
    // view rather than the header, and the header is then stretched over them with 12 points to
    // spare.
    const double top = PostViews::addContent(*header, Date_, kPostTextWidth) + 68;
    const auto pictures = PostViews::picturePaths(Date_);
    PostViews::addThumbnails(*scl, *this, pictures, top, kThumbnailTag, kit::ContentMode::ScaleAspectFit);
    const double picturesHeight = PostViews::thumbnailsHeight(pictures.size());
    header->setFrame({0, 0, 320, top + picturesHeight + 12});
    // tall lies 20 points past the header's bottom: with top 150 and 100 points of pictures, the
    // header is 262 tall and tall is 282.
    tall = top + picturesHeight + 32;
}

void GrowthDetailVC::buildCountsBar() {
    const kit::Rect frame{0, tall, 320, 40};
    // The bar's labels are placed on the image view itself, so they move with it.
    auto bar = FuncPublic::InstanceImageView("pic_wb_hd", "pic_wb_hd", "png", frame, frame, *scl, -1);
    const kit::Rect comments{12, 6, 60, 28};
    FuncPublic::InstanceLabel("评论 " + PostViews::text(Date_, "commentcount"), comments, comments, "Arial",
                              85, 85, 85, 13, *bar, 0, -1, 2);
    const kit::Rect praise{265, 6, 60, 28};
    FuncPublic::InstanceLabel(PostViews::text(Date_, "praise"), praise, praise, "Arial", 185, 185, 185, 12,
                              *bar, 0, -1, 2);
    const kit::Rect praised{235, 6, 60, 28};
    // Any non-zero orNotPraise counts as praised by the user and chooses 已赞 over 赞.
    const bool byUser = kit::JsonNumber::integerValue(Date_, "orNotPraise") != 0;
    FuncPublic::InstanceLabel(byUser ? "已赞" : "赞", praised, praised, "Arial", 185, 185, 185, 12, *bar, 0,
                              -1, 2);
    // tall now ends just below the bar, which is where initView places the comment area.
    tall += 40;
}

// Appends rather than replaces, so any pieces already in the caller's list are kept.
void GrowthDetailVC::getMessageRange(const std::string& text, std::vector<std::string>& list) {
    const auto pieces = FaceText::split(text);
    list.insert(list.end(), pieces.begin(), pieces.end());
}

kit::Size GrowthDetailVC::getContentSize(const std::vector<std::string>& list) {
    return FaceText::measure(list, FaceMap::stored());
}

// Each comment is placed at HeightY in the comment area. Its height is its measured text, plus the
// padding, plus every reply, and HeightY advances by that amount so the next comment starts below
// it.
void GrowthDetailVC::addComment(std::size_t index, const kit::Json& comment) {
    auto commentView = std::make_shared<kit::View>(kit::Rect{0, HeightY, kCommentWidth, 120});
    commentView->setBackgroundColor(kit::Color::white());
    _scrollViewItems->addSubview(commentView);
    PostViews::addAuthor(*commentView, comment);

    // The target is captured by value in the icon's action, so a later tap replies to this comment
    // even after datasource is rebuilt.
    const ReplyTarget target{PostViews::text(comment, "commentid"), PostViews::text(comment, "nickname")};
    const kit::Rect icon{280, 15, 20, 18};
    // The icon's tag is kReplyIconTag plus the comment's position, so the third comment's icon
    // gets 20000002.
    FuncPublic::InstanceButton(
        "icon_comment", "png", "", "", icon, icon, *commentView,
        whileScreenExists(*this,
                          [target](GrowthDetailVC& screen, kit::Control&) { screen.PressComment(target); }),
        1, kReplyIconTag + static_cast<int>(index));

    const auto message = addMessage(*commentView, comment);
    message->setBackgroundColor(kit::Color::white());
    const double height = message->frame().height;

    // The separator sits at height + 64, one point above the end of the comment's own text block
    // at height + 65.
    auto separator = std::make_shared<kit::View>(kit::Rect{0, height + 64, 320, 0.8});
    separator->setBackgroundColor(kit::Color::rgb(200, 200, 200, 0.5));
    commentView->addSubview(separator);

    // Replies stack from here, each adding its returned height: a 40-point comment with one
    // 20-point reply totals 105 + 85 = 190.
    double bottom = height + kTextPadding;
    const auto found = comment.find("dialogs");
    // If dialogs is missing or is not an array, the comment has no replies.
    if (found != comment.end() && found->is_array())
        for (const auto& reply : *found)
            bottom += addReply(*commentView, bottom, reply);
    // The frame is reset last, once the full height including the replies is known.
    commentView->setFrame({0, HeightY, kCommentWidth, bottom});
    HeightY += bottom;
}

double GrowthDetailVC::addReply(kit::View& commentView, double top, const kit::Json& reply) {
    // The 120-point height is a placeholder that is replaced once the reply's text is measured.
    auto box = std::make_shared<kit::View>(kit::Rect{kReplyIndent, top, kReplyWidth, 120});
    box->setBackgroundColor(kit::Color::rgb(249, 249, 249));
    commentView.addSubview(box);
    PostViews::addAuthor(*box, reply);
    const double height = addMessage(*box, reply)->frame().height;
    box->setFrame({kReplyIndent, top, kReplyWidth, height + kTextPadding});
    // The caller adds this height to its running bottom so the next reply starts below this one.
    return height + kTextPadding;
}

void GrowthDetailVC::PressComment(const ReplyTarget& target) {
    // The target is kept until another reply icon is tapped. keyboardWillShow clears the
    // /@nickname prefill, but only while it is still unchanged.
    m_replyTarget = target;
    textView->setText("/@" + target.nickname);
}

void GrowthDetailVC::PressBack(kit::Control& /*sender*/) {
    FuncPublic::PopAnimation(*this);
}

void GrowthDetailVC::PressTakePhoto(kit::Control& /*sender*/) {
    // Anyone other than the author goes straight to sharing, and only the author gets the
    // share-or-delete sheet.
    if (!ifself) {
        share();
        return;
    }
    auto sheet =
        std::make_shared<platform::ActionSheet>("", self(), std::optional<std::string>("取消"), std::nullopt,
                                                std::vector<std::string>{"分享", "删除"});
    sheet->showInView(*view());
}

// Index 0 is 分享 and index 1 is 删除, in the order the sheet lists them. Any other index does
// nothing.
void GrowthDetailVC::actionSheet(platform::ActionSheet& /*sheet*/, int buttonIndex) {
    if (buttonIndex == 0) {
        share();
    } else if (buttonIndex == 1) {
        auto alert = std::make_shared<platform::AlertView>("提示", "要删除该条动态？", self(),
                                                           std::optional<std::string>("取消"),
                                                           std::vector<std::string>{"确定"});
        // alertView acts only on this tag with button index 1, so this confirmation is what sends
        // the delete.
        alert->setTag(kDeleteAlertTag);
        alert->show();
    }
}

void GrowthDetailVC::share() {
    const std::filesystem::path path = FuncPublic::getFilePath(kSnapshotFile, 1);
    // Without its picture there is nothing to share.
    if (!PageSnapshot::save(*view(), path))
        return;
    // The path of the saved snapshot is what gets shared, under the title 朗禾伴 with the other texts
    // empty.
    FuncPublic::SharedToInfo(*this, "朗禾伴", "", path.string(), "",
                             whileScreenExists(*this, [](GrowthDetailVC& screen) { screen.SuccessShare(); }));
}

void GrowthDetailVC::SuccessShare() {
    FuncPublic::ShowAlert("分享成功!");
}
