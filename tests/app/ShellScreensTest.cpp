/*
 * Drives the shell's commands against small sample screens registered by class name, inside a
 * manual runtime with a custom window and a navigation stack. Each sample screen appends what its
 * controls, delegates and callbacks did to a shared Record. The tests compare that list, and the
 * shell's printed output, with what the script asked for. open builds a screen through its
 * registered factory and pushes it, and later runs reach it by text, tag, image name or point. The
 * fixture keeps the last form, list and picker screens made, so tests can inspect them after open.
 */
#include "app/Settling.h"
#include "app/Shell.h"
#include "common/CustomWindow.h"
#include "common/DateFormatter.h"
#include "common/PickerVC.h"
#include "common/ScreenRegistry.h"
#include "kit/Application.h"
#include "kit/Button.h"
#include "kit/DatePicker.h"
#include "kit/HttpClient.h"
#include "kit/Image.h"
#include "kit/Label.h"
#include "kit/LongPressGestureRecognizer.h"
#include "kit/NavigationBar.h"
#include "kit/NavigationController.h"
#include "kit/NavigationItem.h"
#include "kit/TextField.h"
#include "platform/AudioSession.h"
#include "platform/ImagePickerController.h"
#include "platform/LocalNotificationScheduler.h"
#include "platform/ProximitySensor.h"
#include "platform/RefreshHeader.h"
#include "platform/ShareService.h"
#include "platform/WavFile.h"
#include "support/ManualRuntime.h"
#include "support/RecordingTableSource.h"
#include "support/ShellScript.h"
#include "support/TestApiServer.h"

#include <fstream>
#include <gmock/gmock.h>
#include <sstream>

namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::Not;

// What the sample screens did, for the tests to read.
struct Record {
    // Kept in the order things happened; tests match it with ElementsAre, so order and repeats
    // both count.
    std::vector<std::string> calls;
};

// The button appends call to record on every touch-up inside, holding record by reference, so
// record must outlive it; targets a caller adds later run on the same touch as well.
std::shared_ptr<kit::Button> titledButton(kit::Rect frame, const std::string& title, Record& record,
                                          std::string call) {
    auto button = std::make_shared<kit::Button>(frame);
    button->setTitle(title);
    button->addTarget(kit::ControlEvent::TouchUpInside,
                      [&record, call = std::move(call)](kit::Control&) { record.calls.push_back(call); });
    return button;
}

// A form handed a phone number: a field, an image button, two buttons of one title, a label lying over
// a button, a button that follows a held finger, a long-press area and a date picker.
class SampleFormVC : public kit::ViewController, public kit::TextFieldDelegate {
public:
    // The phone value is only shown as a label, which is how the test sees that open's JSON values
    // reached the screen.
    SampleFormVC(Record& record, std::string phone) : m_record(record), m_phone(std::move(phone)) {}

    // Tags 1, 3, 7 and 6 let scripts name the field, the held button, the long-press area and the
    // date picker; the two 好 buttons are added left to right, so they are matches 1 and 2 in
    // drawing order.
    void viewDidLoad() override {
        kit::View& view = *this->view();
        view.addSubview(std::make_shared<kit::Label>(kit::Rect{20, 70, 200, 20}, m_phone));
        field->setTag(1);
        field->setDelegate(this);
        view.addSubview(field);
        // Untitled and showing image 001, so a script can reach it only as @001.
        auto imageButton = titledButton({20, 140, 44, 44}, "", m_record, "image button");
        imageButton->setImage(kit::Image::named("001"), kit::ControlState::Normal);
        view.addSubview(imageButton);
        view.addSubview(titledButton({80, 140, 60, 44}, "好", m_record, "first 好"));
        view.addSubview(titledButton({150, 140, 60, 44}, "好", m_record, "second 好"));
        // This untitled button lies under the half-transparent 覆盖 label added next; a tap on 覆盖
        // goes through the label and records covered button.
        view.addSubview(titledButton({220, 140, 80, 44}, "", m_record, "covered button"));
        auto over = std::make_shared<kit::Label>(kit::Rect{220, 150, 80, 24}, "覆盖");
        over->setAlpha(0.5);
        view.addSubview(over);
        auto held = std::make_shared<kit::Button>(kit::Rect{20, 200, 120, 44});
        held->setTag(3);
        held->setTitle("按住");
        // Every touch phase is recorded by name, so the press, move and lift tests can check the
        // exact sequence the control sees.
        const std::pair<kit::ControlEvent, const char*> events[] = {
            {kit::ControlEvent::TouchDown, "down"},
            {kit::ControlEvent::TouchDragExit, "exit"},
            {kit::ControlEvent::TouchDragEnter, "enter"},
            {kit::ControlEvent::TouchUpInside, "up inside"},
            {kit::ControlEvent::TouchUpOutside, "up outside"},
            {kit::ControlEvent::TouchCancel, "cancel"}};
        for (const auto& [event, name] : events)
            held->addTarget(
                event, [this, name = std::string(name)](kit::Control&) { m_record.calls.push_back(name); });
        view.addSubview(held);
        auto area = std::make_shared<kit::View>(kit::Rect{160, 200, 140, 44});
        area->setTag(7);
        // Begins only after the finger stays down 1.0 s; the target then runs once as it begins
        // and once as it ends, so a 0.5 s hold records nothing.
        auto longPress = std::make_shared<kit::LongPressGestureRecognizer>(1.0);
        longPress->addTarget([this](kit::GestureRecognizer& gesture) {
            m_record.calls.push_back(gesture.state() == kit::GestureRecognizer::State::Began
                                         ? "long press began"
                                         : "long press ended");
        });
        area->addGestureRecognizer(longPress);
        view.addSubview(area);
        picker->setTag(6);
        // DateAndTime mode lets the date command set a day, a time or both.
        picker->setDatePickerMode(kit::DatePickerMode::DateAndTime);
        view.addSubview(picker);
    }

    // Every inserted character and every deletion passes through here; an empty replacement means
    // a deletion, so clearing abc records three deletes.
    bool textFieldShouldChangeCharacters(kit::TextField&, kit::TextRange, const std::string& text) override {
        m_record.calls.push_back(text.empty() ? "delete" : "insert " + text);
        return true;
    }
    // Editing ends here, so a second return finds no field being edited and the shell reports an
    // error.
    bool textFieldShouldReturn(kit::TextField& input) override {
        m_record.calls.push_back("return");
        input.resignFirstResponder();
        return true;
    }

    std::shared_ptr<kit::TextField> field = std::make_shared<kit::TextField>(kit::Rect{20, 100, 280, 30});
    std::shared_ptr<kit::DatePicker> picker = std::make_shared<kit::DatePicker>(kit::Rect{0, 260, 320, 216});

private:
    Record& m_record;
    std::string m_phone;
};

// A list whose rows may be deleted, with a refresh header.
class SampleListVC : public kit::ViewController {
public:
    // editable lets a left swipe on a row show its delete button.
    explicit SampleListVC(Record& record) : m_record(record) { rows.editable = true; }

    void viewDidLoad() override {
        table->setTag(8);
        table->setDataSource(&rows);
        table->setDelegate(&rows);
        view()->addSubview(table);
        // The header records refresh when a pull starts it; attachTo hooks it onto the table so a
        // pull past the top reaches it.
        header->setRefreshingAction([this] { m_record.calls.push_back("refresh"); });
        header->attachTo(*table);
    }

    // One section of three rows; tests replace the counts and reload to make the list taller.
    support::RecordingTableSource rows{{3}};
    std::shared_ptr<kit::TableView> table = std::make_shared<kit::TableView>(kit::Rect{0, 64, 320, 300});
    std::shared_ptr<platform::RefreshHeader> header = std::make_shared<platform::RefreshHeader>();

private:
    Record& m_record;
};

// Buttons that hand things to the system: the camera, the dialler, the share sheet, a reminder.
class SampleMediaVC : public kit::ViewController,
                      public platform::ImagePickerControllerDelegate,
                      public std::enable_shared_from_this<SampleMediaVC> {
public:
    explicit SampleMediaVC(Record& record) : m_record(record) {}

    // Each button records its own call first, then hands work to a platform service, so printed
    // event lines can be checked against the record.
    void viewDidLoad() override {
        kit::View& view = *this->view();
        auto camera = titledButton({20, 80, 120, 44}, "拍照", m_record, "camera");
        camera->addTarget(kit::ControlEvent::TouchUpInside, [this](kit::Control&) {
            auto picker = std::make_shared<platform::ImagePickerController>();
            picker->setSourceType(platform::ImagePickerController::SourceType::Camera);
            // m_self is set by the registry factory right after the screen is made, so it is in
            // place before any tap.
            picker->setDelegate(m_self);
            presentViewController(picker, false);
        });
        view.addSubview(camera);
        auto dial = titledButton({20, 140, 120, 44}, "拨打", m_record, "dial");
        dial->addTarget(kit::ControlEvent::TouchUpInside,
                        [](kit::Control&) { kit::Application::shared().openURL("tel:10086"); });
        view.addSubview(dial);
        auto share = titledButton({20, 200, 120, 44}, "分享", m_record, "share");
        share->addTarget(kit::ControlEvent::TouchUpInside, [this](kit::Control&) {
            platform::ShareSheet sheet;
            sheet.content.content = "宝贝的小红花";
            // The callback records shared only for a Success result and not shared for any other
            // state; the script's share done completes the sheet.
            kit::Runtime::current().singleton<platform::ShareService>().showShareActionSheet(
                sheet, [this](const platform::ShareService::Result& result) {
                    m_record.calls.push_back(result.state == platform::ShareService::Result::State::Success
                                                 ? "shared"
                                                 : "not shared");
                });
        });
        view.addSubview(share);
        auto remind = titledButton({20, 260, 120, 44}, "提醒", m_record, "remind");
        remind->addTarget(kit::ControlEvent::TouchUpInside, [](kit::Control&) {
            platform::LocalNotification notification;
            // The fire date is one hour after the runtime clock's now, so on the test clock the
            // printed schedule time is fixed.
            notification.fireDate = kit::Runtime::current().clock().now() + std::chrono::hours(1);
            notification.alertBody = "起床";
            platform::LocalNotificationScheduler::shared().scheduleLocalNotification(notification);
        });
        view.addSubview(remind);
    }

    // Records the image's pixel size, e.g. picked 3x2 for the 3×2 PNG the test writes, and
    // dismisses the picker, so a later pick finds none on screen.
    void imagePickerController(platform::ImagePickerController& picker, const kit::ImagePtr& image,
                               const platform::ImagePickerEditingInfo&) override {
        m_record.calls.push_back("picked " + std::to_string(image->pixelWidth()) + "x" +
                                 std::to_string(image->pixelHeight()));
        picker.presentingViewController()->dismissViewController(false);
    }
    // Cancelling also dismisses the picker, so the screen is left as before the camera tap.
    void imagePickerControllerDidCancel(platform::ImagePickerController& picker) override {
        m_record.calls.push_back("picker cancelled");
        picker.presentingViewController()->dismissViewController(false);
    }

    // Weak, so the screen holds no strong reference to itself.
    std::weak_ptr<platform::ImagePickerControllerDelegate> m_self;

private:
    Record& m_record;
};

// A button that asks the server at the address it was handed; the label says whether the reply came.
class SampleRequestVC : public kit::ViewController {
public:
    explicit SampleRequestVC(std::string url) : m_url(std::move(url)) {}

    void viewDidLoad() override {
        status->setTag(9);
        view()->addSubview(status);
        auto send = std::make_shared<kit::Button>(kit::Rect{20, 80, 120, 44});
        send->setTitle("发送");
        // The label reads 等待 as the request goes out, and the reply appends 已回复, so show tells
        // whether the reply has been delivered yet.
        send->addTarget(kit::ControlEvent::TouchUpInside, [this](kit::Control&) {
            status->setText("等待");
            kit::HttpRequest request;
            request.url = m_url;
            // The callback holds the label weakly, so a reply arriving after the label is gone
            // changes nothing.
            std::weak_ptr<kit::Label> label = status;
            // Handles are kept in m_requests, one per tap.
            m_requests.push_back(
                kit::Runtime::current().http().send(request, [label](const kit::HttpResponse&) {
                    if (auto shown = label.lock())
                        shown->setText(shown->text() + " 已回复");
                }));
        });
        view()->addSubview(send);
    }

    std::shared_ptr<kit::Label> status = std::make_shared<kit::Label>(kit::Rect{20, 140, 280, 30}, "");

private:
    std::string m_url;
    std::vector<kit::HttpRequestHandle> m_requests;
};

// A screen on the picker base, as the alarm and quiet-time editors are: "周期" shows the wheel, "时间" the
// time picker; Done records what was picked and puts both away. Its bar's right item is the system Done.
class SamplePickerVC : public PickerVC {
public:
    explicit SamplePickerVC(Record& record) : m_record(record) {}

    // The picker base's wheel and date picker are built before the buttons; shared_from_this needs
    // the screen to be held by a shared_ptr, as the registry factory does.
    void viewDidLoad() override {
        InstancePickerViewToRect();
        InstanceDatePicker(kit::DatePickerMode::CountDownTimer);
        delegate = std::static_pointer_cast<PickerVC>(shared_from_this());
        auto cycle = titledButton({20, 80, 120, 44}, "周期", m_record, "cycle");
        // 周期 hides the date picker, fills the wheel with three choices and shows it.
        cycle->addTarget(kit::ControlEvent::TouchUpInside, [this](kit::Control&) {
            HideDatePicker();
            SetPickerViewParam(1, {"周一到周五", "每天", "周末"});
            ReloadPickerView();
            ShowPickerView();
        });
        view()->addSubview(cycle);
        auto time = titledButton({160, 80, 120, 44}, "时间", m_record, "time");
        // 时间 hides the wheel and shows the time picker set to 08:00.
        time->addTarget(kit::ControlEvent::TouchUpInside, [this](kit::Control&) {
            HidePickerView();
            ShowDatePicker_Normal("08:00");
        });
        view()->addSubview(time);
        // The bar's own Done records save, apart from the toolbar's Done, which the test reaches
        // by match index.
        navigationItem()->setRightBarButtonItem(kit::BarButtonItem::withSystemItem(
            kit::BarButtonItem::SystemItem::Done,
            [this](kit::BarButtonItem&) { m_record.calls.push_back("save"); }));
    }

    // Records the wheel's choice while the date picker is hidden and the picked time otherwise;
    // after 周期 and select "每天" 2 the wheel is on row 2, so this records done 周末.
    void PressDone() override {
        m_record.calls.push_back("done " + (TimeSelectDP->isHidden() ? GetPickerViewInfo() : GetDateInfo()));
        action();
    }

    // Exposes the base's toolbar so the test can work out points on it.
    const std::shared_ptr<kit::Toolbar>& toolbar() const { return myToolBar; }

private:
    Record& m_record;
};

// The application's window with a navigation stack, and the sample screens registered by class name.
class ShellScreensTest : public support::ManualRuntimeTest {
protected:
    // The form and request factories take a kit::Json and receive open's values, while screens
    // registered without one make open refuse values. The form, list and picker factories also
    // keep the new screen in a fixture field.
    ShellScreensTest() {
        auto& registry = ScreenRegistry::shared();
        registry.add("SampleFormVC", [this](const kit::Json& values) {
            // A missing phone gives an empty label.
            form = std::make_shared<SampleFormVC>(record, values.value("phone", ""));
            return form;
        });
        registry.add("SampleListVC", [this] {
            list = std::make_shared<SampleListVC>(record);
            return list;
        });
        registry.add("SampleMediaVC", [this] {
            auto media = std::make_shared<SampleMediaVC>(record);
            // The weak self-reference is set before the screen is returned, so the camera button
            // can hand it to the image picker.
            media->m_self = media;
            return media;
        });
        registry.add("SamplePickerVC", [this] {
            picker = std::make_shared<SamplePickerVC>(record);
            return picker;
        });
        registry.add("SampleRequestVC", [](const kit::Json& values) {
            return std::make_shared<SampleRequestVC>(values.value("url", ""));
        });
        // The root is a plain ViewController, so show prints the stack as ViewController > the
        // opened screen.
        window->setRootViewController(
            std::make_shared<kit::NavigationController>(std::make_shared<kit::ViewController>()));
        window->makeKeyAndVisible();
    }

    std::string run(const std::string& script) { return support::runShell(script); }

    // Declared before the screen pointers and the window, so it is destroyed after the fixture's
    // own references to them.
    Record record;
    std::shared_ptr<SampleFormVC> form;
    std::shared_ptr<SampleListVC> list;
    std::shared_ptr<SamplePickerVC> picker;
    std::shared_ptr<CustomWindow> window =
        std::make_shared<CustomWindow>(kit::Application::shared().mainScreenBounds());
};

TEST_F(ShellScreensTest, OpenPushesARegisteredScreenHandedItsValuesAndRefusesWhatIsNot) {
    const std::string output = run("open SampleFormVC {\"phone\":\"13800000000\"}\n"
                                   "open NoSuchVC\n"
                                   "open SampleListVC {\"sn\":\"1\"}\n"
                                   "open SampleFormVC [1]\n"
                                   "show\n");
    EXPECT_THAT(output, HasSubstr("opened SampleFormVC\n"));
    EXPECT_THAT(output, HasSubstr("error: no screen is registered as \"NoSuchVC\"\n"));
    EXPECT_THAT(output, HasSubstr("error: \"SampleListVC\" takes no values\n"));
    EXPECT_THAT(output, HasSubstr("error: open needs a JSON object of values, not [1]\n"));
    // Only the first open pushed a screen: the unknown name, values for a screen that takes none,
    // and a non-object were all refused.
    EXPECT_THAT(output, HasSubstr("stack: ViewController > SampleFormVC\n"));
    EXPECT_THAT(output, HasSubstr("\"13800000000\""));
    // show prints an untitled button by its image name.
    EXPECT_THAT(output, HasSubstr("Button (20,140,44,44) image @001"));
    EXPECT_THAT(output, HasSubstr("\"覆盖\" alpha 0.5"));
}

TEST_F(ShellScreensTest, TargetsByImageByIndexAndByPointReachWhatAFingerWouldHit) {
    int touches = 0;
    auto token = runtime.notificationCenter().addObserver(CustomWindow::kScreenTouch,
                                                          [&](const kit::Notification&) { ++touches; });
    const std::string output = run("open SampleFormVC\n"
                                   "tap @001\n"
                                   "tap \"好\"[2]\n"
                                   "tap \"好\"[1]\n"
                                   "tap 110,160\n"
                                   "tap \"覆盖\"\n"
                                   "tap @002\n"
                                   "tap \"好\"[3]\n"
                                   "tap \"好\"[0]\n");
    // [2] reaches the second 好 in drawing order; 110,160 lies inside the first 好 (80 to 140
    // across, 140 to 184 down); 覆盖 passes through the half-transparent label. @002, [3] and [0]
    // fail, leaving five recorded taps.
    EXPECT_THAT(record.calls,
                ElementsAre("image button", "second 好", "first 好", "first 好", "covered button"));
    // Down and up, through the window, for each tap.
    EXPECT_EQ(touches, 10);
    EXPECT_THAT(output, HasSubstr("error: no button or image view on screen shows @002\n"));
    EXPECT_THAT(output, HasSubstr("error: \"好\"[3]: only 2 views match\n"));
    EXPECT_THAT(output, HasSubstr("error: tap counts matches as [N] from 1, not \"好\"[0]\n"));
}

TEST_F(ShellScreensTest, ClearEmptiesAFieldThroughTheDelegateAndReturnPressesItsKey) {
    const std::string output = run("open SampleFormVC\n"
                                   "type #1 abc\n"
                                   "clear #1 xy\n"
                                   "return\n"
                                   "return\n");
    EXPECT_EQ(form->field->text(), "xy");
    // clear deletes the three typed characters one by one through the delegate before typing xy;
    // the first return ends editing, so the second fails.
    EXPECT_THAT(record.calls, ElementsAre("insert a", "insert b", "insert c", "delete", "delete", "delete",
                                          "insert x", "insert y", "return"));
    EXPECT_THAT(output, HasSubstr("pressed return in TextField #1"));
    EXPECT_THAT(output, HasSubstr("error: no text input is being edited\n"));
}

TEST_F(ShellScreensTest, AHeldFingerIsTrackedByTheControlItWentDownOn) {
    run("open SampleFormVC\n");
    const std::string output = run("press #3\nmove 160,400\nmove #3\nlift\n"
                                   "press \"按住\"\nmove 160,400\nlift\n"
                                   "lift\n");
    // The finger goes down on #3, 160,400 drags it off (exit), moving back enters, and lifting
    // there is up inside; the second press lifts outside, and the last lift finds no finger down.
    EXPECT_THAT(record.calls,
                ElementsAre("down", "exit", "enter", "up inside", "down", "exit", "up outside"));
    EXPECT_THAT(output, HasSubstr("error: the finger is not down: press first\n"));
}

TEST_F(ShellScreensTest, LiftCancelTakesTheTouchAwayFromTheControl) {
    run("open SampleFormVC\n");
    const std::string output = run("press #3\nlift cancel\nlift cancel\npress #3\nlift away\nlift\n");
    // lift cancel sends the cancel phase and leaves no finger down, so the second one fails; lift
    // away is refused without lifting, so the next lift still ends as up inside.
    EXPECT_THAT(record.calls, ElementsAre("down", "cancel", "down", "up inside"));
    EXPECT_THAT(output, HasSubstr("touch cancel Button #3"));
    EXPECT_THAT(output, HasSubstr("error: the finger is not down: press first\n"));
    EXPECT_THAT(output, HasSubstr("error: lift takes nothing or \"cancel\", not \"away\"\n"));
}

TEST_F(ShellScreensTest, MicAndProximityAnswerForThePhonesHardware) {
    const auto voice = home.path() / "voice.wav";
    platform::PcmAudio audio;
    // 800 samples at a constant level make a short valid WAV, while noise.wav is plain text the
    // microphone cannot read.
    audio.samples.assign(800, 1000);
    ASSERT_TRUE(platform::WavFile::writeReplacing(voice, audio));
    std::ofstream(home.path() / "noise.wav") << "not a sound";
    std::string output = run("mic " + voice.string() + "\nmic " + (home.path() / "noise.wav").string() +
                             "\nmic deny\nproximity near\nproximity far\n");
    EXPECT_THAT(output, HasSubstr("microphone hears " + voice.string() + "\n"));
    EXPECT_THAT(output,
                HasSubstr("error: the microphone cannot hear " + (home.path() / "noise.wav").string()));
    EXPECT_EQ(platform::AudioSession::shared().recordPermission(),
              platform::AudioSession::RecordPermission::Denied);
    // Without monitoring, proximity near is only reported as not monitored; far is refused because
    // only near and away are accepted.
    EXPECT_THAT(output, HasSubstr("proximity near (not monitored)\n"));
    EXPECT_THAT(output, HasSubstr("error: proximity is near or away, not \"far\"\n"));

    std::vector<bool> felt;
    // Once monitoring is on, near reaches the listener as true.
    platform::ProximitySensor::shared().setListener([&](bool near) { felt.push_back(near); });
    platform::ProximitySensor::shared().setMonitoringEnabled(true);
    output = run("proximity near\nmic allow\nmic silence\n");
    EXPECT_EQ(felt, std::vector<bool>{true});
    EXPECT_EQ(platform::AudioSession::shared().recordPermission(),
              platform::AudioSession::RecordPermission::Granted);
    EXPECT_THAT(output, HasSubstr("microphone hears silence\n"));
}

TEST_F(ShellScreensTest, HoldBeginsALongPressOnlyWhenTheFingerStaysLongEnough) {
    run("open SampleFormVC\n");
    // 0.5 s is shorter than the recogniser's 1.0 s, so nothing is recorded; the 1.5 s hold begins
    // the press and ends it as the finger lifts.
    run("hold #7 0.5\n");
    EXPECT_TRUE(record.calls.empty());
    EXPECT_THAT(run("hold #7 1.5\n"), HasSubstr("held 1.5 s\n"));
    EXPECT_THAT(record.calls, ElementsAre("long press began", "long press ended"));
}

TEST_F(ShellScreensTest, SwipingARowShowsItsDeleteButtonAndPullRefreshesTheList) {
    const std::string output = run("open SampleListVC\n"
                                   "swipe left \"row [0,1]\"\n"
                                   "tap \"删除\"\n"
                                   "pull \"row [0,0]\"\n"
                                   "swipe left \"没有\"\n");
    EXPECT_THAT(output, HasSubstr("swiped left over row [0,1] of TableView #8"));
    // The swipe and 删除 delete row 1 of three, leaving two; the pull on row [0,0] then starts the
    // header's refresh once.
    EXPECT_THAT(list->rows.rows, ElementsAre(2));
    EXPECT_THAT(record.calls, ElementsAre("refresh"));
    EXPECT_THAT(output, HasSubstr("error: nothing on screen shows \"没有\"\n"));
}

// A page that loads at once ends the refresh before the finger lifts off the report: the pull still says it
// began one.
TEST_F(ShellScreensTest, APullWhoseRefreshEndsAtOnceSaysItBeganOne) {
    run("open SampleListVC\n");
    // The action ends the refresh inside its own call, before the pull's finger lifts.
    list->header->setRefreshingAction([this] {
        record.calls.push_back("refresh");
        list->header->endRefreshing();
    });
    const std::string output = run("pull \"row [0,0]\"\n");
    EXPECT_THAT(output, HasSubstr("refresh began on TableView #8"));
    EXPECT_THAT(output, Not(HasSubstr("error:")));
    EXPECT_THAT(record.calls, ElementsAre("refresh"));
}

// A chat of 31,680 points read to its end: the finger pulls it to its top, a screen at a time, and on
// past its header.
TEST_F(ShellScreensTest, APullBringsATallListToItsTopHoweverTallItIs) {
    run("open SampleListVC\n");
    // 720 rows make the list tall; it is laid out before contentSize is read, and bottom is the
    // largest offset, content height minus visible height.
    list->rows.rows = {720};
    list->table->reloadData();
    list->table->layoutIfNeeded();
    const double bottom = list->table->contentSize().height - list->table->bounds().height;
    ASSERT_GT(bottom, 31000);
    list->table->setContentOffset({0, bottom});
    const std::string output = run("pull 160,100\n");
    EXPECT_THAT(output, HasSubstr("refresh began on TableView #8"));
    EXPECT_THAT(output, Not(HasSubstr("error:")));
    EXPECT_THAT(record.calls, ElementsAre("refresh"));
}

// A far row is brought in by strokes of a finger that stay on the glass, as many as its distance needs.
TEST_F(ShellScreensTest, SelectBringsAFarRowInByStrokesOnTheGlass) {
    run("open SampleListVC\n");
    list->rows.rows = {720};
    list->table->reloadData();
    // takeCalls clears the calls made so far, so only those caused by select are checked.
    list->rows.takeCalls();
    // #8 names the table by tag and 700 the row by index.
    const std::string output = run("select #8 700\n");
    EXPECT_THAT(output, Not(HasSubstr("error:")));
    EXPECT_THAT(list->rows.calls, Contains("didSelect [0,700]"));
}

// A notice over the middle of the list: the finger goes down where the row is drawn, beside it.
TEST_F(ShellScreensTest, APullGoesDownWhereItsTargetIsDrawn) {
    run("open SampleListVC\n");
    // A mostly opaque notice lies over the middle of the table; the pull must still start the
    // refresh.
    auto notice = std::make_shared<kit::View>(kit::Rect{40, 184, 240, 60});
    notice->setBackgroundColor(kit::Color::gray(0, 0.8));
    list->view()->addSubview(notice);
    const std::string output = run("pull \"row [0,0]\"\n");
    EXPECT_THAT(output, Not(HasSubstr("error:")));
    EXPECT_THAT(record.calls, ElementsAre("refresh"));
}

TEST_F(ShellScreensTest, DateTurnsTheFrontmostDatePicker) {
    run("open SampleFormVC\n");
    // A full date and time comes first, then a time alone changes only hours and minutes, then a
    // day alone changes only the day. 25:00 is no time, and 2999 lies past the clock's range, so
    // both leave the date unchanged.
    const std::string output =
        run("date 2027-03-04 09:15\ndate 18:30\ndate 2027-05-06\ndate 25:00\ndate 2999-06-01\n");
    EXPECT_EQ(DateFormatter("yyyy-MM-dd HH:mm").format(form->picker->date()), "2027-05-06 18:30");
    EXPECT_THAT(output,
                HasSubstr("error: date takes yyyy-MM-dd, yyyy-MM-dd HH:mm or HH:mm of a day the clock "
                          "holds (up to 2262), not \"25:00\"\n"));
    EXPECT_THAT(output, HasSubstr("not \"2999-06-01\"\n"));
}

TEST_F(ShellScreensTest, PlatformAnswersAndTheEventsEachCommandHandedToTheSystem) {
    const auto photo = home.path() / "photo.png";
    // A 3×2 white image, so a successful pick records picked 3x2.
    const auto png = kit::Image::filled(kit::Color::white(), {3, 2})->encodePng();
    std::ofstream(photo, std::ios::binary)
        .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    std::ofstream(home.path() / "not-an-image.png") << "text";
    const std::string output = run("open SampleMediaVC\n"
                                   "tap \"拍照\"\n"
                                   "pick " +
                                   (home.path() / "not-an-image.png").string() +
                                   "\n"
                                   "pick /dev/zero\n"
                                   "pick " +
                                   photo.string() +
                                   "\n"
                                   "pick cancel\n"
                                   "tap \"拍照\"\n"
                                   "pick cancel\n"
                                   "tap \"拨打\"\n"
                                   "tap \"分享\"\n"
                                   "share done\n"
                                   "share done\n"
                                   "tap \"提醒\"\n");
    // The text file and /dev/zero are refused; the PNG is picked, dismissing the picker, so pick
    // cancel finds none. The second camera tap is cancelled, and only the first share done
    // completes a sheet.
    EXPECT_THAT(record.calls, ElementsAre("camera", "picked 3x2", "camera", "picker cancelled", "dial",
                                          "share", "shared", "remind"));
    EXPECT_THAT(output,
                HasSubstr("tapped Button (20,80,120,44) \"拍照\"\nevent: image picker shown (camera)\n"));
    EXPECT_THAT(output, HasSubstr("as a PNG or JPEG image\n"));
    EXPECT_THAT(output, HasSubstr("error: \"/dev/zero\" is not a file\n"));
    EXPECT_THAT(output, HasSubstr("error: no image picker is on screen\n"));
    EXPECT_THAT(output, HasSubstr("\"拨打\"\nevent: opened \"tel:10086\"\n"));
    EXPECT_THAT(output, HasSubstr("event: share sheet shown: \"宝贝的小红花\"\nshare done\n"));
    EXPECT_THAT(output, HasSubstr("error: no share sheet is on screen\n"));
    EXPECT_THAT(output,
                HasSubstr("event: local notification scheduled at 2026-12-12 09:00:00 UTC \"起床\"\n"));
    // Each event is printed once, after the command that caused it.
    EXPECT_THAT(run("show\n"), Not(HasSubstr("event:")));
}

// A point of the window inside a view, given as fractions of its width and height, as an X,Y target.
std::string pointIn(const kit::View& view, double across, double down) {
    // Passing nullptr converts to window coordinates; for a bar at 0,308 of 320×44, fractions 0.5
    // and 0.5 give 160,330.
    const kit::Rect frame = view.convertRect(view.bounds(), nullptr);
    return kit::describeNumber(frame.x + frame.width * across) + "," +
           kit::describeNumber(frame.y + frame.height * down);
}

// The toolbar's Cancel and Done show their system titles and are pressed as a finger presses them: by
// title or by position, through the window, held and dragged off, and not where only the bar lies.
TEST_F(ShellScreensTest, SystemItemsOfThePickerToolbarArePressedByTitleOrPosition) {
    int touches = 0;
    auto token = runtime.notificationCenter().addObserver(CustomWindow::kScreenTouch,
                                                          [&](const kit::Notification&) { ++touches; });
    run("open SamplePickerVC\n");
    const kit::Toolbar& bar = *picker->toolbar();
    // At 5%, 50% and 95% across, the points fall on Cancel, the flexible space and Done, as the
    // printed layout Cancel | flexible | Done places them.
    const std::string cancelPoint = pointIn(bar, 0.05, 0.5);
    const std::string flexiblePoint = pointIn(bar, 0.5, 0.5);
    const std::string donePoint = pointIn(bar, 0.95, 0.5);
    const std::string output = run("tap \"完成\"\n"
                                   "tap \"周期\"\n"
                                   "show\n"
                                   "select \"每天\" 2\n"
                                   "tap \"完成\"[1]\n"
                                   "tap \"时间\"\n"
                                   "date 09:30\n"
                                   "tap " +
                                   donePoint +
                                   "\n"
                                   "tap \"时间\"\n"
                                   "tap " +
                                   flexiblePoint +
                                   "\n"
                                   "press \"完成\"[1]\nmove \"取消\"\nlift\n"
                                   "hold " +
                                   cancelPoint +
                                   " 1\n"
                                   "tap \"完成\"[2]\n");
    // The first 完成 can only reach the bar's Done (save) while the toolbar is hidden; [1] is then
    // the toolbar's Done. The press dragged onto 取消 and lifted records nothing, and the hold on
    // Cancel hides the toolbar, so [2] fails.
    EXPECT_THAT(record.calls, ElementsAre("save", "cycle", "done 周末", "time", "done 09:30", "time"));
    EXPECT_THAT(output, HasSubstr("Toolbar (0,308,320,44) [Item Cancel \"取消\" | Item flexible | Item Done "
                                  "\"完成\"]\n"));
    EXPECT_THAT(output, HasSubstr("NavigationBar (0,20,320,44) right: Item Done \"完成\"\n"));
    EXPECT_THAT(output, HasSubstr("tapped Item Done \"完成\"\n"));
    EXPECT_THAT(output, HasSubstr("error: " + flexiblePoint + " takes no tap\n"));
    EXPECT_THAT(output, HasSubstr("tapped Item Cancel \"取消\"\n"));
    EXPECT_TRUE(bar.isHidden()) << "Cancel puts the toolbar and the pickers away";
    EXPECT_THAT(output, HasSubstr("error: \"完成\"[2]: only 1 view matches\n"));
    // Every phase through the window: seven taps (one where no item is, which reaches nothing), the press,
    // move and lift, the hold, and the finger that turned the wheels for `select` and `date`.
    EXPECT_EQ(touches, 43);
}

// On the virtual clock what comes off the wire waits for the script to settle: the screen shows its
// waiting state after the tap on every run, and the reply after the wait.
TEST_F(ShellScreensTest, OnTheVirtualClockRepliesArriveOnlyWhereTheScriptSettles) {
    support::TestApiServer server;
    // Replies are held in the runtime's reply gate until the script settles, rather than delivered
    // as they arrive.
    Settling::holdReplies();
    run("open SampleRequestVC {\"url\":\"" + server.root() + "/ping\"}\n");
    kit::HttpReplyGate& gate = runtime.http().replyGate();
    for (int round = 1; round <= 3; ++round) {
        run("tap \"发送\"\n");
        // The reply is off the wire, held.
        ASSERT_TRUE(loop().runUntil([&gate] { return gate.hasHeld(); }, std::chrono::seconds(5)));
        // The first show prints the waiting label, settle delivers the held reply, and the second
        // show prints it appended; three rounds check that this holds for every request, not only
        // the first.
        const std::string output = run("show\nsettle\nshow\n");
        EXPECT_THAT(output, HasSubstr("Label #9 (20,140,280,30) \"等待\"\n")) << "round " << round;
        EXPECT_THAT(output, HasSubstr("settled\n")) << "round " << round;
        EXPECT_THAT(output, HasSubstr("Label #9 (20,140,280,30) \"等待 已回复\"\n")) << "round " << round;
    }
    // One request reached the server per round.
    EXPECT_EQ(server.requestCount(), 3u);
}

} // namespace
