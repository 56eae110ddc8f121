/*
 * Builds small view trees by hand and checks which lines LayoutAudit::problems gives for them.
 * Each test owns a 320×568 window holding a white screen view placed 64 points down. Most cases
 * are Case tables run through expectAudit, which empties the screen, lets the case's builder fill
 * it, lays the window out and audits the whole window. It then expects either no line, or exactly
 * one line starting with the case's prefix. The label, picture and card helpers, TextRows and
 * TallPosts supply the content, and the gliding-list check drives time with advance from
 * ManualRuntimeTest.
 */
#include "app/LayoutAudit.h"

#include "common/UpdateScrollView.h"
#include "kit/Button.h"
#include "kit/Image.h"
#include "kit/ImageView.h"
#include "kit/Label.h"
#include "kit/PickerView.h"
#include "kit/ScrollView.h"
#include "kit/Switch.h"
#include "kit/TableView.h"
#include "kit/TableViewCell.h"
#include "kit/TextField.h"
#include "kit/Toolbar.h"
#include "platform/CalendarView.h"
#include "platform/DropDownMenu.h"
#include "platform/EditMenu.h"
#include "platform/MapAnnotationView.h"
#include "platform/MapView.h"
#include "platform/NoticeView.h"
#include "platform/PointAnnotation.h"
#include "platform/PopupPresenter.h"
#include "platform/ToastView.h"
#include "support/ManualRuntime.h"
#include "support/PixelProbe.h"
#include "support/RecordingTableSource.h"

#include <cstdint>
#include <functional>
#include <gmock/gmock.h>
#include <tuple>
#include <vector>

namespace {

using kit::Rect;

// Every case label uses the 15-point system font, so a Chinese glyph is about 15 points wide; the
// widths chosen in the cases below rest on that, e.g. five characters need about 75 points.
std::shared_ptr<kit::Label> label(Rect frame, const std::string& text) {
    auto view = std::make_shared<kit::Label>(frame, text);
    view->setFont(kit::Font::systemFont(15));
    return view;
}

// The image is one solid colour the size of the frame, so every point of the view is inked and any
// text under it counts as hidden.
std::shared_ptr<kit::ImageView> picture(Rect frame) {
    auto view = std::make_shared<kit::ImageView>(frame);
    view->setImage(kit::Image::filled(kit::Color::rgb(40, 120, 200), frame.size()));
    return view;
}

// Unlike picture, only part of this image is inked; the cases at 720 and 726 move it so that its
// inked or clear part lies over a name.
std::shared_ptr<kit::ImageView> halfInkedPicture(Rect frame) {
    auto view = std::make_shared<kit::ImageView>(frame);
    view->setImage(support::inkedOnTheRight(frame.size()));
    return view;
}

// A light grey, non-clipping container; a child may still draw past its edge, which the "text past
// its container's edge" cases rely on.
std::shared_ptr<kit::View> card(Rect frame) {
    auto view = std::make_shared<kit::View>(frame);
    view->setBackgroundColor(kit::Color::rgb(240, 240, 240));
    return view;
}

// One audit scenario: fault names it in failure messages, make builds it into the screen, and line
// holds the expected prefix.
struct Case {
    const char* fault;
    std::function<void(kit::View& screen)> make;
    const char* line; // the beginning of the expected line, "" for none
};

// A list whose rows show the given texts, one line each.
class TextRows : public kit::TableViewDataSource {
public:
    // Rows come straight from the vector in order; numberOfRows ignores the section, so every
    // section reports the full count.
    explicit TextRows(std::vector<std::string> texts) : m_texts(std::move(texts)) {}
    int numberOfRows(kit::TableView&, int) override { return static_cast<int>(m_texts.size()); }
    kit::TableViewCellPtr cellForRow(kit::TableView&, const kit::IndexPath& indexPath) override {
        auto cell = std::make_shared<kit::TableViewCell>();
        // at() throws rather than reading past the end if the table asks for a row the vector
        // lacks.
        cell->textLabel().setText(m_texts.at(static_cast<std::size_t>(indexPath.row)));
        cell->textLabel().setFont(kit::Font::systemFont(15));
        return cell;
    }

private:
    std::vector<std::string> m_texts;
};

// Builds posts 200 high one below the other in a grid whose unit is 120.
class TallPosts : public scrollviewDelegate {
public:
    // Ignores the item and its size and stacks a 200-high post below the last one, so the true
    // height grows by 200 per item while the grid estimates 120 per unit.
    void InstanceDelegate(UpdateScrollView& grid, const kit::Json&, const std::string&, kit::Size, int, int,
                          int) override {
        grid.addSubview(std::make_shared<kit::View>(Rect{0, bottom, 320, 200}));
        bottom += 200;
    }
    // A no-op; the grid test never reloads a post.
    void AgainDownload(int) override {}

    // The y of the next post, which is also the total height of the posts built so far; the grid
    // test compares it with the grid's estimated content height.
    double bottom = 0;
};

class LayoutAuditTest : public support::ManualRuntimeTest {
protected:
    // Plays the device window; screen fills it below a 64-point bar area, so its bottom (64+504)
    // meets the window's bottom at 568.
    std::shared_ptr<kit::View> window = std::make_shared<kit::View>(Rect{0, 0, 320, 568});
    std::shared_ptr<kit::View> screen = std::make_shared<kit::View>(Rect{0, 64, 320, 504});

    LayoutAuditTest() {
        // The screen is an opaque white page, like a real screen, and is added to the window once
        // here; each case only changes its subviews or frame.
        screen->setBackgroundColor(kit::Color::white());
        window->addSubview(screen);
    }

    // Resigns the focused field first, so the keyboard a typing case raised is gone before the
    // next case is built and audited.
    void clearScreen() {
        if (auto* input = window->findFirstResponder())
            input->resignFirstResponder();
        // Iterates over a copy because removeFromSuperview changes the screen's own subview list.
        for (const auto& old : std::vector<kit::ViewPtr>(screen->subviews()))
            old->removeFromSuperview();
    }

    // The case's screen gives its one line, or none.
    void expectAudit(const Case& c) {
        // The screen is cleared before building as well as after, so cases in one table cannot
        // leak views into each other.
        clearScreen();
        c.make(*screen);
        // Lays out before auditing so frames set by layout, such as table rows, are in place when
        // the audit reads them.
        window->layoutIfNeeded();
        const auto problems = LayoutAudit::problems({window});
        // An empty prefix means the screen must audit clean.
        if (std::string(c.line).empty()) {
            EXPECT_THAT(problems, ::testing::IsEmpty()) << c.fault;
            return;
        }
        // Exactly one line is required; on failure the problems and the window's outline are
        // printed to show what the audit saw.
        ASSERT_EQ(problems.size(), 1u)
            << c.fault << ": " << ::testing::PrintToString(problems) << window->outline();
        EXPECT_THAT(problems.front(), ::testing::StartsWith(c.line)) << c.fault;
    }

    // A field on the screen being typed in, the keyboard up.
    std::shared_ptr<kit::TextField> typeInto(Rect frame, const std::string& text) {
        // Adds the field to the screen, focuses it and types into it, so the typing cases audit
        // with the keyboard up and the caret placed after the text.
        auto field = std::make_shared<kit::TextField>(frame);
        field->setFont(kit::Font::systemFont(15));
        screen->addSubview(field);
        EXPECT_TRUE(field->becomeFirstResponder());
        EXPECT_TRUE(field->type(text));
        return field;
    }
};

// Each fault the audit names, made on a plain screen under the bar; what sits right stays silent.
TEST_F(LayoutAuditTest, EachFaultGivesOneLineAndAScreenDrawnRightGivesNone) {
    const Case cases[] = {
        {"fitting texts side by side",
         [](kit::View& s) {
             // 150 points hold the five 15-point characters (about 75) and 140 hold "07:30", and
             // the labels do not touch, so the case must audit clean.
             s.addSubview(label({10, 10, 150, 30}, "周一到周五"));
             s.addSubview(label({170, 10, 140, 30}, "07:30"));
         },
         ""},
        {"a text cut to one character",
         [](kit::View& s) {
             // A 24-point label fits one of the four 15-point characters, so nearly all of the
             // text is lost.
             s.addSubview(label({10, 10, 24, 30}, "小声音量"));
         },
         "text cut off: Label"},
        {"a long text truncated by design",
         [](kit::View& s) {
             // About eight of the sixteen characters fit in 120 points; that is taken as
             // deliberate truncation, unlike the case above where one character shows.
             s.addSubview(label({10, 10, 120, 30}, "一个非常非常非常非常长的宝贝名字"));
         },
         ""},
        {"a text wrapped below its label",
         [](kit::View& s) {
             // At roughly four characters per 60-point line, the fifteen characters wrap to four
             // lines, about 72 points of text in a 20-point label.
             auto text = label({10, 10, 60, 20}, "一行放不下的很多文字要换好几行");
             text->setNumberOfLines(0);
             s.addSubview(text);
         },
         "text cut off: Label"},
        {"a label over another",
         [](kit::View& s) {
             s.addSubview(label({10, 10, 200, 30}, "闹钟标签文字"));
             // The second label starts at x 40, inside the first label's text, which runs from 10
             // to about 100.
             s.addSubview(label({40, 10, 200, 30}, "07:30"));
         },
         "texts drawn over each other"},
        {"a white card over a text",
         [](kit::View& s) {
             s.addSubview(label({10, 10, 200, 30}, "闹钟标签文字"));
             // The opaque white card is added last and covers the first label, so only the card's
             // own label is visible and nothing overlaps on screen.
             auto card = std::make_shared<kit::View>(Rect{0, 0, 320, 100});
             card->setBackgroundColor(kit::Color::white());
             card->addSubview(label({40, 10, 200, 30}, "07:30"));
             s.addSubview(card);
         },
         ""},
        {"a button below the screen",
         [](kit::View& s) {
             // 480+44 = 524 is past the screen's 504-point height.
             s.addSubview(std::make_shared<kit::Button>(Rect{10, 480, 100, 44}));
         },
         "control off the screen"},
        {"a button under a table",
         [](kit::View& s) {
             s.addSubview(std::make_shared<kit::Button>(Rect{10, 300, 100, 44}));
             // The list is added after the button and spans y 200–500, so it lies on top of the
             // button at 300–344.
             s.addSubview(std::make_shared<kit::ScrollView>(Rect{0, 200, 320, 300}));
         },
         "control covered"},
        {"a list reaching below the screen",
         [](kit::View& s) {
             // 258+310 = 568 in screen coordinates, which is 632 in the window, 64 points past its
             // bottom.
             s.addSubview(std::make_shared<kit::ScrollView>(Rect{0, 258, 320, 310}));
         },
         "list reaches below the screen"},
        {"a wheel 64 points low",
         [](kit::View& s) {
             // 352+216 ends at 568 in the screen but at 632 in the window, 64 points low, as the
             // case name says.
             s.addSubview(std::make_shared<kit::PickerView>(Rect{0, 352, 320, 216}));
         },
         "picker or toolbar off the screen"},
        {"a toolbar at the bottom",
         [](kit::View& s) {
             // 460+44 = 504 ends exactly at the screen's bottom, so the bar fits.
             s.addSubview(std::make_shared<kit::Toolbar>(Rect{0, 460, 320, 44}));
         },
         ""},
        {"a notice outside its pop-up",
         [](kit::View& s) {
             auto card = std::make_shared<kit::View>(Rect{30, 100, 260, 150});
             s.addSubview(card);
             // The notice is centred at (160,284), which lies outside the 260×150 card it is shown
             // in.
             std::make_shared<platform::NoticeView>(nullptr, "愿望不能为空")
                 ->showIn(*card, {160, 284}, kit::Seconds(2.9));
         },
         "notice outside its host"},
        {"content outside a clipping card",
         [](kit::View& s) {
             auto card = std::make_shared<kit::View>(Rect{30, 100, 260, 150});
             card->setClipsToBounds(true);
             // The child spans y 120–180 in a card only 150 high, so 30 points of it are clipped.
             card->addSubview(std::make_shared<kit::View>(Rect{0, 120, 260, 60}));
             s.addSubview(card);
         },
         "outside its clipping ancestor"},
        {"a label running past a clipping card with its short text inside",
         [](kit::View& s) {
             auto card = std::make_shared<kit::View>(Rect{30, 100, 260, 150});
             card->setClipsToBounds(true);
             // The label's frame runs to x 310, past the clipping card's 260 points, but its five
             // characters end near x 85, so no visible text is clipped.
             card->addSubview(label({10, 10, 300, 30}, "周一到周五"));
             s.addSubview(card);
         },
         ""},
        {"a wrapped text wider than the screen",
         [](kit::View& s) {
             // A 320-wide label starting at x 10 ends at 330, past the 320-point screen; the next
             // case's 300 width ends at 310.
             auto text = label({10, 10, 320, 60},
                               "宝宝今天在公园里玩得很开心，和小朋友们一起放风筝，一直玩到傍晚才回家");
             text->setNumberOfLines(0);
             s.addSubview(text);
         },
         "text past the screen's edge"},
        {"the same text within the screen",
         [](kit::View& s) {
             auto text = label({10, 10, 300, 60},
                               "宝宝今天在公园里玩得很开心，和小朋友们一起放风筝，一直玩到傍晚才回家");
             text->setNumberOfLines(0);
             s.addSubview(text);
         },
         ""},
        {"a text past the edge of its card",
         [](kit::View& s) {
             auto box = card({30, 100, 200, 60});
             // Eight characters (about 120 points) from x 100 reach 220 in a 200-wide card;
             // starting at 40, as in the next case, they end at 160.
             box->addSubview(label({100, 10, 150, 30}, "一二三四五六七八"));
             s.addSubview(box);
         },
         "text past its container's edge"},
        {"the same text inside its card",
         [](kit::View& s) {
             auto box = card({30, 100, 200, 60});
             box->addSubview(label({40, 10, 150, 30}, "一二三四五六七八"));
             s.addSubview(box);
         },
         ""},
        {"a post's text wider than its list",
         [](kit::View& s) {
             auto list = std::make_shared<kit::ScrollView>(Rect{0, 0, 320, 400});
             list->setContentSize({320, 600});
             // The list is 320 wide, so the label's frame from 10 to 330 overruns it just as it
             // would overrun the screen.
             auto text = label({10, 58, 320, 46},
                               "宝宝今天在公园里玩得很开心，和小朋友们一起放风筝，一直玩到傍晚才回家");
             text->setNumberOfLines(0);
             list->addSubview(text);
             s.addSubview(list);
         },
         "text past its container's edge"},
        {"the same text within the list",
         [](kit::View& s) {
             auto list = std::make_shared<kit::ScrollView>(Rect{0, 0, 320, 400});
             list->setContentSize({320, 600});
             auto text = label({10, 58, 300, 46},
                               "宝宝今天在公园里玩得很开心，和小朋友们一起放风筝，一直玩到傍晚才回家");
             text->setNumberOfLines(0);
             list->addSubview(text);
             s.addSubview(list);
         },
         ""},
        {"a picture over a title",
         [](kit::View& s) {
             // The twelve-character title runs to about x 190, so the opaque picture at 150–186
             // covers its end.
             s.addSubview(label({10, 10, 200, 30}, "长长的宝贝名字一二三四▼"));
             s.addSubview(picture({150, 10, 36, 30}));
         },
         "text under an image"},
        {"a clear picture on a button over a title",
         [](kit::View& s) {
             s.addSubview(label({44, 10, 232, 30}, "扫描盒内卡片上的手表二维码"));
             auto back = std::make_shared<kit::Button>(Rect{20, 10, 60, 24});
             // The button's image is fully clear, so although its frame overlaps the title,
             // nothing drawn hides it.
             back->setImage(kit::Image::filled(kit::Color::clear(), {60, 24}));
             s.addSubview(back);
         },
         ""},
        {"a picture inked beside a name, clear over it",
         [](kit::View& s) {
             s.addSubview(label({10, 10, 200, 30}, "宝贝名字"));
             // The four characters end near x 70, under the picture's clear part; its inked part
             // lies beyond the text.
             s.addSubview(halfInkedPicture({50, 10, 100, 30}));
         },
         ""},
        {"the same picture moved to ink over the name",
         [](kit::View& s) {
             s.addSubview(label({10, 10, 200, 30}, "宝贝名字"));
             // Shifted 50 points left, the inked part now falls on the end of the name.
             s.addSubview(halfInkedPicture({0, 10, 100, 30}));
         },
         "text under an image"},
        {"a button's picture inked over the end of a name",
         [](kit::View& s) {
             s.addSubview(label({10, 10, 200, 30}, "宝贝名字"));
             auto edit = std::make_shared<kit::Button>(Rect{0, 10, 100, 30});
             // Same as above, but the ink is a button's image; an image inside a control still
             // counts as an image over the text.
             edit->setImage(support::inkedOnTheRight({100, 30}));
             s.addSubview(edit);
         },
         "text under an image"},
        {"a switch over a text",
         [](kit::View& s) {
             s.addSubview(label({10, 10, 200, 30}, "长长的宝贝名字一二三四"));
             // The switch at 120–171 sits on text that runs from 10 to about 175.
             s.addSubview(std::make_shared<kit::Switch>(Rect{120, 10, 51, 31}));
         },
         "text under a control"},
        {"a coloured button over the end of a number",
         [](kit::View& s) {
             s.addSubview(label({97, 10, 160, 20}, "13800000000-0755-88886666"));
             // The 160-wide label reaches x 257, seven points into the button at 250; the next
             // case's 148 width stops at 245.
             auto edit = std::make_shared<kit::Button>(Rect{250, 5, 56, 30});
             edit->setTitle("编辑");
             edit->setBackgroundColor(kit::Color::rgb(11, 200, 240));
             s.addSubview(edit);
         },
         "text under a control"},
        {"the number stopping before the button",
         [](kit::View& s) {
             s.addSubview(label({97, 10, 148, 20}, "13800000000-0755-88886666"));
             auto edit = std::make_shared<kit::Button>(Rect{250, 5, 56, 30});
             edit->setTitle("编辑");
             edit->setBackgroundColor(kit::Color::rgb(11, 200, 240));
             s.addSubview(edit);
         },
         ""},
        {"a picture and a switch beside the text",
         [](kit::View& s) {
             s.addSubview(label({10, 10, 200, 30}, "长长的宝贝名字一二三四"));
             // The text ends near x 175, so the picture at 270 and the switch at 260 (lower down)
             // touch nothing.
             s.addSubview(picture({270, 10, 36, 30}));
             s.addSubview(std::make_shared<kit::Switch>(Rect{260, 50, 51, 31}));
         },
         ""},
        {"a character no font has",
         [](kit::View& s) {
             s.addSubview(label({10, 10, 200, 30}, "闹钟\U000F0001"));
         },
         "characters no font draws"},
        {"content below what its scroll view scrolls to",
         [](kit::View& s) {
             auto scroller = std::make_shared<kit::ScrollView>(Rect{0, 0, 320, 400});
             scroller->setContentSize({320, 600});
             // The child at y 650–694 lies wholly past the 600-point content, so scrolling can
             // never bring it into view; the next case's 700 covers it.
             scroller->addSubview(std::make_shared<kit::View>(Rect{0, 650, 320, 44}));
             s.addSubview(scroller);
         },
         "below its scroll view's content"},
        {"the same content within what it scrolls to",
         [](kit::View& s) {
             auto scroller = std::make_shared<kit::ScrollView>(Rect{0, 0, 320, 400});
             scroller->setContentSize({320, 700});
             scroller->addSubview(std::make_shared<kit::View>(Rect{0, 650, 320, 44}));
             s.addSubview(scroller);
         },
         ""},
        {"a button sticking out of a plain view",
         [](kit::View& s) {
             auto holder = std::make_shared<kit::View>(Rect{0, 0, 100, 100});
             // The unclipped holder is 100 wide, but the button reaches x 180, so most of it lies
             // outside the holder's bounds.
             holder->addSubview(std::make_shared<kit::Button>(Rect{80, 10, 100, 44}));
             s.addSubview(holder);
         },
         "control out of a finger's reach"},
        {"the same button inside it",
         [](kit::View& s) {
             auto holder = std::make_shared<kit::View>(Rect{0, 0, 100, 100});
             holder->addSubview(std::make_shared<kit::Button>(Rect{10, 10, 80, 44}));
             s.addSubview(holder);
         },
         ""},
    };
    // Every case is run in one test, so a failure names its case through its fault text.
    for (const Case& c : cases)
        expectAudit(c);
}

// The second line of a name and the first of the address under it, their boxes 6 points into each other:
// their glyphs touch, although their lines' em squares would not.
TEST_F(LayoutAuditTest, GlyphsThatTouchAreTextsDrawnOverEachOther) {
    // Courier at 16 points in a 38-high, 140-wide box wraps to a second line near its bottom. The
    // address box starts at y 40, six points above the name box's end at 46.
    auto name = label({70, 8, 140, 38}, "外婆家旁边的社区幼儿园");
    name->setFont(kit::Font::named("CourierNewPSMT", 16));
    name->setNumberOfLines(0);
    auto address = label({70, 40, 230, 35}, "上海市黄浦区人民大道二百号人民广场地铁站一号口");
    address->setFont(kit::Font::named("Arial", 14));
    address->setNumberOfLines(0);
    screen->addSubview(name);
    screen->addSubview(address);
    // The overlap must be reported against the name label's frame.
    EXPECT_THAT(LayoutAudit::problems({window}), ::testing::Contains(::testing::StartsWith(
                                                     "texts drawn over each other: Label (70,8,140,38)")));
}

// Rows of one list that differ only where their texts are cut off read the same.
TEST_F(LayoutAuditTest, RowsThatReadTheSameAfterTheirCutAreOneLine) {
    // The names share their first fourteen characters and differ only in the last two, which a
    // 200-wide row cuts off; mended puts the differing relationship first.
    const std::vector<std::string> members = {"欧阳小明明宝贝儿子天天开心的妈妈",
                                              "欧阳小明明宝贝儿子天天开心的爷爷",
                                              "欧阳小明明宝贝儿子天天开心的外婆"};
    const std::vector<std::string> mended = {"妈妈 欧阳小明明宝贝儿子天天开心",
                                             "爷爷 欧阳小明明宝贝儿子天天开心",
                                             "外婆 欧阳小明明宝贝儿子天天开心"};
    // Each pass uses the list's expected prefix: the shared-prefix list must give "rows read the
    // same", the mended one nothing.
    for (const auto& [texts, line] : {std::pair{members, "rows read the same"}, std::pair{mended, ""}}) {
        TextRows rows(texts);
        auto table = std::make_shared<kit::TableView>(Rect{0, 0, 200, 300});
        // The table keeps a raw pointer to rows, which dies at the end of the iteration; the
        // trailing clearScreen removes the table first.
        table->setDataSource(&rows);
        expectAudit({"a family list", [&](kit::View& s) { s.addSubview(table); }, line});
        clearScreen();
    }
}

// While a field is typed in, what the parent must see stays above the keys, and the caret in sight.
TEST_F(LayoutAuditTest, WhatTypingHidesIsOneLineEach) {
    const Case cases[] = {
        {"a field at the top",
         [&](kit::View&) {
             // A field near the top stays clear of the keyboard.
             typeInto({10, 10, 300, 40}, "小明");
         },
         ""},
        {"a field under the keys",
         [&](kit::View&) {
             // The field sits at window y 464–504, in the lower part of the window where the
             // keyboard rises.
             typeInto({10, 400, 300, 40}, "小明");
         },
         "under the keyboard: TextField"},
        {"a wheel opened while typing",
         [&](kit::View& s) {
             typeInto({10, 10, 300, 40}, "小明");
             // The wheel fills the screen's bottom (288+216 = 504), where the keyboard is shown.
             s.addSubview(std::make_shared<kit::PickerView>(Rect{0, 288, 320, 216}));
         },
         "under the keyboard: PickerView"},
        {"a toolbar left at the bottom",
         [&](kit::View& s) {
             typeInto({10, 10, 300, 40}, "小明");
             // Left at the screen's bottom, the toolbar ends up behind the raised keyboard.
             s.addSubview(std::make_shared<kit::Toolbar>(Rect{0, 460, 320, 44}));
         },
         "under the keyboard: Toolbar"},
        {"a long text typed into a short field (it scrolls to its caret)",
         [&](kit::View&) {
             // The text is wider than the 100-point field, but the field scrolls to keep its caret
             // visible, so nothing is reported.
             typeInto({10, 10, 100, 40}, "该去上学了该去上学了该去上学了");
         },
         ""},
        {"a field lower than its font's line",
         [&](kit::View&) {
             // Eight points cannot hold a 15-point line, so the caret cannot be seen.
             typeInto({10, 10, 100, 8}, "小明");
         },
         "caret out of sight: TextField"},
    };
    for (const Case& c : cases)
        expectAudit(c);
}

// What lies under a cover shown on purpose is not a fault; a callout cut by the map while its pin shows is.
TEST_F(LayoutAuditTest, WhatCoversOnPurposeIsNotAProblem) {
    // Titled buttons, so each counts as a visible control the audit can find covered.
    const auto button = [](Rect frame) {
        auto view = std::make_shared<kit::Button>(frame);
        view->setTitle("保存");
        return view;
    };
    const platform::LocationCoordinate centre{39.9, 116.4};
    // The map is laid out before the pin's annotation view is asked for; only a selected pin opens
    // a callout, which is what the callout cases check.
    const auto map = [&](kit::View& s, platform::LocationCoordinate at, bool selected, double width = 320) {
        auto view = std::make_shared<platform::MapView>(Rect{0, 0, width, 200});
        view->setCenterCoordinate(centre);
        auto pin = std::make_shared<platform::PointAnnotation>(at);
        pin->setTitle("宝贝在一个名字很长很长很长的地方附近");
        view->addAnnotation(pin);
        s.addSubview(view);
        view->layoutIfNeeded();
        if (selected) {
            view->viewForAnnotation(*pin)->setCanShowCallout(true);
            view->selectAnnotation(pin, false);
        }
    };
    // A post: a button under it all that opens it, and a picture that takes its own taps; or a view as
    // large as the button over it.
    const auto card = [](bool coveredWhole) {
        // The button spans the whole post, and the picture takes its own taps. When the picture is
        // not as large as the post, it covers only part of the button.
        auto post = std::make_shared<kit::View>(Rect{0, 0, 320, 227});
        post->addSubview(std::make_shared<kit::Button>(post->bounds()));
        auto picture =
            std::make_shared<kit::ImageView>(coveredWhole ? post->bounds() : Rect{110, 84, 100, 100});
        picture->setUserInteractionEnabled(true);
        post->addSubview(picture);
        return post;
    };
    const Case cases[] = {
        {"the edit menu's tap catcher",
         [&](kit::View& s) {
             s.addSubview(button({10, 300, 100, 44}));
             // The menu shows at the top while the button lies at y 300; anything the menu adds to
             // catch taps must not count as covering it.
             std::make_shared<platform::EditMenu>(std::vector<platform::EditMenu::Item>{{"复制", {}}})
                 ->showIn(s, {10, 10, 100, 30});
         },
         ""},
        {"an open drop-down menu",
         [&](kit::View& s) {
             s.addSubview(button({10, 10, 100, 44}));
             auto menu = std::make_shared<platform::DropDownMenu>(std::vector<platform::DropDownMenu::Item>{
                 {"扫一扫", "", nullptr, {}}, {"添加手表", "", nullptr, {}}});
             menu->setBackgroundColor(kit::Color::white());
             // The white menu is opened over a button near the top on purpose.
             menu->openIn(s, 0);
         },
         ""},
        {"a month calendar dropped down over the map's buttons",
         [&](kit::View& s) {
             s.addSubview(button({260, 150, 41, 50}));
             s.addSubview(std::make_shared<platform::CalendarView>());
         },
         ""},
        {"a picture viewer's black backdrop",
         [&](kit::View& s) {
             s.addSubview(button({10, 10, 100, 44}));
             // The panel starts at y -64 so it fills the window from its top; its black backdrop
             // and full-size scroll view lie over the button.
             auto panel = std::make_shared<kit::View>(Rect{0, -64, 320, 568});
             auto backdrop = std::make_shared<kit::View>(panel->bounds());
             backdrop->setBackgroundColor(kit::Color::black());
             panel->addSubview(backdrop);
             panel->addSubview(std::make_shared<kit::ScrollView>(panel->bounds()));
             s.addSubview(panel);
         },
         ""},
        {"a wheel opened over the screen's buttons",
         [&](kit::View& s) {
             s.addSubview(button({10, 400, 100, 44}));
             s.addSubview(button({10, 250, 100, 30}));
             // Toolbar (244–288) and wheel (288–504) together cover both buttons, as an opened
             // picker does.
             s.addSubview(std::make_shared<kit::Toolbar>(Rect{0, 244, 320, 44}));
             s.addSubview(std::make_shared<kit::PickerView>(Rect{0, 288, 320, 216}));
         },
         ""},
        {"a post's pictures on the button that opens the post",
         [&](kit::View& s) { s.addSubview(card(false)); }, ""},
        {"a view as large as the card's button laid over it", [&](kit::View& s) { s.addSubview(card(true)); },
         "control covered"},
        {"a pin across the map's edge",
         [&](kit::View& s) {
             // Each map case centres the map on centre; only the pin's longitude changes, moving
             // it across the map's edge here, past it in the next case, and near it when selected.
             map(s, {39.9, 116.4535}, false);
         },
         ""},
        {"a pin outside the map",
         [&](kit::View& s) {
             map(s, {39.9, 116.6}, false);
         },
         ""},
        {"a callout near the map's edge (the map moves it into sight)",
         [&](kit::View& s) {
             map(s, {39.9, 116.45}, true);
         },
         ""},
        {"a callout wider than its map", [&](kit::View& s) { map(s, centre, true, 120); },
         "outside its clipping ancestor"},
    };
    for (const Case& c : cases)
        expectAudit(c);
}

// What a person takes for no fault: a second image button over the arrow (the eye sees both), a faint
// mask that dims the screen under a pop-up, a toast for its few seconds, a row swiped open whose texts
// slide aside for its delete button; an opaque button over a button still hides it.
TEST_F(LayoutAuditTest, WhatTheEyeStillSeesOrSeesPassIsNoFault) {
    support::RecordingTableSource rows{{2}};
    // Editing enabled, so the swipe-to-delete case below can open a row.
    rows.editable = true;
    const auto imageButton = [](Rect frame, const char* image) {
        auto view = std::make_shared<kit::Button>(frame);
        view->setImage(kit::Image::named(image));
        return view;
    };
    const Case cases[] = {
        {"a second back button over the arrow",
         [&](kit::View& s) {
             s.addSubview(imageButton({0, 20, 44, 44}, "arrow_left"));
             // The bar_back button sits on top of the arrow_left button; both images stay visible,
             // so nothing counts as covered.
             s.addSubview(imageButton({20, 28, 60, 24}, "bar_back"));
         },
         ""},
        {"a faint mask over the screen",
         [&](kit::View& s) {
             s.addSubview(imageButton({10, 300, 100, 44}, "arrow_left"));
             // Alpha 0.2 keeps the black mask faint, so the button under it still shows.
             auto mask = std::make_shared<kit::Control>(s.bounds());
             mask->setBackgroundColor(kit::Color::black());
             mask->setAlpha(0.2);
             s.addSubview(mask);
         },
         ""},
        {"a toast over a button",
         [&](kit::View& s) {
             // The button sits near the screen's bottom edge, where the bottom toast is shown.
             s.addSubview(imageButton({140, 465, 40, 20}, "arrow_left"));
             std::make_shared<platform::ToastView>("设置成功", kit::Seconds(3),
                                                   platform::ToastPosition::Bottom)
                 ->presentIn(s, [] {});
         },
         ""},
        {"a row swiped open",
         [&](kit::View& s) {
             auto table = std::make_shared<kit::TableView>(Rect{0, 0, 320, 200});
             table->setDataSource(&rows);
             table->setDelegate(&rows);
             s.addSubview(table);
             table->layoutIfNeeded();
             // The opaque cell is swiped open so its texts slide aside for the delete button; this
             // must not read as texts drawn over each other.
             table->cellForRow({0, 0})->setBackgroundColor(kit::Color::white());
             table->swipeToDelete({0, 0});
         },
         ""},
        {"an opaque button over a button",
         [&](kit::View& s) {
             s.addSubview(imageButton({10, 300, 100, 44}, "arrow_left"));
             // The opaque button spans y 280–380 and covers the other button at 300–344
             // completely.
             auto opaque = std::make_shared<kit::Button>(Rect{0, 280, 320, 100});
             opaque->setBackgroundColor(kit::Color::white());
             s.addSubview(opaque);
         },
         "control covered"},
    };
    for (const Case& c : cases)
        expectAudit(c);
}

// A list carries its rows past the screen's edge (the screen lifted over the keyboard takes them up under
// the bar) and a list still gliding may not have grown to its content yet: neither is a fault; a control
// off the screen outside any list, or in a list off the screen, and content below a list at rest are.
TEST_F(LayoutAuditTest, WhatAListCarriesOutOfSightOrHasNotGrownToYetIsNoFault) {
    // Ten 50-high buttons every 60 points from y 10; the last ends at 600, inside the 610-point
    // content set by list.
    const auto rowButtons = [](kit::View& list) {
        for (int i = 0; i < 10; ++i) {
            auto bubble = std::make_shared<kit::Button>(Rect{60, 10 + 60.0 * i, 200, 50});
            bubble->setBackgroundColor(kit::Color::rgb(200, 230, 250));
            list.addSubview(bubble);
        }
    };
    const auto list = [&](Rect frame) {
        auto view = std::make_shared<kit::ScrollView>(frame);
        view->setContentSize({320, 610});
        rowButtons(*view);
        return view;
    };
    auto bar = std::make_shared<kit::View>(Rect{0, 20, 320, 44});
    bar->setBackgroundColor(kit::Color::rgb(11, 200, 240));
    const Case cases[] = {
        {"a screen lifted by the keyboard, its list's first rows above the screen",
         [&](kit::View& s) {
             // The screen moves up 216 points to window y -152, as when the keyboard lifts it, so
             // the list's first rows sit above the window.
             s.setFrame({0, 64 - 216, 320, 504});
             s.addSubview(list({0, 0, 320, 460}));
         },
         ""},
        {"the lifted list's rows under the bar, scrolled up to its end",
         [&](kit::View& s) {
             s.setFrame({0, 64 - 216, 320, 504});
             auto lifted = list({0, 0, 320, 460});
             // An offset of 150 plus the 460-point height reaches 610, the content's end, so the
             // list cannot scroll further.
             lifted->setContentOffset({0, 150});
             s.addSubview(lifted);
             window->addSubview(bar);
         },
         ""},
        {"a row under the bar that its list cannot scroll out",
         [&](kit::View& s) {
             s.setFrame({0, 64 - 216, 320, 504});
             s.addSubview(list({0, 0, 320, 460}));
             // Unscrolled, the list leaves a row under the bar, and the test expects this to be
             // reported as a covered control.
             window->addSubview(bar);
         },
         "control covered"},
        {"a list wholly above the screen",
         [&](kit::View& s) {
             s.setFrame({0, 64 - 216, 320, 504});
             // At window y -152 to -92, the whole 60-high list lies above the window.
             s.addSubview(list({0, 0, 320, 60}));
         },
         "control off the screen"},
        {"a button above the screen in no list",
         [&](kit::View& s) {
             s.setFrame({0, 64 - 216, 320, 504});
             // At window y -2, the button pokes above the top, and no list can scroll it back.
             auto button = std::make_shared<kit::Button>(Rect{60, 150, 200, 50});
             button->setBackgroundColor(kit::Color::rgb(200, 230, 250));
             s.addSubview(button);
         },
         "control off the screen"},
    };
    for (const Case& c : cases) {
        expectAudit(c);
        // Restores what the cases change that clearScreen does not: the screen's frame and the bar
        // added to the window.
        screen->setFrame({0, 64, 320, 504});
        bar->removeFromSuperview();
    }

    // Content below a list that glides: its length may still grow when it stops.
    clearScreen();
    auto gliding = std::make_shared<kit::ScrollView>(Rect{0, 0, 320, 400});
    gliding->setContentSize({320, 500});
    // Content ends at 500, but the child spans 450–570.
    gliding->addSubview(std::make_shared<kit::View>(Rect{0, 450, 320, 120}));
    screen->addSubview(gliding);
    // A fast drag leaves the list decelerating. While it glides, its length may still change, so
    // the child below the content is not reported yet.
    gliding->drag({0, 60}, {0, 800});
    ASSERT_TRUE(gliding->isDecelerating());
    EXPECT_THAT(LayoutAudit::problems({window}), ::testing::IsEmpty());
    // One second of virtual time lets the glide end; the list is at rest, so the child below its
    // content must now be reported.
    advance(1);
    ASSERT_FALSE(gliding->isDecelerating());
    EXPECT_THAT(LayoutAudit::problems({window}),
                ::testing::ElementsAre(::testing::StartsWith("below its scroll view's content")));

    // A grid of posts taller than its unit keeps the length it estimated until it is given the true one.
    clearScreen();
    const auto posts = std::make_shared<TallPosts>();
    auto grid = std::make_shared<UpdateScrollView>(Rect{0, 0, 320, 400});
    grid->setDele_(posts);
    screen->addSubview(grid);
    kit::Json items = kit::Json::array();
    for (int i = 0; i < 8; ++i)
        items.push_back(i);
    // Eight items, each estimated as a 320×120 unit; TallPosts actually builds them 200 high, so
    // bottom ends above the estimate.
    grid->SetParam(nullptr, items, "info", {320, 120}, 5, 1, true, 100, false);
    ASSERT_GT(posts->bottom, grid->contentSize().height);
    // The estimated length is kept as it is, so posts past it are not reported.
    EXPECT_THAT(LayoutAudit::problems({window}), ::testing::IsEmpty());
    // Once a true length is set that stops 100 points short of the posts, the last 100 points lie
    // below the content and must be reported.
    grid->setContentSize({320, posts->bottom - 100});
    EXPECT_THAT(LayoutAudit::problems({window}),
                ::testing::ElementsAre(::testing::StartsWith("below its scroll view's content")));
}

// A pop-up's dimmed overlay covers the screen's controls on purpose.
TEST_F(LayoutAuditTest, WhatAPopUpCoversIsNotAProblem) {
    screen->addSubview(std::make_shared<kit::Button>(Rect{10, 300, 100, 44}));
    auto card = std::make_shared<kit::View>(Rect{0, 0, 260, 150});
    card->setBackgroundColor(kit::Color::white());
    // The popup's dimmed overlay lies over the button at y 300; the audit must treat it as a
    // deliberate cover.
    platform::PopupPresenter::shared().present(screen, card, 4);
    EXPECT_THAT(LayoutAudit::problems({window}), ::testing::IsEmpty());
}

} // namespace
