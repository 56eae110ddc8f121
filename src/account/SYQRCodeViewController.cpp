/*
 * Presents a full-screen QR scanner. scanFrom refuses system versions below 7, sets the success,
 * failure and cancel callbacks to dismiss the scanner, and presents it. viewDidLoad opens the
 * camera and a capture session aimed at a centred reader window, draws masks, corner marks, a hint
 * and a green frame around it, then starts reading and adds the title bar and back button. While
 * reading, the first metadata callback stops the session and the line timer and reports the first
 * string, or failure when that string is empty.
 */
#include "account/SYQRCodeViewController.h"

#include "common/FuncPublic.h"
#include "common/ScreenAction.h"
#include "common/SystemVersion.h"
#include "kit/Animation.h"
#include "kit/Button.h"
#include "kit/Label.h"
#include "kit/Log.h"
#include "kit/Runtime.h"
#include "platform/Camera.h"

namespace {

// Points the scan line moves down on each timer tick.
constexpr double kLineStep = 5;
// Once the line's top reaches this y, the next tick puts it back at kReaderTop.
constexpr double kLineLowest = 373;
// The arrow button's width at each side of the title bar.
constexpr double kTitleInset = 44;

// Whether the scan line's next step starts the sweep again at the top; shared by every scanner.
struct ScanLineRestart {
    bool value = true;
};

// Returns a reference into the runtime singleton, so a change made by one scanner carries over to
// the next.
bool& restartSweep() {
    return kit::Runtime::current().singleton<ScanLineRestart>().value;
}

} // namespace

void SYQRCodeViewController::scanFrom(kit::ViewController& screen,
                                      std::function<void(const std::string& text)> onRead) {
    if (SystemVersion::number() < 7) {
        FuncPublic::ShowAlert("版本不支持改功能!");
        return;
    }
    auto scanner = std::make_shared<SYQRCodeViewController>();
    // The scanner is dismissed without animation before the text reaches onRead.
    scanner->SYQRCodeSuncessBlock = [onRead = std::move(onRead)](SYQRCodeViewController& reader,
                                                                 const std::string& text) {
        reader.dismissViewController(false);
        onRead(text);
    };
    scanner->SYQRCodeFailBlock = [](SYQRCodeViewController& reader) { reader.dismissViewController(false); };
    // Cancel shares the failure callback: both only dismiss, and onRead is not called.
    scanner->SYQRCodeCancleBlock = scanner->SYQRCodeFailBlock;
    screen.presentViewController(scanner, true);
}

void SYQRCodeViewController::viewDidLoad() {
    view()->setBackgroundColor(kit::Color::white());
    initUI();
    setOverlayPickerView();
    // qrSession is null only when initUI could not open the camera. showNoCamera must follow
    // setOverlayPickerView because it hides the line made there.
    if (!qrSession)
        showNoCamera();
    startSYQRCodeReading();
    initTitleView();
    createBackBtn();
}

void SYQRCodeViewController::initUI() {
    // Any error returned here leaves both qrSession and the preview null.
    if (const auto error = platform::Camera::shared().openDefaultVideoDevice()) {
        kit::log("没有摄像头-" + *error);
        return;
    }
    auto session = std::make_shared<platform::CaptureSession>();
    // Wrapped with whileScreenExists, so the callback reaches captureOutput only while the scanner
    // exists.
    session->setMetadataHandler(
        whileScreenExists(*this, [](SYQRCodeViewController& scanner, const std::vector<std::string>& codes) {
            scanner.captureOutput(codes);
        }));
    // The rect of interest comes as screen fractions from getReaderViewBoundsWithSize.
    session->setRectOfInterest(getReaderViewBoundsWithSize({kReaderSide, kReaderSide}));
    auto preview = std::make_shared<kit::ImageView>(view()->bounds());
    preview->setContentMode(kit::ContentMode::ScaleAspectFill);
    // Inserted at index 0 so that the masks, marks and frame are drawn over the camera picture.
    view()->insertSubview(preview, 0);
    session->setPreviewView(preview);
    qrVideoPreviewLayer = preview;
    qrSession = session;
}

void SYQRCodeViewController::setOverlayPickerView() {
    const kit::Rect screen = FuncPublic::GetSceneRect();
    const double width = screen.width;
    const double height = screen.height;
    // The line is 300 points wide and centred, whatever kReaderSide is.
    line = std::make_shared<kit::ImageView>(kit::Rect{(width - 300) / 2, kReaderTop, 300, 11.25});
    line->setImage(kit::Image::named("QRCodeLine"));
    view()->addSubview(line);

    const double leftEdge = (width - kReaderSide) / 2;
    const double bottomTop = kReaderTop + kReaderSide;
    // Four masks surround the window. On a 320-point-wide screen with a 240-point side, leftEdge
    // is 40 and the right mask starts at 280.
    addMask({0, 0, width, kReaderTop});
    addMask({0, kReaderTop, leftEdge, kReaderSide});
    addMask({width - leftEdge, kReaderTop, leftEdge, kReaderSide});
    addMask({0, bottomTop, width, height - bottomTop});

    const double rightEdge = width - leftEdge;
    addCorner("QRCodeTopLeft", {leftEdge, kReaderTop});
    addCorner("QRCodeTopRight", {rightEdge, kReaderTop});
    addCorner("QRCodebottomLeft", {leftEdge, bottomTop});
    addCorner("QRCodebottomRight", {rightEdge, bottomTop});

    auto hint = std::make_shared<kit::Label>(kit::Rect{leftEdge, bottomTop + 25, kReaderSide, 20},
                                             "将二维码置于框内,即可自动扫描");
    hint->setFont(kit::Font::boldSystemFont(13));
    hint->setTextColor(kit::Color::white());
    hint->setTextAlignment(kit::TextAlignment::Center);
    hint->setBackgroundColor(kit::Color::clear());
    view()->addSubview(hint);

    // The frame starts one point left of the window and is two points wider and taller than it, so
    // its border sits just outside the picture at the sides and bottom.
    auto frame = std::make_shared<kit::View>(
        kit::Rect{leftEdge - 1, kReaderTop, view()->frame().width - 2 * leftEdge + 2, kReaderSide + 2});
    frame->setBorderColor(kit::Color::rgb(0, 255, 0));
    frame->setBorderWidth(2);
    view()->addSubview(frame);
}

// Said in the reader window, where the picture would be.
void SYQRCodeViewController::showNoCamera() {
    // Without a camera nothing is read, so the sweeping line is hidden.
    line->setHidden(true);
    const double width = FuncPublic::GetSceneRect().width;
    constexpr double kInset = 10;
    auto notice = std::make_shared<kit::Label>(
        kit::Rect{(width - kReaderSide) / 2 + kInset, kReaderTop, kReaderSide - 2 * kInset, kReaderSide},
        kNoCameraNotice);
    notice->setFont(kit::Font::boldSystemFont(15));
    notice->setTextColor(kit::Color::rgb(55, 55, 55));
    notice->setTextAlignment(kit::TextAlignment::Center);
    notice->setNumberOfLines(0);
    view()->addSubview(notice);
}

void SYQRCodeViewController::addMask(kit::Rect frame) {
    auto mask = std::make_shared<kit::View>(frame);
    mask->setBackgroundColor(kit::Color::black());
    mask->setAlpha(0.3);
    view()->addSubview(mask);
}

void SYQRCodeViewController::addCorner(const char* imageName, kit::Point centre) {
    auto corner = std::make_shared<kit::ImageView>(kit::Image::named(imageName));
    corner->setCenter(centre);
    view()->addSubview(corner);
}

void SYQRCodeViewController::initTitleView() {
    const double width = FuncPublic::GetSceneRect().width;
    auto bar = std::make_shared<kit::View>(kit::Rect{0, 0, width, 64});
    bar->setBackgroundColor(kit::Color::rgb(11, 200, 240));
    view()->addSubview(bar);

    // The title needs more than 200 points in its font: it takes the bar between the arrows' places.
    auto title = std::make_shared<kit::Label>(kit::Rect{kTitleInset, 28, width - 2 * kTitleInset, 32},
                                              "扫描盒内卡片上的手表二维码");
    title->setFont(kit::Font::boldSystemFont(17));
    title->setTextColor(kit::Color::white());
    title->setTextAlignment(kit::TextAlignment::Center);
    title->setShadowColor(kit::Color::gray(0.83));
    title->setShadowOffset({0, -1});
    bar->addSubview(title);

    // The arrow's y comes from IosPosChange, and its tap goes through PressBack to the same cancel
    // path as the back button.
    const kit::Rect arrow{0, FuncPublic::IosPosChange(), 44, 44};
    FuncPublic::InstanceButton("arrow_left", "png", "", "", arrow, arrow, *bar,
                               screenAction(*this, &SYQRCodeViewController::PressBack), 2, kArrowButtonTag);
}

void SYQRCodeViewController::createBackBtn() {
    // Added after the title bar, so it is drawn over the bar and the arrow it overlaps.
    auto back = std::make_shared<kit::Button>(kit::Rect{20, 28, 60, 24});
    back->setImage(kit::Image::named("bar_back"));
    back->setTag(kBarBackButtonTag);
    back->addTarget(kit::ControlEvent::TouchUpInside,
                    screenAction(*this, &SYQRCodeViewController::cancleSYQRCodeReading));
    view()->addSubview(back);
}

void SYQRCodeViewController::startSYQRCodeReading() {
    // Without a camera nothing is read: a sweeping line would pretend otherwise.
    if (qrSession) {
        // A repeating timer calls animationLine every kLineStepSeconds, and each call moves the
        // line one step.
        lineTimer = kit::Runtime::current().loop().schedule(
            kit::Seconds(kLineStepSeconds),
            whileScreenExists(*this, [](SYQRCodeViewController& scanner) { scanner.animationLine(); }), true);
        qrSession->startRunning();
    }
    // Reading is marked on even without a session, although no metadata callback can arrive then.
    m_reading = true;
    kit::log("start reading");
}

void SYQRCodeViewController::stopSYQRCodeReading() {
    // The timer is cancelled first so that no further line steps run after reading stops.
    lineTimer.cancel();
    if (qrSession)
        qrSession->stopRunning();
    m_reading = false;
    kit::log("stop reading");
}

void SYQRCodeViewController::cancleSYQRCodeReading() {
    stopSYQRCodeReading();
    // The cancel callback is optional; without one, cancelling only stops reading.
    if (SYQRCodeCancleBlock)
        SYQRCodeCancleBlock(*this);
    kit::log("cancle reading");
}

void SYQRCodeViewController::PressBack(kit::Control& /*sender*/) {
    cancleSYQRCodeReading();
}

void SYQRCodeViewController::captureOutput(const std::vector<std::string>& metadataObjects) {
    // A callback already queued when the first result stopped reading must not report a second time.
    if (!m_reading)
        return;
    // Reading stops before any callback, so a result is reported once, even if the callback
    // dismisses the scanner.
    stopSYQRCodeReading();
    // Only the first code is reported; an empty list or an empty first string counts as a failure.
    if (!metadataObjects.empty() && !metadataObjects.front().empty()) {
        kit::log("---------" + metadataObjects.front());
        if (SYQRCodeSuncessBlock)
            SYQRCodeSuncessBlock(*this, metadataObjects.front());
        return;
    }
    if (SYQRCodeFailBlock)
        SYQRCodeFailBlock(*this);
}

// Starting from the restart flag, the line goes to kReaderTop + 5, then moves 5 points per tick
// until its y reaches kLineLowest. It then jumps back to kReaderTop without animation and sets the
// flag, and the next tick starts the sweep again.
void SYQRCodeViewController::animationLine() {
    kit::Rect next = line->frame();
    bool& restart = restartSweep();
    if (restart) {
        next.y = kReaderTop;
        restart = false;
        next.y += kLineStep;
        kit::Animation::animate(kLineStepSeconds, [&] { line->setFrame(next); });
    } else if (line->frame().y >= kReaderTop) {
        if (line->frame().y >= kLineLowest) {
            next.y = kReaderTop;
            line->setFrame(next);
            restart = true;
        } else {
            next.y += kLineStep;
            kit::Animation::animate(kLineStepSeconds, [&] { line->setFrame(next); });
        }
    } else {
        // A line above kReaderTop only flips the flag; when this sets it, the next tick restarts
        // the sweep from the top.
        restart = !restart;
    }
}

kit::Rect SYQRCodeViewController::getReaderViewBoundsWithSize(kit::Size size) const {
    const kit::Rect screen = FuncPublic::GetSceneRect();
    // The fractions are returned with axes swapped. With a 320 by 568 screen, a 240 side and a top
    // of 100, the result is x 100/568, y 40/320, width 240/568 and height 240/320.
    return {kReaderTop / screen.height, ((screen.width - size.width) / 2) / screen.width,
            size.height / screen.height, size.width / screen.width};
}
