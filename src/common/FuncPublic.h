#pragma once

#include "common/TabScreen.h"
#include "kit/Geometry.h"
#include "kit/Json.h"

#include <chrono>
#include <cstddef>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class DownVC;
namespace kit {
class Button;
class Control;
class GestureRecognizer;
class Image;
class ImageView;
class Label;
class View;
class ViewController;
} // namespace kit
namespace platform {
class AlertViewDelegate;
}

// The application's shared utility class.
class FuncPublic {
public:
    // ---- Store operations --------------------------------------------------------------------------
    // Lasting state outside the message database: the preferences store of the runtime, except the key
    // "password", which goes to the credential store. Every write is on disk before the call returns.
    // Records are read again each time they are needed, never kept or changed in place.

    // Stores the value under the key; a null value removes the key. The password must be text.
    static void SaveDefaultInfo(const kit::Json& value, const std::string& key);
    // Stores a new dictionary with the same keys whose values went through IsNull, so a stored record
    // holds text only. Anything but a dictionary is stored as an empty record.
    static void SaveDictionary(const kit::Json& dictionary, const std::string& key);
    // Far more than a real user or watch record holds (a few dozen short entries), and small enough that
    // every record of a sign-in with many watches fits the store's file.
    static constexpr std::size_t kMaxRecordBytes = 16 * 1024;
    // The record SaveDictionary stores: every entry flattened, in order, without the entries whose names
    // are secret (a password the server echoes is never stored among the preferences), each text up to
    // what is ever drawn of it. No real watch or user has a name of megabytes, and one would make the
    // store longer than its file may be: the store would refuse the whole record. So too for the record
    // as a whole: the entries the program reads are always kept, the others in order while the record
    // stays within kMaxRecordBytes (names and texts); those past it are dropped.
    static kit::Json flattenedRecord(const kit::Json& dictionary);
    // The stored value, or null when absent.
    static kit::Json GetDefaultInfo(const std::string& key);
    // Sets one entry of the dictionary stored under storeKey (a null value removes the entry) and stores
    // the whole dictionary back. The value is stored as given, without flattening. When no dictionary
    // is stored, it starts from an empty one.
    static void ChangeLoaclDic(const std::string& storeKey, const std::string& entryKey,
                               const kit::Json& value);
    // The flattening rule for one entry: "" when missing, null, a list or a dictionary; a text as it is;
    // a number or boolean as its decimal text.
    static std::string IsNull(const kit::Json& dictionary, const std::string& key);
    // The flattening rule for a value that is present.
    static std::string textOfEntry(const kit::Json& entry);

    // ---- Gateway support: shared spinner, throttled network alerts, digest --------------------------
    // The state lives in ActivitySpinner and NetworkAlertThrottle.

    // Starts the process's one spinner over the screen's view (ActivitySpinner::start).
    static void StartActivityAnimation(kit::ViewController& screen);
    static void StopActivityAnimation();
    // An alert with the title, the message, the delegate and one button "确定", unless it is a network
    // alert that NetworkAlertThrottle holds back.
    static void ShowAlert(const std::string& message, const std::string& title,
                          std::weak_ptr<platform::AlertViewDelegate> delegate);
    // The MD5 digest of the text's bytes as 32 lower-case hexadecimal digits.
    static std::string md5(const std::string& text);

    // ---- Shared instance, notices, validation, view builders, images, share sheet, small utilities ---

    // The process's one instance (one per runtime), made on first use. Main thread only.
    static FuncPublic& SharedFuncPublic();

    // True at creation and after every return to the home tab, false after a tab switch; nothing reads it.
    bool IsHomeEnter_ = true;
    // Kept with the class; nothing sets or reads it.
    std::shared_ptr<kit::ImageView> LoadImage;

    // An alert with an empty title, the text as message, no delegate and one button "确定".
    static void ShowAlert(const std::string& text);
    // The brief notice: the text alone in a notice view tagged 80001, centred on the screen view's centre,
    // added to that view and removed from it 2.9 seconds later. Notices do not wait for each other.
    static void ShowHUD(const std::string& text, kit::ViewController& viewController);

    // Input validation. An empty text fails with the notice "<label>不能为空"; type 1 then checks a mobile
    // number ("手机格式不对"), type 2 an e-mail address ("邮件格式不对"), any other type nothing more. The
    // notice stands at (160, the screen view's centre height) for one second.
    static bool Validate(const std::string& text, int type, const std::string& infotitle,
                         kit::ViewController& viewController);
    // Whole-text pattern checks.
    static bool validateMobile(const std::string& text);
    static bool isValidateEmail(const std::string& text);
    static bool isEmail(const std::string& text);
    static bool isMobilePhone(const std::string& text);
    static bool isQQ(const std::string& text);

    // View builders. Each adds the new view to the target and returns it; each takes one frame for a
    // 3.5-inch screen (rect) and one for a 4-inch screen (rect5) and uses the one that fits (ScreenSize).

    // A label with clear background, any number of lines (`lines` is not read), the tag, the font and
    // colour of ChangeLable, and the alignment 1 centre, 2 left, 3 right (other values: the default).
    static std::shared_ptr<kit::Label> InstanceLabel(const std::string& text, kit::Rect rect, kit::Rect rect5,
                                                     const std::string& fontName, double red, double green,
                                                     double blue, double fontSize, kit::View& target,
                                                     int lines, int tag, int alignment);
    // The named font ("Thonburi" for "") at the size, and the colour red, green, blue on 0–255.
    static void ChangeLable(kit::Label& label, const std::string& fontName, double red, double green,
                            double blue, double fontSize);
    // A custom button with the tag, sending the action on touch-up-inside. Kind 1: the bundle images of
    // the two names as normal and highlighted background; kind 2: as normal and highlighted image, drawn
    // by the half-size rule; other kinds: no images. An empty name sets no image for its state.
    static std::shared_ptr<kit::Button> InstanceButton(const std::string& fileName, const std::string& type,
                                                       const std::string& fileName2, const std::string& type2,
                                                       kit::Rect rect, kit::Rect rect5, kit::View& addView,
                                                       std::function<void(kit::Control&)> action, int kind,
                                                       int tag);
    // An image view with the bundle image of the name that fits the screen, or of the other name when
    // that one is "".
    static std::shared_ptr<kit::ImageView> InstanceImageView(const std::string& fileName,
                                                             const std::string& fileName5,
                                                             const std::string& type, kit::Rect rect,
                                                             kit::Rect rect5, kit::View& target, int tag);
    // An image view loading the web image at the address, showing the placeholder until it arrives.
    static std::shared_ptr<kit::ImageView> InstanceImageViewFromUrl(const std::string& url, kit::Rect rect,
                                                                    kit::Rect rect5, kit::View& target,
                                                                    int tag,
                                                                    std::shared_ptr<const kit::Image> place);
    static std::shared_ptr<kit::ImageView> InstanceImageViewFromUrl(const std::string& url, kit::Rect rect,
                                                                    kit::Rect rect5, kit::View& target,
                                                                    int tag);

    // The bundle image "<name>.<type>", or nullptr when the bundle has none.
    static std::shared_ptr<const kit::Image> CreatedImageFromFile(const std::string& name,
                                                                  const std::string& type);
    // The address of an image the server names by a relative path: the API base address and the path; ""
    // for an empty path.
    static std::string GetNewPhotoUrl(const std::string& path);
    // 20 (the status bar's height, which y positions add) on system version 7 or later, else 0.
    static double IosPosChange();
    // The main screen's bounds.
    static kit::Rect GetSceneRect();
    // Adds a swipe recogniser to the view: to the right for direction 0, to the left otherwise.
    static void UISwipeGestrue_Direction(kit::View& view, int direction,
                                         std::function<void(kit::GestureRecognizer&)> action);

    // The share sheet over the share service. An empty content or link takes the default text or the
    // product's download page. On success the action runs on the next turn of the run loop, unless the
    // screen is gone by then; a failure is only logged.
    static void SharedToInfo(kit::ViewController& screen, const std::string& title,
                             const std::string& content, const std::string& imageUrl,
                             const std::string& loadUrl, std::function<void()> onSuccess);

    // Adds the view to the key window, or to the first window when none is key.
    static void ViewAddToWindows(const std::shared_ptr<kit::View>& view);
    // On a 3.5-inch screen, the amount added to x (kind 1), y (2), width (3), height (4), width and x
    // (5), y and height (6); other kinds give an empty rectangle. On a 4-inch screen the rectangle.
    static kit::Rect Iphone5OrIphone4(int kind, kit::Rect rect, double num);
    // On a 3.5-inch screen, the amount added to the width (kind 1) or the height (2); other kinds give
    // an empty size. On a 4-inch screen the size.
    static kit::Size SizeByIphone(int kind, kit::Size size, double num);
    // The image scaled to fit the size, keeping its proportions, centred; nullptr for no image.
    static std::shared_ptr<const kit::Image> scaleToSize(const std::shared_ptr<const kit::Image>& image,
                                                         kit::Size size);
    // Brings the first subview with the tag to the front.
    static void MoveUIToTop(kit::View& view, int index);
    // Sets the label's font and fits its width (kind 1) or height (kind 2) to its text, measured within
    // exSize.
    static void ExpectedLable(kit::Label& label, const std::string& fontName, double fontSize,
                              kit::Size exSize, int kind);
    // Moves the view to the frame; didStop gets the animation's name after the duration.
    static void Translation(kit::View& view, kit::Rect frame, double duration, const std::string& animationId,
                            std::function<void(const std::string& animationId)> didStop);
    // Pops the screen's navigation stack, animated, to the screen `len` levels below the top; nothing when
    // the stack is not that deep.
    static void PopAnimation(kit::ViewController& screen, int len);
    // The number between "(" and ")" as milliseconds since 1970: as local "yyyy-MM-dd HH:mm" ("" when
    // there is none) or as a date.
    static std::string StringTimeToDate(const std::string& text);
    static std::optional<std::chrono::system_clock::time_point>
    StringTimeToRetrunDate(const std::string& text);
    // Percent-escapes every character that may not stand in an address, and ";/?:@&=$+{}<>,".
    static std::string urlEncoderString(const std::string& text);
    // The dictionary's value for the key, null when there is none; `kind` is not read.
    static kit::Json tryObjectForKey(const kit::Json& dictionary, const std::string& key, int kind);
    // An amount of money as text: "<n>万" above 9999 and below 10⁸, "<n>亿" above 10⁸ (two decimals
    // at most, trailing zeros trimmed), otherwise "<n>元" rounded to whole units.
    static std::string ConvertFloat(double amount);
    // Trims the trailing zeros of a decimal number's text, and its point when nothing follows it.
    static std::string setDivMarkup(const std::string& text);
    // Days from weekday a forward to weekday b: 7 when they are the same day.
    static int TwoWeeklyDiffer(int a, int b);
    // Schedules a local notification at the date with the text, the action "OK", the has-action flag,
    // the default time zone and repeat-interval code 2.
    static void InstanceLocalNotification(const std::string& text, bool hasAction,
                                          std::chrono::system_clock::time_point date);
    // "星期一" or "Monday" → 1, … "星期六" or "Saturday" → 6; anything else → 7.
    static int WeekInt(const std::string& text);
    // On system version 7 or later moves every subview of the screen's view 20 points down.
    static void allok(kit::ViewController& screen);
    // "RRGGBB", optionally after "#" or "0X" (any case, blanks around ignored), as a colour; anything
    // else light grey.
    static kit::Color getColorWithHexString(const std::string& text);
    // The MD5 digest of the text as 32 lower-case hexadecimal digits (md5).
    static std::string stringToMD5(const std::string& text);
    // Type 2: <home>/Library/Caches/<name>; type 1: <home>/Documents/<name>; otherwise the bundle's
    // folder and the name.
    static std::filesystem::path getFilePath(const std::string& name, int pathType);
    // A file name's extension (type not 0) or the name without its extension (type 0).
    static std::string getStringItem(const std::string& fileName, int withType);

    // ---- Tab-stack navigation: kept tab screens, tab switch, push and pop, bottom bar ---------------
    // One navigation stack whose root is the home screen: tab 0 is the home screen, tab k ≥ 1 the kept
    // screen NavigationArray_[k − 1], pushed onto that stack while its tab is on show. IsHomeEnter_ above
    // belongs here too. Implemented in FuncPublicNavigation.cpp.

    // The kept tab screens in creation order; they live as long as the instance.
    std::vector<TabScreen> NavigationArray_;
    // The tab on show: 0 the home screen, k ≥ 1 the kept screen k − 1.
    int CurrentShowNavigationIndex_ = 0;
    // The screen pushed by PushAnimation or shown by a tab switch last, while it exists.
    std::weak_ptr<kit::ViewController> currentVC;
    // The bottom bar on show.
    std::shared_ptr<DownVC> downVC;
    // The root of the stack (not owned); AppDelegate sets it at start-up.
    std::weak_ptr<kit::ViewController> homeScreen;

    // The kept tab screens (NavigationArray_ of the shared instance).
    static std::vector<TabScreen>& NavigationArray();
    // A new screen of the class (ScreenRegistry), kept as the next tab's screen; parentVC is not read.
    static std::shared_ptr<kit::ViewController> InstanceVC(const std::string& className,
                                                           kit::ViewController& parentVC);
    // Shows tab 1 or 2: the old tab's screen, hidden, hears it disappeared and leaves the stack with
    // whatever was pushed on it; the new tab's screen is pushed onto the home screen. Nothing when the tab
    // is on show already.
    static void TransitionView(int tab);
    // Back to tab 0, what AppDelegate does on "GotoRoot": from tab 1 or 2 the stack returns to the home
    // screen without animation; on tab 0 the screen pushed last is popped with animation (nothing when
    // that is the position screen).
    static void GotoRoot();
    // currentVC := insertVC; from's navigation controller pushes it with animation.
    static void PushAnimation(kit::ViewController& from, std::shared_ptr<kit::ViewController> insertVC);
    // The screen's navigation controller pops one level with animation; nothing outside a stack.
    static void PopAnimation(kit::ViewController& screen);
    // A new bottom bar at the foot of the screen's view (0, screen height − 126, 320, 62) in place of the
    // previous one, highlighting the tab on show.
    static void InstanceDown(kit::ViewController& screen);
};
