/*
 * Checks the face keyboard under a manual runtime. A FaceBoard lays out numbered FaceButtons on a
 * paging strip, with a page control and a delete key; it stores its code map in user defaults as
 * it is built, and it edits an attached text view and text field. The helpers find faces by
 * buttonIndex and the delete key by its image name, while a recording delegate captures each
 * change of text. Later tests show the board as a text view's input view in a window, drive it
 * with a finger, render it to pixels, let the language pick the face list, and use a bundle whose
 * map lacks a face.
 */
#include "growth/FaceBoard.h"

#include "growth/FaceButton.h"
#include "kit/Application.h"
#include "kit/Keyboard.h"
#include "kit/Renderer.h"
#include "kit/UserDefaults.h"
#include "kit/Window.h"
#include "support/ManualRuntime.h"
#include "support/PixelProbe.h"
#include "support/WindowFinger.h"

#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>
#include <map>

namespace {

class FaceBoardTest : public support::ManualRuntimeTest {
protected:
    // The faces in drawing order, by number.
    static std::map<long, std::shared_ptr<FaceButton>> faceButtons(FaceBoard& board) {
        // Keyed by buttonIndex, so iteration follows face number whatever the order of the
        // subviews.
        std::map<long, std::shared_ptr<FaceButton>> buttons;
        for (const auto& subview : board.faceView()->subviews())
            if (auto face = std::dynamic_pointer_cast<FaceButton>(subview))
                buttons[face->buttonIndex()] = face;
        return buttons;
    }

    static std::shared_ptr<kit::Button> deleteKey(FaceBoard& board) {
        // Only the board's direct subviews are searched; the faces sit inside faceView, so none of
        // them can match.
        for (const auto& subview : board.subviews())
            if (auto button = std::dynamic_pointer_cast<kit::Button>(subview);
                button && button->image() && button->image()->name() == FaceBoard::kDeleteImage)
                return button;
        return nullptr;
    }

    // Records what the board tells its delegate.
    struct Delegate : FaceBoardDelegate {
        // Receives the text view after each change, so the log holds the text view's text and
        // never the field's.
        void textViewDidChange(kit::TextView& view) override { texts.push_back(view.text()); }
        std::vector<std::string> texts;
    };
};

TEST_F(FaceBoardTest, LaysOutFourPagesOfFacesAndStoresTheMap) {
    FaceBoard board;
    // 320 by 216, the same height the keyboard has when it shows the board.
    EXPECT_EQ(board.frame(), (kit::Rect{0, 0, 320, 216}));
    const auto faces = faceButtons(board);
    ASSERT_EQ(faces.size(), 85u);
    struct Case {
        long number;
        kit::Rect frame;
    };
    // Seven faces a row, 44 points apart from x 6, in four rows from y 8 make 28 a page, and each
    // page is shifted 320 points. For example, face 57 is on page (57 - 1) / 28 = 2, at x 640 + 6
    // = 646.
    for (const auto& c :
         {Case{1, {6, 8, 44, 44}}, Case{7, {270, 8, 44, 44}}, Case{8, {6, 52, 44, 44}},
          Case{28, {270, 140, 44, 44}}, Case{29, {326, 8, 44, 44}}, Case{57, {646, 8, 44, 44}},
          Case{84, {910, 140, 44, 44}}, Case{85, {966, 8, 44, 44}}}) {
        SCOPED_TRACE(c.number);
        EXPECT_EQ(faces.at(c.number)->frame(), c.frame);
        // Four chars hold three digits and the terminator; image names are the number padded to
        // three digits, so 7 gives "007".
        char name[4];
        std::snprintf(name, sizeof name, "%03ld", c.number);
        ASSERT_TRUE(faces.at(c.number)->image());
        EXPECT_EQ(faces.at(c.number)->image()->name(), name);
    }
    int onLastPage = 0;
    for (const auto& [number, face] : faces)
        onLastPage += face->frame().x >= 960 ? 1 : 0;
    EXPECT_EQ(onLastPage, 1) << "face 85 is alone on page 4";
    // Four pages of 320 points make a content width of 1280.
    EXPECT_EQ(board.faceView()->contentSize(), (kit::Size{1280, 190}));
    EXPECT_TRUE(board.faceView()->isPagingEnabled());
    EXPECT_EQ(board.facePageControl()->numberOfPages(), 4);
    EXPECT_EQ(board.facePageControl()->currentPage(), 0);
    ASSERT_TRUE(deleteKey(board));
    EXPECT_EQ(deleteKey(board)->frame(), (kit::Rect{272, 182, 38, 28}));

    // Building the board alone writes the map under FaceMap::kStoreKey: 85 entries from
    // three-digit numbers to "/s" codes.
    const kit::Json stored = runtime.userDefaults().value(FaceMap::kStoreKey);
    ASSERT_EQ(stored.size(), 85u);
    EXPECT_EQ(stored.at("001"), "/s001");
    EXPECT_EQ(stored.at("085"), "/s085");
}

TEST_F(FaceBoardTest, FacesAppendTheirCodesAndTheDeleteKeyTakesThemBack) {
    FaceBoard board;
    auto textView = std::make_shared<kit::TextView>();
    auto field = std::make_shared<kit::TextField>();
    Delegate delegate;
    board.setInputTextView(textView);
    board.setInputTextField(field);
    board.setDelegate(&delegate);
    textView->setText("好");
    field->setText("好");
    auto faces = faceButtons(board);
    // Faces 3 and 85 append their codes after the existing text, in the view and in the field
    // alike.
    faces.at(3)->sendActions(kit::ControlEvent::TouchUpInside);
    faces.at(85)->sendActions(kit::ControlEvent::TouchUpInside);
    EXPECT_EQ(textView->text(), "好/s003/s085");
    EXPECT_EQ(field->text(), "好/s003/s085");
    // A single delete removes the whole last code "/s085", not just its final character.
    deleteKey(board)->sendActions(kit::ControlEvent::TouchUpInside);
    EXPECT_EQ(textView->text(), "好/s003");
    EXPECT_EQ(field->text(), "好/s003");
    // The delegate hears each of the two faces and the delete, three changes in order.
    EXPECT_EQ(delegate.texts, (std::vector<std::string>{"好/s003", "好/s003/s085", "好/s003"}));
}

// Shown in the keyboard's place, the board is worked by a finger through the window: a tap beside the
// current dot turns the strip one page that way, and a drag of the strip moves the dots.
TEST_F(FaceBoardTest, TheDotsAndTheStripFollowAFinger) {
    auto window = std::make_shared<kit::Window>(kit::Application::shared().mainScreenBounds());
    window->makeKeyAndVisible();
    auto board = std::make_shared<FaceBoard>();
    auto textView = std::make_shared<kit::TextView>(kit::Rect{10, 10, 200, 30});
    window->addSubview(textView);
    textView->setInputView(board);
    ASSERT_TRUE(textView->becomeFirstResponder());
    // The dots' row, halfway down the page control; the first page's dot lies at x 136.
    const double dots = kit::Keyboard::shared().frame().y + 200;
    // The finger sends touches through the window, so the board has to be on screen as the input
    // view.
    support::WindowFinger finger(*window);
    const auto page = [&] { return board->facePageControl()->currentPage(); };
    const auto offset = [&] { return board->faceView()->contentOffset().x; };

    // x 120 lies left of the first page's dot at 136, which asks for the page before page 0 and
    // leaves everything where it was.
    finger.tap({120, dots});
    advance(1);
    EXPECT_EQ(page(), 0) << "no page left of the first";
    EXPECT_EQ(offset(), 0);
    // x 190 lies right of the current dot, so the strip turns one page, to offset 320.
    finger.tap({190, dots});
    advance(1);
    EXPECT_EQ(page(), 1);
    EXPECT_EQ(offset(), 320);

    // A 200-point leftward drag on the strip, 100 points above the dots, moves it on another page
    // to offset 640, and the dots follow to page 2.
    finger.drag({250, dots - 100}, {-200, 0});
    advance(1);
    EXPECT_EQ(offset(), 640);
    EXPECT_EQ(page(), 2);
    // From page 2, a tap left of the current dot steps back one page.
    finger.tap({120, dots});
    advance(1);
    EXPECT_EQ(page(), 1);
    EXPECT_EQ(offset(), 320);
}

TEST_F(FaceBoardTest, TheKeyboardShowsTheBoardInItsPlace) {
    auto window = std::make_shared<kit::Window>(kit::Application::shared().mainScreenBounds());
    window->makeKeyAndVisible();
    auto board = std::make_shared<FaceBoard>();
    board->setBackgroundColor(kit::Color::rgb(255, 0, 0));
    auto textView = std::make_shared<kit::TextView>(kit::Rect{10, 10, 200, 30});
    window->addSubview(textView);
    textView->setInputView(board);
    ASSERT_TRUE(textView->becomeFirstResponder());
    const kit::Keyboard& keyboard = kit::Keyboard::shared();
    // Once the text view becomes first responder, the keyboard takes the board as its input view,
    // draws it as its view and gives it the keyboard's frame.
    EXPECT_EQ(keyboard.inputView(), board);
    EXPECT_EQ(keyboard.view(), board) << "drawn in the keys' place";
    EXPECT_EQ(board->frame(), keyboard.frame());
    EXPECT_EQ(keyboard.frame().height, 216);
    const auto image = kit::Renderer(1).render(*window, {keyboard.view()});
    // The pixel 2 points into the board's top-left corner must be the board's red, which shows the
    // board was drawn where the keys would be.
    EXPECT_EQ(image->pixelAt(2, static_cast<int>(board->frame().y) + 2), kit::Color::rgb(255, 0, 0));

    // Resigning clears the keyboard's input view, and the keyboard stops drawing the board.
    textView->resignFirstResponder();
    EXPECT_FALSE(keyboard.inputView());
    EXPECT_NE(keyboard.view(), board);
}

// The 38-point delete key has no room for a title beside its icon: it has none in any state, and draws the
// icon whole and nothing else (no "…" beside it). The board is painted red, far from a title's white or
// grey and from its own light grey, so that a title beside the icon would show as ink.
TEST_F(FaceBoardTest, TheDeleteKeyDrawsItsIconAlone) {
    FaceBoard board;
    const kit::Color background = kit::Color::rgb(255, 0, 0);
    board.setBackgroundColor(background);
    const auto key = deleteKey(board);
    ASSERT_TRUE(key);
    for (const auto state :
         {kit::ControlState::Normal, kit::ControlState::Highlighted, kit::ControlState::Selected})
        EXPECT_EQ(key->title(state), "") << "state " << static_cast<unsigned>(state);
    const kit::Rect frame = key->frame();
    const kit::Rect icon = key->imageRect().offsetBy(frame.x, frame.y);
    // The far corner is tested 0.01 inside, so an icon that ends exactly on the key's right or
    // bottom edge still counts as inside.
    EXPECT_TRUE(frame.contains(icon.origin()) && frame.contains({icon.maxX() - 0.01, icon.maxY() - 0.01}))
        << kit::describe(icon);
    const auto image = kit::Renderer(2).render(board);
    // At scale 2, every pixel in the key's frame that differs from the red background counts as
    // ink. The ink may reach half a point past the icon on either side.
    const kit::Rect ink = support::inkBounds(*image, frame, background);
    ASSERT_FALSE(ink.isEmpty());
    EXPECT_GE(ink.minX(), icon.minX() - 0.5);
    EXPECT_LE(ink.maxX(), icon.maxX() + 0.5) << "drawn beside the icon: " << kit::describe(ink);
}

TEST_F(FaceBoardTest, TheLanguageChoosesTheList) {
    struct Case {
        kit::Json languages;
        const char* lang;
        std::string list;
    };
    // When AppleLanguages is a list, its first entry decides whatever LANG says; with no list,
    // LANG decides, and "C" gives English. A list whose first entry is the number 7 gives the
    // Chinese list here with LANG zh_TW.
    const Case cases[] = {
        {kit::Json::array({"zh-Hans", "en"}), "en_US.UTF-8", "_expression_cn"},
        {kit::Json::array({"en", "zh-Hans"}), "zh_CN.UTF-8", "_expression_en"},
        {nullptr, "zh_CN.UTF-8", "_expression_cn"},
        {nullptr, "C", "_expression_en"},
        {kit::Json::array({7}), "zh_TW", "_expression_cn"},
    };
    // LANG is saved so that after the loop it can be put back, or unset if it was absent, leaving
    // the environment as the next test expects.
    const char* saved = std::getenv("LANG");
    const std::string before = saved ? saved : "";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.list + " " + c.lang);
        runtime.userDefaults().set("AppleLanguages", c.languages);
        setenv("LANG", c.lang, 1);
        EXPECT_EQ(FaceMap::propertyListName(), c.list);
        // Whichever list is chosen, the bundled map must load all 85 entries.
        EXPECT_EQ(FaceMap::fromBundle().entries().size(), 85u);
    }
    if (saved)
        setenv("LANG", before.c_str(), 1);
    else
        unsetenv("LANG");
}

// A bundle whose face map lacks face 2.
class FaceBoardWithShortMapTest : public ::testing::Test {
protected:
    // The temporary resources get an images folder and both list files, each of which maps only
    // face 001.
    FaceBoardWithShortMapTest() {
        std::filesystem::create_directories(resources.path() / "images");
        for (const char* list : {"_expression_cn.plist", "_expression_en.plist"})
            std::ofstream(resources.path() / list)
                << "<plist><dict><key>001</key><string>/s001</string></dict></plist>";
    }

    support::TemporaryHome home;
    support::TemporaryHome resources;
    // The runtime gets a fresh home, a manual clock and this resource folder.
    kit::Runtime runtime{{.home = home.path(), .manualClock = true, .resources = resources.path()}};
};

TEST_F(FaceBoardWithShortMapTest, AFaceWithoutACodeDoesNothing) {
    FaceBoard board;
    auto textView = std::make_shared<kit::TextView>();
    board.setInputTextView(textView);
    textView->setText("a");
    // Faces 1 and 2 are both pressed; only face 1 appends a code, because face 2 has none in the
    // map.
    for (const auto& subview : board.faceView()->subviews())
        if (auto face = std::dynamic_pointer_cast<FaceButton>(subview); face && face->buttonIndex() <= 2)
            face->sendActions(kit::ControlEvent::TouchUpInside);
    EXPECT_EQ(textView->text(), "a/s001");
}

} // namespace
