// The editor's views: the map, the radius bar above it and the bottom panel with name, address and the
// main button; and how the existing-area mode shows and turns editable.
#include "kit/Animation.h"
#include "kit/Application.h"
#include "kit/Button.h"
#include "kit/Label.h"
#include "kit/Runtime.h"
#include "kit/Slider.h"
#include "kit/TextMeasurer.h"
#include "location/EditSafeArea2VC.h"
#include "platform/MapView.h"

namespace {

// Serves both as the panel's padding and as the gap between items in the radius bar.
constexpr double kInset = 10;
constexpr double kRadiusBarWidth = 200;
constexpr double kSliderWidth = 70;
constexpr double kNameFontSize = 18;
constexpr double kAddressFontSize = 14;
constexpr double kMainButtonHeight = 40;
// The duration passed to kit::Animation::animate when turnOnEditing grows the radius bar back to
// full height.
constexpr double kEditingAnimation = 5.0;
const kit::Color kLightGrey = kit::Color::gray(2.0 / 3);

// The label starts with an empty frame; callers set its frame afterwards, measured with textSize
// in the same font.
std::shared_ptr<kit::Label> label(const std::string& text, double fontSize, kit::Color color) {
    auto made = std::make_shared<kit::Label>(kit::Rect{}, text);
    made->setFont(kit::Font::systemFont(fontSize));
    made->setTextColor(color);
    return made;
}

// The text is measured in the same system font the labels use, so the frames built from it fit the
// drawn text.
kit::Size textSize(const std::string& text, double fontSize) {
    return kit::Runtime::current().textMeasurer().sizeOf(text, kit::Font::systemFont(fontSize));
}

} // namespace

// The view is the screen height minus 64. The map fills it, and the bar and the panel are added
// later so they lie above the map.
void EditSafeArea2VC::initLayout() {
    const kit::Rect screen = kit::Application::shared().mainScreenBounds();
    view()->setFrame({0, 0, screen.width, screen.height - 64});
    m_mapView = std::make_shared<platform::MapView>(view()->bounds());
    // shared_from_this requires the controller to be held by a shared_ptr by the time the layout
    // is built.
    m_mapView->setDelegate(std::static_pointer_cast<EditSafeArea2VC>(shared_from_this()));
    m_mapView->setShowsCompass(false);
    m_mapView->setShowsScale(false);
    m_mapView->setZoomEnabled(true);
    m_mapView->setScrollEnabled(true);
    m_mapView->setZoomLevel(kZoomLevel, true);
    view()->addSubview(m_mapView);
    layOutRadiusBar();
    layOutBottomPanel();
    // showStoredArea writes into the bar, slider, labels and buttons made above, so it has to run
    // last.
    if (!m_isEdit)
        showStoredArea();
}

void EditSafeArea2VC::layOutRadiusBar() {
    const double width = view()->bounds().width;
    // The bar is centred horizontally, 4 points below the top; e.g. a 375-wide view gives x = (375
    // − 200) / 2 = 87.5.
    m_radiusLayoutContainer = std::make_shared<kit::View>(
        kit::Rect{(width - kRadiusBarWidth) / 2, 4, kRadiusBarWidth, kRadiusBarHeight});
    m_radiusLayoutContainer->setBackgroundColor(kit::Color::white());
    m_radiusLayoutContainer->setCornerRadius(2);
    m_radiusLayoutContainer->setClipsToBounds(true);
    view()->addSubview(m_radiusLayoutContainer);

    auto left = label("300米", 12, kLightGrey);
    auto right = label("1000米", 14, kLightGrey);
    const kit::Size leftSize = textSize(left->text(), 12);
    const kit::Size rightSize = textSize(right->text(), 14);
    // Left to right, 10 points apart, the whole row centred in the bar.
    const double rowWidth = leftSize.width + kSliderWidth + rightSize.width + 2 * kInset;
    // If the row is wider than the 200-point bar, x goes negative and the clipped bar cuts off
    // both ends.
    double x = (kRadiusBarWidth - rowWidth) / 2;
    const double middle = kRadiusBarHeight / 2;
    left->setFrame({x, middle - leftSize.height / 2, leftSize.width, leftSize.height});
    x += leftSize.width + kInset;
    // The 30-point slider is centred on the bar's middle: 17.5 − 15 gives y = 2.5.
    m_radiusSliderV = std::make_shared<kit::Slider>(kit::Rect{x, middle - 15, kSliderWidth, 30});
    m_radiusSliderV->setTag(kRadiusSliderTag);
    m_radiusSliderV->setMinimumValue(kMinimumRadius);
    m_radiusSliderV->setMaximumValue(kMaximumRadius);
    m_radiusSliderV->setContinuous(true);
    // A weak capture means the slider, which sits in the controller's own view tree, does not keep
    // the controller alive.
    m_radiusSliderV->addTarget(kit::ControlEvent::ValueChanged, [weakSelf = weak_from_this()](kit::Control&) {
        if (auto self = std::static_pointer_cast<EditSafeArea2VC>(weakSelf.lock()))
            self->changeValue();
    });
    x += kSliderWidth + kInset;
    right->setFrame({x, middle - rightSize.height / 2, rightSize.width, rightSize.height});
    m_radiusLayoutContainer->addSubview(left);
    m_radiusLayoutContainer->addSubview(m_radiusSliderV);
    m_radiusLayoutContainer->addSubview(right);
}

void EditSafeArea2VC::layOutBottomPanel() {
    const kit::Rect area = view()->bounds();
    // The heights come from sample texts, so the panel fits one line of name and one line of
    // address: 10 + name + 5 + address + 5 + 40 + 10.
    const double nameHeight = textSize(kNoName, kNameFontSize).height;
    const double addressHeight = textSize("南昌市", kAddressFontSize).height;
    const double panelHeight = kInset + nameHeight + 5 + addressHeight + 5 + kMainButtonHeight + kInset;
    m_bottomLayoutContainer =
        std::make_shared<kit::View>(kit::Rect{0, area.height - panelHeight, area.width, panelHeight});
    m_bottomLayoutContainer->setBackgroundColor(kit::Color::white());
    view()->addSubview(m_bottomLayoutContainer);

    m_safeAreaNameV = label(kNoName, kNameFontSize, kit::Color::black());
    // 100 points are left to the right of the name for the "[点击编辑]" button.
    m_safeAreaNameV->setFrame({kInset, kInset, area.width - 2 * kInset - 100, nameHeight});
    m_bottomLayoutContainer->addSubview(m_safeAreaNameV);

    m_safeAreaEditBtn = std::make_shared<kit::Button>();
    m_safeAreaEditBtn->setTitle("[点击编辑]");
    m_safeAreaEditBtn->setTitleColor(kLightGrey);
    m_safeAreaEditBtn->titleLabel().setFont(kit::Font::systemFont(kNameFontSize));
    m_safeAreaEditBtn->addTarget(
        kit::ControlEvent::TouchUpInside, [weakSelf = weak_from_this()](kit::Control&) {
            if (auto self = std::static_pointer_cast<EditSafeArea2VC>(weakSelf.lock()))
                self->openSafeAreaPopWin();
        });
    m_bottomLayoutContainer->addSubview(m_safeAreaEditBtn);

    m_addressV = label("南昌市", kAddressFontSize, kLightGrey);
    // The address starts 5 points below the name line.
    m_addressV->setFrame({kInset, kInset + nameHeight + 5, area.width - 2 * kInset, addressHeight});
    m_bottomLayoutContainer->addSubview(m_addressV);

    // The main button sits at the panel's bottom with a 10-point inset on every side.
    m_saveAreaBtn = std::make_shared<kit::Button>(kit::Rect{kInset, panelHeight - kInset - kMainButtonHeight,
                                                            area.width - 2 * kInset, kMainButtonHeight});
    m_saveAreaBtn->setBackgroundColor(kit::Color::rgb(11, 200, 240));
    m_saveAreaBtn->setCornerRadius(2);
    m_saveAreaBtn->setTitle("设置安全区域");
    m_saveAreaBtn->addTarget(kit::ControlEvent::TouchUpInside,
                             [weakSelf = weak_from_this()](kit::Control& sender) {
                                 if (auto self = std::static_pointer_cast<EditSafeArea2VC>(weakSelf.lock()))
                                     self->saveHanlder(sender);
                             });
    m_bottomLayoutContainer->addSubview(m_saveAreaBtn);
    // The name label's frame and text must already be set, since the button's position is computed
    // from them.
    placeNameButton();
}

void EditSafeArea2VC::placeNameButton() {
    const kit::Rect name = m_safeAreaNameV->frame();
    // The width is clamped to the label's frame, so a long name that gets cut off still leaves the
    // button at the label's right edge at most.
    const double nameWidth = std::min(textSize(m_safeAreaNameV->text(), kNameFontSize).width, name.width);
    const kit::Size button = textSize("[点击编辑]", kNameFontSize);
    m_safeAreaEditBtn->setFrame(
        {name.x + nameWidth + 5, name.midY() - button.height / 2, button.width, button.height});
}

void EditSafeArea2VC::showStoredArea() {
    m_saveAreaBtn->setTitle("编辑安全区域");
    m_safeAreaEditBtn->setHidden(true);
    m_radiusLayoutContainer->setHidden(true);
    // The bar's height is collapsed to 0 so that turnOnEditing can animate it back to
    // kRadiusBarHeight.
    m_radiusLayoutContainer->setFrame({m_radiusLayoutContainer->frame().x, 4, kRadiusBarWidth, 0});
    m_safeAreaNameV->setText(m_safeName.value_or(""));
    placeNameButton();
    m_addressV->setText(m_safeAddress.value_or(""));
    m_radiusSliderV->setValue(m_radius);
    // With no stored centre, only the texts and the slider are filled in, and no pin or circle is
    // drawn.
    if (!m_coordinateone)
        return;
    placeCentre(*m_coordinateone);
    // The stored radius, even one the slider cannot show (none stored: the slider's).
    replaceCircle(m_radius ? m_radius : m_radiusSliderV->value());
    m_mapView->setCenterCoordinate(*m_coordinateone, true);
    m_mapView->selectAnnotation(m_annotation, true);
}

void EditSafeArea2VC::turnOnEditing() {
    m_isEdit = true;
    m_safeAreaEditBtn->setHidden(false);
    m_radiusLayoutContainer->setHidden(false);
    // Only the height changes, from the 0 set by showStoredArea to kRadiusBarHeight, so the bar
    // opens downward from y 4.
    kit::Animation::animate(kEditingAnimation, [this] {
        const kit::Rect bar = m_radiusLayoutContainer->frame();
        m_radiusLayoutContainer->setFrame({bar.x, bar.y, bar.width, kRadiusBarHeight});
    });
    // The title changes from "编辑安全区域" to "设为安全区域", marking that the next press of the same button
    // saves.
    m_saveAreaBtn->setTitle("设为安全区域");
}
