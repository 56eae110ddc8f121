#pragma once

#include "account/ScanDelegate.h"
#include "kit/Timer.h"
#include "kit/View.h"
#include "kit/ViewController.h"
#include "platform/CaptureSession.h"

#include <memory>
#include <string>

// A plain QR reader: the camera picture over the whole screen, a green box in the middle with a thin line
// moving down it. It reads one code only: the first one read goes to the delegate, is stored under
// "GetScanResult" and posted as the notification "GetScanResult". The camera and the line stop when the
// screen goes away.
class ScanView : public kit::ViewController {
public:
    static constexpr double kLineStepSeconds = 0.2;
    static constexpr double kLineMoveSeconds = 0.1;
    static constexpr double kLineStep = 5;

    void viewDidLoad() override;
    void viewDidDisappear(bool animated) override;

    // Not owned.
    void setDelegate(std::weak_ptr<ScanDelegate> delegate) { Delegate = std::move(delegate); }

    // The metadata output's callback with the texts of the codes in one frame.
    void captureOutput(const std::vector<std::string>& metadataObjects);
    // One step of the line down the box, back to its top once past the box's height.
    void moveScanLayer();

    const std::shared_ptr<platform::CaptureSession>& session() const { return captureSession; }
    const std::shared_ptr<kit::View>& readingBox() const { return boxView; }
    const std::shared_ptr<kit::View>& scanLine() const { return scanLayer; }
    bool isMovingLine() const { return m_lineTimer.isActive(); }

private:
    void stopReading();

    std::shared_ptr<kit::View> viewPreview;
    // Until the first code has been read.
    bool flag = true;
    std::weak_ptr<ScanDelegate> Delegate;
    std::shared_ptr<kit::View> boxView;
    std::shared_ptr<kit::View> scanLayer;
    std::shared_ptr<platform::CaptureSession> captureSession;
    kit::Timer m_lineTimer;
};
