/*
 * Checks PickerDelegate, a process-wide singleton that owns one image picker, m_picker. A test
 * sets its source with ChangeType and its delegate with setDelegate, then presents the picker from
 * the "Profile" screen of a navigation scene. A picked image goes to the delegate's GetImage, and
 * the picker is then dismissed without animation. Cancel starts an animated dismissal first and
 * only then calls DismissPicker. The tests also check that a delegate that has been released is
 * not called, and that nothing can be picked or cancelled while the picker is off screen.
 */
#include "common/PickerDelegate.h"

#include "kit/Runtime.h"
#include "support/NavigationScene.h"

#include <gtest/gtest.h>

namespace {

using Source = platform::ImagePickerController::SourceType;

// A screen that takes a picture, as the profile and upload screens do.
class PictureScreen : public PickerInfoDelegae {
public:
    // Records whether the picker was still on screen when the call came, so the tests can tell if
    // the image arrives before the dismissal.
    void GetImage(const kit::ImagePtr& image) override {
        events.push_back("GetImage");
        images.push_back(image);
        pickerOnScreenDuringCall = PickerDelegate::SharedInstance().m_picker->isOnScreen();
    }
    void DismissPicker() override {
        events.push_back("DismissPicker");
        pickerOnScreenDuringCall = PickerDelegate::SharedInstance().m_picker->isOnScreen();
    }

    std::vector<std::string> events;
    std::vector<kit::ImagePtr> images;
    bool pickerOnScreenDuringCall = false;
};

class PickerDelegateTest : public support::NavigationSceneTest {
protected:
    // Each test starts with only the "Profile" screen shown, so it can present the picker.
    PickerDelegateTest() { show({"Profile"}); }

    // Sets up the shared picker, presents it with animation, and lets one tick of the manual clock
    // pass so that it is fully on screen.
    platform::ImagePickerController& open(Source source) {
        PickerDelegate& shared = PickerDelegate::SharedInstance();
        shared.ChangeType(source);
        shared.setDelegate(delegate);
        screen("Profile")->presentViewController(shared.m_picker, true);
        advance(1);
        return *shared.m_picker;
    }

    // Only this fixture owns the delegate, so resetting it releases the screen unless
    // PickerDelegate keeps it alive.
    std::shared_ptr<PictureScreen> delegate = std::make_shared<PictureScreen>();
    kit::ImagePtr photo = kit::Image::filled(kit::Color::white(), {8, 6});
};

TEST_F(PickerDelegateTest, OneSharedPickerThatAllowsEditingAndRecordsEachSource) {
    // The same instance is returned on every call.
    EXPECT_EQ(&PickerDelegate::SharedInstance(), &PickerDelegate::SharedInstance());
    EXPECT_TRUE(PickerDelegate::SharedInstance().m_picker->allowsEditing());

    auto& picker = open(Source::Camera);
    EXPECT_EQ(picker.sourceType(), Source::Camera);
    picker.cancel();
    advance(1);
    open(Source::PhotoLibrary).cancel();
    advance(1);
    // The picker object is reused, and it records the source of each presentation in order.
    EXPECT_EQ(picker.presentedSources(), (std::vector<Source>{Source::Camera, Source::PhotoLibrary}));
}

TEST_F(PickerDelegateTest, PickedImageReachesTheScreenThenThePickerLeavesWithoutAnimation) {
    auto& picker = open(Source::PhotoLibrary);
    ASSERT_TRUE(picker.pickImage(photo));
    EXPECT_EQ(delegate->events, std::vector<std::string>{"GetImage"});
    EXPECT_EQ(delegate->images, std::vector<kit::ImagePtr>{photo});
    EXPECT_TRUE(delegate->pickerOnScreenDuringCall) << "the image comes before the dismissal";
    // The picker is already fully gone with no clock advance, which shows the dismissal was not
    // animated.
    EXPECT_EQ(picker.appearance(), kit::ViewController::Appearance::Disappeared) << "without animation";
    EXPECT_EQ(screen("Profile")->presentedViewController(), nullptr);
}

TEST_F(PickerDelegateTest, CancelDismissesWithAnimationThenTellsTheScreen) {
    auto& picker = open(Source::Camera);
    ASSERT_TRUE(picker.cancel());
    EXPECT_EQ(delegate->events, std::vector<std::string>{"DismissPicker"});
    // When DismissPicker runs, the picker has already started leaving the screen.
    EXPECT_FALSE(delegate->pickerOnScreenDuringCall) << "the dismissal has begun before DismissPicker";
    EXPECT_EQ(picker.appearance(), kit::ViewController::Appearance::Disappearing) << "animated";
    // One tick finishes the animated dismissal.
    advance(1);
    EXPECT_EQ(picker.appearance(), kit::ViewController::Appearance::Disappeared);
}

TEST_F(PickerDelegateTest, AScreenThatIsGoneIsNotToldButThePickerStillLeaves) {
    auto& picker = open(Source::Camera);
    // The delegate is released while the picker is still shown.
    delegate.reset();
    // The pick still succeeds and the picker is still dismissed, even with no delegate left to
    // call.
    ASSERT_TRUE(picker.pickImage(photo));
    EXPECT_FALSE(picker.isOnScreen());
}

TEST_F(PickerDelegateTest, NothingCanBePickedWhileThePickerIsNotShown) {
    PickerDelegate::SharedInstance().ChangeType(Source::Camera);
    PickerDelegate::SharedInstance().setDelegate(delegate);
    // The picker is set up but never presented.
    auto& picker = *PickerDelegate::SharedInstance().m_picker;
    EXPECT_FALSE(picker.pickImage(photo));
    EXPECT_FALSE(picker.cancel());
    // Even a presented picker refuses a null image, and it calls neither delegate method.
    EXPECT_FALSE(open(Source::Camera).pickImage(nullptr)) << "no image";
    EXPECT_TRUE(delegate->events.empty());
}

} // namespace
