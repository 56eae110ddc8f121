/*
 * Checks that the About screen shows an official site row and a service phone row only when the
 * shared settings hold a usable value for each. Selecting the rows must open the site address and
 * a tel: address. Each case sets the settings, shows a fresh AboutVC, selects every row and
 * compares only the addresses opened during that case.
 */
#include "growth/AboutVC.h"

#include "kit/Label.h"
#include "kit/TableView.h"
#include "support/ScreenServerTest.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

class AboutVCTest : public support::ScreenServerTest {
protected:
    // AboutVC reads its rows from this runtime singleton, so each case must set the fields before
    // the screen is shown.
    static AppSettings& settings() { return kit::Runtime::current().singleton<AppSettings>(); }

    // Collects the label texts of every row in section 0 in row order, so a row holding several
    // labels adds each of them.
    std::vector<std::string> rowTexts(AboutVC& about) {
        std::vector<std::string> texts;
        for (int row = 0; row < about.table().numberOfRows(0); ++row) {
            for (const auto& view : about.table().cellForRow({0, row})->contentView().subviews())
                if (auto label = std::dynamic_pointer_cast<kit::Label>(view))
                    texts.push_back(label->text());
        }
        return texts;
    }
};

TEST_F(AboutVCTest, RowsOpenTheWebSiteAndDialTheServiceOnlyWhenSet) {
    // In the first case the phone number 0571-8888 6666 opens as tel:057188886666, with the dash
    // and space dropped. A script address or text without digits gives no row at all, and so do
    // empty settings.
    const struct {
        std::string site;
        std::string telephone;
        std::vector<std::string> rows;
        std::vector<std::string> opened;
    } cases[] = {
        {"https://product.example/",
         "0571-8888 6666",
         {"官方网站", "客服电话"},
         {"https://product.example/", "tel:057188886666"}},
        // Neither a web address nor a number: no rows.
        {"javascript:alert(1)", "call us", {}, {}},
        {"", "", {}, {}},
    };
    for (const auto& c : cases) {
        settings().productSiteUrl = c.site;
        settings().serviceTelephone = c.telephone;
        // Earlier cases have already opened addresses, so only those after this count are
        // compared.
        const std::size_t openedBefore = openedUrls().size();
        auto about = show(std::make_shared<AboutVC>());
        EXPECT_EQ(rowTexts(*about), c.rows) << c.site;
        for (int row = 0; row < about->table().numberOfRows(0); ++row)
            about->table().selectRow({0, row});
        // The opens are queued and only take effect once pending work runs.
        runPending();
        EXPECT_EQ(std::vector<std::string>(openedUrls().begin() + static_cast<long>(openedBefore),
                                           openedUrls().end()),
                  c.opened)
            << c.site;
        // Popping back to the root lets the next case push a new AboutVC that reads the updated
        // settings.
        nav->popToRootViewController(false);
        runPending();
    }
}

} // namespace
