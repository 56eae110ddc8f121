/*
 * Builds and runs a composer for a text plus photos. viewDidLoad lays out a text view with a live
 * UTF-16 counter above a photo panel. The add button's sheet opens the shared picker, and each
 * picked image becomes a thumbnail plus a JPEG part. Publishing checks for text and a signed-in
 * user before PhotoUpload sends everything to the Kind's action. A successful reply shows an alert
 * whose dismissal pops the screen; any other reply shows the server's message in a HUD.
 */
#include "growth/UploadComposerVC.h"

#include "common/ApiReply.h"
#include "common/FuncPublic.h"
#include "common/KeyboardHideTap.h"
#include "common/NetworkAlertThrottle.h"
#include "common/PickerDelegate.h"
#include "common/RecordStore.h"
#include "common/ScreenAction.h"
#include "common/UINavigationBarCategory.h"
#include "growth/PictureFit.h"
#include "kit/Application.h"
#include "kit/ImageView.h"
#include "kit/Label.h"
#include "kit/Log.h"
#include "kit/NavigationController.h"
#include "kit/ScrollView.h"
#include "kit/TextRange.h"
#include "kit/TextView.h"
#include "kit/Utf16Prefix.h"

#include <utility>

UploadComposerVC::UploadComposerVC(Kind kind) : m_kind(kind) {
}

UploadComposerVC::~UploadComposerVC() {
    // The text view holds a raw pointer to this controller as its delegate. Clearing it stops
    // callbacks from reaching a destroyed controller if the text view outlives it.
    if (textV)
        textV->setDelegate(nullptr);
}

void UploadComposerVC::loadView() {
    kit::ViewController::loadView();
    view()->setBackgroundColor(kit::Color::rgb(249, 249, 249));
}

void UploadComposerVC::viewDidLoad() {
    setEdgesForExtendedLayout(kit::RectEdge::None);
    const kit::Rect screen = kit::Application::shared().mainScreenBounds();
    // The scroll view spans the screen's width and its height less 64 points. Bouncing is off so
    // the content does not drift past its edges.
    scl = std::make_shared<kit::ScrollView>(kit::Rect{0, 0, screen.width, screen.height - 64});
    scl->setBounces(false);
    view()->addSubview(scl);

    textV = std::make_shared<kit::TextView>(kit::Rect{0, 0, 320, 140});
    // This raw delegate pointer is cleared again in the destructor.
    textV->setDelegate(this);
    textV->setEditable(true);
    textV->setBackgroundColor(kit::Color::white());
    textV->setTextColor(kit::Color::rgb(85, 85, 85));
    textV->setFont(kit::Font::named("Arial", 16));
    textV->setPlaceholder(m_kind.prompt);
    textV->setReturnKeyType(kit::ReturnKeyType::Next);
    textV->setAutocorrectionEnabled(false);
    textV->setCornerRadius(6);
    textV->setClipsToBounds(true);
    textV->setBorderWidth(0.2);
    textV->setBorderColor(kit::Color::white());
    scl->addSubview(textV);

    // The counter sits in the lower right of the 140-point text view. It reads 0/140 until
    // showLength first runs on editing.
    DescriptionLabel = FuncPublic::InstanceLabel("0/140", {250, 115, 80, 20}, {250, 115, 80, 20}, "", 210,
                                                 210, 210, 15, *scl, 0, -1, 2);
    KeyboardHideTap::addTo(*view());

    // The panel starts 10 points below the text view. The add button takes its top 67 points, and
    // the thumbnails start below it at y 79.
    PhotoView = std::make_shared<kit::View>(kit::Rect{0, 150, 320, 310});
    PhotoView->setBackgroundColor(kit::Color::white());
    scl->addSubview(PhotoView);
    FuncPublic::InstanceButton("icon_add", "png", "", "", {5, 5, 62, 62}, {5, 5, 62, 62}, *PhotoView,
                               screenAction(*this, &UploadComposerVC::PressMore), 1, -1);
    // The content height of 510 points exceeds the 504 visible on the default 568-point screen, so
    // the lower photo row can be scrolled into view.
    scl->setContentSize({320, 510});
}

void UploadComposerVC::viewWillAppear(bool) {
    // This runs only when the screen sits in a navigation controller. The bar gets the Kind's
    // title, with back wired to PressBack and the other button to PressPublic.
    if (const auto nav = navigationController()) {
        UINavigationBarCategory::setBackgroundImage<UploadComposerVC>(
            *nav->navigationBar(), std::static_pointer_cast<UploadComposerVC>(shared_from_this()),
            FuncPublic::CreatedImageFromFile("RootNavBG", "png"), &UploadComposerVC::PressBack,
            &UploadComposerVC::PressPublic, nullptr, m_kind.title, 4);
    }
}

void UploadComposerVC::PressMore(kit::Control&) {
    // This controller is the sheet's delegate, so the chosen index arrives in actionSheet. The two
    // titles are listed in SheetButton's order.
    auto sheet = std::make_shared<platform::ActionSheet>(
        "", std::static_pointer_cast<UploadComposerVC>(shared_from_this()), "取消", std::nullopt,
        std::vector<std::string>{"拍照", "从手机相册选择"});
    sheet->showInView(*view());
}

void UploadComposerVC::actionSheet(platform::ActionSheet&, int buttonIndex) {
    using Source = platform::ImagePickerController::SourceType;
    // Any other index, such as the cancel button's, does nothing.
    if (buttonIndex != kCamera && buttonIndex != kPhotoLibrary)
        return;
    // The picker is one shared instance. Its source and delegate are reset on every use so that
    // the image it delivers reaches this screen's GetImage.
    auto& picker = ::PickerDelegate::SharedInstance();
    picker.ChangeType(buttonIndex == kCamera ? Source::Camera : Source::PhotoLibrary);
    picker.setDelegate(std::static_pointer_cast<UploadComposerVC>(shared_from_this()));
    presentViewController(picker.m_picker, true);
}

void UploadComposerVC::GetImage(const kit::ImagePtr& image) {
    // An image without pixels, or one that arrives before viewDidLoad built the panel, is dropped
    // and not counted.
    if (!PictureFit::hasPixels(image) || !PhotoView)
        return;
    // number counts accepted photos, so the seventh image and any later one only show a HUD.
    if (number >= kMaxPhotos) {
        FuncPublic::ShowHUD(kTooManyPhotos, *this);
        return;
    }
    auto thumbnail = std::make_shared<kit::ImageView>(
        kit::Rect{(number % 3) * 107.0 + 3, (number / 3) * 120.0 + 79, 100, 100});
    thumbnail->setImage(image);
    thumbnail->setContentMode(kit::ContentMode::ScaleAspectFit);
    PhotoView->addSubview(thumbnail);
    // The JPEG at quality 0.6 is what gets sent, while the thumbnail shows the full image. The
    // push and the increment keep photodata's size equal to number.
    photodata.push_back(image->encodeJpeg(0.6));
    ++number;
}

// The count is in UTF-16 units; a change that would pass the limit keeps what fits, cut between characters.
bool UploadComposerVC::textViewShouldChangeText(kit::TextView& textView, kit::TextRange range,
                                                const std::string& replacement) {
    // kept is the length once the selected range is removed. Example: with 138 units, nothing
    // selected and a 5-unit paste, kept is 138. Since 138 + 5 = 143 passes 140, only the first 2
    // units of the paste are inserted.
    const std::size_t kept = kit::utf16Length(textView.text()) - range.length;
    if (kept + kit::utf16Length(replacement) <= kMaxLength)
        return true;
    // The conditional stops the subtraction from wrapping when the text is already over the limit.
    // A zero budget gives an empty string, so nothing is inserted.
    const std::string fitting = kit::utf16Prefix(replacement, kMaxLength > kept ? kMaxLength - kept : 0);
    if (!fitting.empty())
        textView.replaceText(range, fitting);
    // The trimmed text has already been put in place, so the original, longer change is refused.
    return false;
}

void UploadComposerVC::textViewDidChange(kit::TextView&) {
    showLength();
}

void UploadComposerVC::textViewDidBeginEditing(kit::TextView&) {
    showLength();
}

void UploadComposerVC::textViewDidEndEditing(kit::TextView&) {
    showLength();
}

void UploadComposerVC::showLength() {
    // The counter uses the same UTF-16 measure as the limit, so typed text stops at 140/140.
    DescriptionLabel->setText(std::to_string(kit::utf16Length(textV->text())) + "/140");
}

void UploadComposerVC::PressPublic(kit::Control&) {
    // A press during a send in flight is ignored, as is a press before the text view exists.
    if (m_upload.isSending() || !textV)
        return;
    // The spinner starts before validation, so each early return below has to stop it again.
    if (m_kind.showsSpinner)
        FuncPublic::StartActivityAnimation(*this);
    if (textV->text().empty()) {
        FuncPublic::StopActivityAnimation();
        FuncPublic::ShowAlert(kEmptyText);
        return;
    }
    // With no signed-in user, the network alert is shown and nothing is sent.
    if (RecordStore::userField("userid").empty()) {
        kit::log("UploadComposerVC: no user is signed in; nothing is sent");
        FuncPublic::StopActivityAnimation();
        PhotoUpload::showNetworkAlert();
        return;
    }
    // The callback holds only a weak reference. If the screen is gone when the reply arrives, the
    // spinner is still stopped but the dead controller is never touched.
    m_upload.send(m_kind.action, parameters(), [weakSelf = weak_from_this()](const kit::Json* reply) {
        if (const auto self = std::static_pointer_cast<UploadComposerVC>(weakSelf.lock()))
            self->uploadEnded(reply);
        else
            FuncPublic::StopActivityAnimation();
    });
}

// The text, "userid", then the photos in the order chosen.
kit::Json UploadComposerVC::parameters() const {
    // Photo part names count from 1, so the first photo picked is sent as image1.
    kit::Json parameters = kit::Json::object();
    parameters[m_kind.textParameter] = textV->text();
    parameters["userid"] = RecordStore::userField("userid");
    for (std::size_t i = 0; i < photodata.size(); ++i)
        parameters["image" + std::to_string(i + 1)] = kit::Json::binary(photodata[i]);
    return parameters;
}

void UploadComposerVC::uploadEnded(const kit::Json* reply) {
    FuncPublic::StopActivityAnimation();
    // A null reply only stops the spinner.
    if (!reply)
        return;
    // On success as ApiReply judges it, the screen shows an alert tagged so that alertView can
    // recognise it. Any other reply shows its message and keeps the composer open for another try.
    if (ApiReply::isOne(*reply)) {
        auto alert = std::make_shared<platform::AlertView>(
            "", "发布成功", std::static_pointer_cast<UploadComposerVC>(shared_from_this()), "确定");
        alert->setTag(kSuccessAlertTag);
        alert->show();
        return;
    }
    FuncPublic::ShowHUD(ApiReply::message(*reply), *this);
}

void UploadComposerVC::alertView(platform::AlertView& alertView, int) {
    // Only the success alert pops the screen, and any of its buttons does, since the index is
    // ignored.
    if (alertView.tag() == kSuccessAlertTag)
        FuncPublic::PopAnimation(*this);
}

void UploadComposerVC::PressBack(kit::Control&) {
    FuncPublic::PopAnimation(*this);
}
