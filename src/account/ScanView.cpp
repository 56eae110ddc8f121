/*
 * Fills the view with a camera preview and draws a green box over the middle 60 percent of each
 * side. A one-point line steps down the box on a repeating timer, and then the capture session
 * starts. Codes reach captureOutput only while the screen exists. The first call clears flag, so
 * only the first text of one frame is handed on. stopReading, run when the screen disappears,
 * cancels the timer and stops the session.
 */
#include "account/ScanView.h"

#include "common/FuncPublic.h"
#include "common/ScreenAction.h"
#include "kit/Animation.h"
#include "kit/ImageView.h"
#include "kit/Log.h"
#include "kit/Runtime.h"
#include "platform/Camera.h"

void ScanView::viewDidLoad() {
    view()->setBackgroundColor(kit::Color::rgb(255, 213, 120));
    flag = true;
    setEdgesForExtendedLayout(kit::RectEdge::None);
    const kit::Rect bounds = view()->bounds();
    viewPreview = std::make_shared<kit::View>(bounds);
    view()->addSubview(viewPreview);
    // With no camera only the error is logged: no session, box, line or timer is made, which is
    // why stopReading checks the session.
    if (const auto error = platform::Camera::shared().openDefaultVideoDevice()) {
        kit::log(*error);
        return;
    }
    captureSession = std::make_shared<platform::CaptureSession>();
    captureSession->setMetadataHandler(whileScreenExists(
        *this, [](ScanView& reader, const std::vector<std::string>& codes) { reader.captureOutput(codes); }));
    auto preview = std::make_shared<kit::ImageView>(viewPreview->bounds());
    preview->setContentMode(kit::ContentMode::ScaleAspectFill);
    viewPreview->addSubview(preview);
    captureSession->setPreviewView(preview);
    captureSession->setRectOfInterest({0.2, 0.2, 0.8, 0.8});

    const double w = viewPreview->bounds().width;
    const double h = viewPreview->bounds().height;
    // For a 320×480 view the box is at (64, 96) and is 192×288.
    boxView = std::make_shared<kit::View>(kit::Rect{0.2 * w, 0.2 * h, w - 0.4 * w, h - 0.4 * h});
    boxView->setBorderColor(kit::Color::rgb(0, 255, 0));
    boxView->setBorderWidth(1);
    viewPreview->addSubview(boxView);
    scanLayer = std::make_shared<kit::View>(kit::Rect{0, 0, boxView->bounds().width, 1});
    scanLayer->setBackgroundColor(kit::Color::rgb(153, 102, 51));
    boxView->addSubview(scanLayer);

    m_lineTimer = kit::Runtime::current().loop().schedule(
        kit::Seconds(kLineStepSeconds),
        whileScreenExists(*this, [](ScanView& reader) { reader.moveScanLayer(); }), true);
    // One step at once, so the line moves before the first 0.2-second tick.
    moveScanLayer();
    captureSession->startRunning();
}

void ScanView::viewDidDisappear(bool /*animated*/) {
    stopReading();
}

void ScanView::stopReading() {
    m_lineTimer.cancel();
    if (captureSession)
        captureSession->stopRunning();
}

void ScanView::moveScanLayer() {
    kit::Rect frame = scanLayer->frame();
    // The line may pass the height by up to one step before it wraps. With a 288-point box it
    // moves from 285 to 290, and the next tick finds 290 > 288 and puts it back at 0 without
    // animation.
    if (boxView->frame().height < frame.y) {
        frame.y = 0;
        scanLayer->setFrame(frame);
        return;
    }
    frame.y += kLineStep;
    // Each step animates over 0.1 s, half the tick, so a step ends before the next one starts.
    kit::Animation::animate(kLineMoveSeconds, [&] { scanLayer->setFrame(frame); });
}

void ScanView::captureOutput(const std::vector<std::string>& metadataObjects) {
    if (!flag)
        return;
    // Cleared before anything else, so every later frame is ignored.
    flag = false;
    if (metadataObjects.empty())
        return;
    const std::string text = metadataObjects.front();
    // The delegate is held weakly; if it is gone, the text is still stored and posted.
    if (const auto delegate = Delegate.lock())
        delegate->imagePickerController(*this, text);
    FuncPublic::SaveDefaultInfo(text, "GetScanResult");
    kit::Runtime::current().notificationCenter().post("GetScanResult");
}
