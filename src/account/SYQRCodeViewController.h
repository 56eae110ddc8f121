#pragma once

#include "kit/Control.h"
#include "kit/ImageView.h"
#include "kit/Timer.h"
#include "kit/ViewController.h"
#include "platform/CaptureSession.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

// The full-screen camera scanner for the QR code on the card in the watch's box: the camera picture
// under a dimmed surround with a clear 200-point reader window, a scan line sweeping down the window,
// a title bar and two back controls. The first code read stops reading and goes to the success
// handler with its whole text. The scanner never dismisses itself: its caller presents it and
// dismisses it in the handlers.
class SYQRCodeViewController : public kit::ViewController {
public:
    static constexpr double kReaderTop = 185;
    static constexpr double kReaderSide = 200;
    static constexpr double kLineStepSeconds = 0.05;
    static constexpr int kArrowButtonTag = 2041;
    static constexpr int kBarBackButtonTag = 2042;
    static constexpr const char* kNoCameraNotice = "没有可用的摄像头，无法扫描";

    using SuccessHandler = std::function<void(SYQRCodeViewController& scanner, const std::string& text)>;
    using Handler = std::function<void(SYQRCodeViewController& scanner)>;

    SuccessHandler SYQRCodeSuncessBlock;
    Handler SYQRCodeFailBlock;
    Handler SYQRCodeCancleBlock;

    // Presents a scanner over the screen, animated; below system version 7 only the alert
    // "版本不支持改功能!". The scanner is dismissed without animation when it reads a code, fails or is
    // cancelled; then `onRead` gets the text read.
    static void scanFrom(kit::ViewController& screen, std::function<void(const std::string& text)> onRead);

    void viewDidLoad() override;

    void startSYQRCodeReading();
    void stopSYQRCodeReading();
    void cancleSYQRCodeReading();
    void PressBack(kit::Control& sender);
    // The metadata output's callback, with the texts of the codes found in a frame.
    void captureOutput(const std::vector<std::string>& metadataObjects);
    void animationLine();
    // The reader window of that size as a rectangle of interest: x along the screen's height, y along
    // its width, each as a part of the screen.
    kit::Rect getReaderViewBoundsWithSize(kit::Size size) const;

    // Reading: the camera runs (when there is one) and the scan line moves.
    bool isReading() const { return m_reading; }
    const std::shared_ptr<platform::CaptureSession>& session() const { return qrSession; }
    const std::shared_ptr<kit::ImageView>& scanLine() const { return line; }

private:
    void initUI();
    void setOverlayPickerView();
    void initTitleView();
    void createBackBtn();
    void showNoCamera();
    void addMask(kit::Rect frame);
    void addCorner(const char* imageName, kit::Point centre);

    std::shared_ptr<platform::CaptureSession> qrSession;
    std::shared_ptr<kit::ImageView> qrVideoPreviewLayer;
    std::shared_ptr<kit::ImageView> line;
    kit::Timer lineTimer;
    bool m_reading = false;
};
