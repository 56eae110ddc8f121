/*
 * Shows FindVC after registering the growth screens, so that selecting a row can push the screen
 * the registry builds. row() reads a cell's label and the icon image at its fixed 31-point frame.
 * The tests check the four rows' icons and titles, including after a reload reuses cells, and that
 * each row pushes its own screen and clears the selection. They also check that the menu asks the
 * server nothing and leaves room for both bars.
 */
#include "growth/FindVC.h"

#include "common/ScreenRegistry.h"
#include "growth/AlbumVC.h"
#include "growth/DictionaryVC.h"
#include "growth/GrowthInteraVC.h"
#include "growth/GrowthScreens.h"
#include "growth/RedListVC.h"
#include "kit/ImageView.h"
#include "kit/Label.h"
#include "support/ScreenServerTest.h"

#include <gtest/gtest.h>
#include <string>
#include <typeinfo>

namespace {

class FindVCTest : public support::ScreenServerTest {
protected:
    FindVCTest() {
        growth::registerGrowthScreens(ScreenRegistry::shared());
        menu = show(std::make_shared<FindVC>());
    }

    // The icon's and the text's names in the row's cell.
    std::pair<std::string, std::string> row(int index) {
        const auto cell = menu->menu()->cellForRow({0, index});
        std::pair<std::string, std::string> shown;
        for (const auto& subview : cell->contentView().subviews()) {
            if (auto label = std::dynamic_pointer_cast<kit::Label>(subview))
                shown.second = label->text();
            if (auto image = std::dynamic_pointer_cast<kit::ImageView>(subview);
                image && image->frame() == kit::Rect{21, 9, 31, 31} && image->image())
                shown.first = image->image()->name();
        }
        return shown;
    }

    std::shared_ptr<FindVC> menu;
};

TEST_F(FindVCTest, ListsFourRowsThatOpenTheirScreens) {
    menu->view()->layoutIfNeeded();
    const std::pair<std::string, std::string> rows[] = {{"icon_flower", "红花榜"},
                                                        {"icon_xc", "成长相册"},
                                                        {"icon_hd", "成长互动"},
                                                        {"icon_bd", "朗禾伴宝典"}};
    for (int pass = 0; pass < 2; ++pass) {
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(row(i), rows[i]) << "row " << i << ", pass " << pass;
        // Reused cells show their new rows too.
        menu->menu()->reloadData();
        menu->view()->layoutIfNeeded();
    }

    const std::type_info* screens[] = {&typeid(RedListVC), &typeid(AlbumVC), &typeid(GrowthInteraVC),
                                       &typeid(DictionaryVC)};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        menu->menu()->selectRow({0, i});
        runPending();
        const auto top = nav->topViewController();
        ASSERT_NE(top, menu);
        // typeid of the dereferenced pointer gives the dynamic type of the pushed screen.
        EXPECT_EQ(typeid(*top), *screens[i]);
        // Once the row has been handled, the selection is cleared.
        EXPECT_FALSE(menu->menu()->indexPathForSelectedRow());
        // Popping back without animation restores the menu for the next row.
        nav->popToViewController(menu, false);
        runPending();
    }
}

TEST_F(FindVCTest, AsksTheServerNothingAndHasTheBottomBar) {
    runPending();
    EXPECT_EQ(server.requestCount(), 0u);
    // The menu takes the scene height less 64 for the top bar and 62 for the bottom bar.
    EXPECT_EQ(menu->menu()->frame(), (kit::Rect{0, 0, 320, FuncPublic::GetSceneRect().height - 64 - 62}));
}

} // namespace
