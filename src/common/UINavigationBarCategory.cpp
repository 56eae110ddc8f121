#include "common/UINavigationBarCategory.h"

#include "common/FuncPublic.h"
#include "common/StoreKey.h"
#include "kit/Button.h"
#include "kit/ImageView.h"
#include "kit/Label.h"
#include "kit/NavigationItem.h"

#include <algorithm>
#include <vector>

namespace {

const kit::Color kBarColor = kit::Color::rgb(11, 200, 240);

// Frames in the container, whose origin lies s points above the bar (under the status bar).
kit::Rect titleFrame(double s) {
    return {40, s + 7, 240, 30};
}
kit::Rect backFrame(double s) {
    return {0, s, 44, 44};
}
kit::Rect rightFrame(double s) {
    return {270, s, 44, 44};
}
// Between the title's text and a button or head image beside it.
constexpr double kTitleClearance = 4;

// Builds the elements of one kind into the container.
class BarContent {
public:
    BarContent(kit::View& container, double statusBarOffset, std::string title)
        : m_container(container), m_s(statusBarOffset), m_title(std::move(title)) {}

    // T: the title label.
    std::shared_ptr<kit::Label> title(int tag = -1) {
        m_titleLabel = FuncPublic::InstanceLabel(m_title, titleFrame(m_s), titleFrame(m_s), "Arial-BoldMT",
                                                 255, 255, 255, 18, m_container, 0, tag, 1);
        // One line in the bar: a long nickname gives up its middle, and the chooser's "▼" stays.
        m_titleLabel->setNumberOfLines(1);
        m_titleLabel->setLineBreakMode(kit::LineBreakMode::TruncateMiddle);
        return m_titleLabel;
    }
    // B: the back button.
    void back(const kit::Control::Action& action, const std::string& image = "arrow_left") {
        FuncPublic::InstanceButton(image, "png", "", "", backFrame(m_s), backFrame(m_s), m_container, action,
                                   2, -1);
        m_sides.push_back(backFrame(m_s));
    }
    // R: a right button showing a bundle image.
    void rightImage(const std::string& image, const kit::Control::Action& action) {
        FuncPublic::InstanceButton(image, "png", "", "", rightFrame(m_s), rightFrame(m_s), m_container,
                                   action, 2, -1);
        m_sides.push_back(rightFrame(m_s));
    }
    // W: a right button showing a text.
    void rightText(const std::string& text, const kit::Control::Action& action) {
        textButton(text, rightFrame(m_s), action, -1);
        m_sides.push_back(rightFrame(m_s));
    }
    // TB: an invisible button over the title.
    void titleButton(const kit::Control::Action& action) {
        FuncPublic::InstanceButton("", "", "", "", titleFrame(m_s), titleFrame(m_s), m_container, action, 0,
                                   -1);
    }
    std::shared_ptr<kit::Button> textButton(const std::string& text, kit::Rect frame,
                                            const kit::Control::Action& action, int tag) {
        auto button = FuncPublic::InstanceButton("", "", "", "", frame, frame, m_container, action, 0, tag);
        button->setTitle(text);
        button->setTitleColor(UINavigationBarCategory::itemColor());
        return button;
    }
    // The current watch's head image, clipped to a circle; "avatar_boy" until the image arrives, and
    // for good when the watch has none.
    void headImage() {
        const std::string path =
            FuncPublic::IsNull(FuncPublic::GetDefaultInfo(StoreKey::kCurrentWatch), "badyicon");
        const std::string url = path.empty() ? "" : FuncPublic::GetNewPhotoUrl(path);
        const kit::Rect frame{272, m_s + 5, 36, 36};
        auto view = FuncPublic::InstanceImageViewFromUrl(
            url, frame, frame, m_container, UINavigationBarCategory::kHeadImageTag,
            FuncPublic::CreatedImageFromFile("avatar_boy", "png"));
        view->setCornerRadius(18);
        view->setClipsToBounds(true);
        m_sides.push_back(frame);
    }
    void titleView(const kit::ViewPtr& view, double barWidth) {
        if (!view)
            return;
        view->setFrame({barWidth / 2 - 75, m_s + 7, 150, 30});
        m_container.addSubview(view);
    }

    // The title stays centred in the bar, within the room the side items leave it on both sides, so that
    // a long title is cut before it reaches them and its last character ("▼") shows clear of them.
    void layTitleBetweenSides(double barWidth) {
        if (!m_titleLabel)
            return;
        const double centre = barWidth / 2;
        const kit::Rect usual = titleFrame(m_s);
        double half = std::min(centre - usual.minX(), usual.maxX() - centre);
        for (const kit::Rect& side : m_sides)
            half = std::min(half, side.minX() >= centre ? side.minX() - centre - kTitleClearance
                                                        : centre - side.maxX() - kTitleClearance);
        m_titleLabel->setFrame({centre - half, usual.y, 2 * half, usual.height});
    }

private:
    kit::View& m_container;
    double m_s;
    std::string m_title;
    std::shared_ptr<kit::Label> m_titleLabel;
    // The buttons and the head image beside the title.
    std::vector<kit::Rect> m_sides;
};

// The bar's container: made and added on the first call for the bar, emptied on every later one.
kit::View& emptyContainer(kit::NavigationBar& bar, double s) {
    if (const kit::ViewPtr container = bar.viewWithTag(UINavigationBarCategory::kContainerTag)) {
        while (!container->subviews().empty())
            container->subviews().back()->removeFromSuperview();
        return *container;
    }
    bar.setBackgroundColor(kBarColor);
    const kit::Rect barFrame = bar.frame();
    auto container = std::make_shared<kit::View>(kit::Rect{0, -s, barFrame.width, barFrame.height + s});
    container->setTag(UINavigationBarCategory::kContainerTag);
    container->setBackgroundColor(kBarColor);
    bar.addSubview(container);
    return *container;
}

} // namespace

kit::Color UINavigationBarCategory::itemColor() {
    return kit::Color::white();
}

void UINavigationBarCategory::build(kit::NavigationBar& bar, kit::ViewController& screen,
                                    const Actions& actions, const Title& title, int kind) {
    screen.navigationItem()->setHidesBackButton(true);
    const double s = FuncPublic::IosPosChange();
    kit::View& container = emptyContainer(bar, s);
    const std::string* text = std::get_if<std::string>(&title);
    const std::string titleText = text ? *text : "";
    BarContent content(container, s, titleText);
    switch (kind) {
    case 1:
        content.title();
        break;
    case 2:
        content.title();
        content.back(actions.left);
        content.rightImage("icon_takephoto", actions.right);
        break;
    case 3:
        container.setBackgroundColor(kit::Color::rgb(149, 0, 11));
        content.textButton("编辑", {0, s, 320, 44}, actions.right, kEditButtonTag);
        break;
    case 4:
        content.title();
        content.back(actions.left);
        content.rightText("发送", actions.right);
        break;
    case 5:
        container.setBackgroundColor(kit::Color::rgb(255, 213, 120));
        content.title()->setTextColor(kit::Color::rgb(232, 45, 32));
        content.back(actions.left, "titlebar_arrow_left");
        break;
    case 6:
        content.title();
        content.back(actions.left);
        content.rightImage("icon_more", actions.right);
        break;
    case 7:
        content.title(kTitleTag);
        content.titleButton(actions.left);
        content.rightImage("history_track_btn", actions.right);
        break;
    case 8:
        content.textButton(titleText, titleFrame(s), actions.center, kTitleButtonTag)
            ->titleLabel()
            .setFont(kit::Font::named("Arial", 18));
        content.back(actions.left);
        break;
    case 10:
        content.title();
        content.back(actions.left);
        break;
    case 11:
        content.title();
        content.back(actions.left);
        content.rightText("添加", actions.right);
        break;
    case 12:
        content.title();
        content.back(actions.left);
        content.rightImage("icon_add_person", actions.right);
        break;
    case 13:
        content.title(kTitleTag);
        content.titleButton(actions.left);
        break;
    case 15:
        content.title(kTitleTag);
        content.titleButton(actions.left);
        content.headImage();
        break;
    case 16:
        content.title();
        content.back(actions.left);
        content.rightText("确定", actions.right);
        break;
    case 18:
        content.title();
        if (actions.left)
            content.back(actions.left);
        break;
    case 19:
        if (const kit::ViewPtr* view = std::get_if<kit::ViewPtr>(&title))
            content.titleView(*view, bar.frame().width);
        content.back(actions.left);
        break;
    case 31:
        content.title(kTitleTag);
        content.titleButton(actions.left);
        content.rightImage("icon_index_phone", actions.right);
        break;
    default:
        break;
    }
    content.layTitleBetweenSides(container.frame().width);
}
