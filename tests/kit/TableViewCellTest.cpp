#include "kit/TableViewCell.h"

#include "kit/Image.h"
#include "kit/ImageView.h"
#include "kit/Label.h"

#include <gmock/gmock.h>

using kit::Rect;
using kit::TableViewCell;
using ::testing::HasSubstr;

namespace {

std::shared_ptr<TableViewCell> laidOut(std::shared_ptr<TableViewCell> cell) {
    cell->setFrame({0, 0, 320, 44});
    cell->layoutIfNeeded();
    return cell;
}

TEST(TableViewCellTest, EachStylePlacesItsLabels) {
    struct Case {
        TableViewCell::Style style;
        Rect text;
        std::optional<Rect> detail;
    };
    using S = TableViewCell::Style;
    for (const Case& c : {Case{S::Default, {15, 0, 290, 44}, std::nullopt},
                          Case{S::Value1, {15, 0, 290, 44}, Rect{15, 0, 290, 44}},
                          Case{S::Value2, {15, 0, 67, 44}, Rect{88, 0, 217, 44}},
                          Case{S::Subtitle, {15, 3.5, 290, 22}, Rect{15, 25.5, 290, 15}}}) {
        auto cell = std::make_shared<TableViewCell>(c.style, "Cell");
        cell->textLabel().setText("title");
        if (c.detail)
            cell->detailTextLabel()->setText("detail");
        else
            EXPECT_EQ(cell->detailTextLabel(), nullptr);
        laidOut(cell);
        EXPECT_EQ(cell->textLabel().frame(), c.text) << static_cast<int>(c.style);
        if (c.detail) {
            EXPECT_EQ(cell->detailTextLabel()->frame(), *c.detail) << static_cast<int>(c.style);
        }
    }
}

TEST(TableViewCellTest, AnImageAndAnAccessoryNarrowTheText) {
    auto cell = std::make_shared<TableViewCell>();
    cell->imageView().setImage(kit::Image::filled(kit::Color::black(), {20, 20}));
    cell->textLabel().setText("设置");
    cell->setAccessoryType(TableViewCell::AccessoryType::DisclosureIndicator);
    laidOut(cell);

    EXPECT_EQ(cell->imageView().frame(), (Rect{15, 12, 20, 20}));
    EXPECT_EQ(cell->contentView().frame(), (Rect{0, 0, 287, 44}));
    EXPECT_EQ(cell->textLabel().frame(), (Rect{50, 0, 222, 44}));
    EXPECT_EQ(cell->accessoryFrame(), (Rect{297, 15.5, 8, 13}));

    auto mark = std::make_shared<kit::ImageView>(Rect{0, 0, 30, 30});
    cell->setAccessoryView(mark);
    cell->layoutIfNeeded();
    EXPECT_EQ(mark->frame(), (Rect{275, 7, 30, 30}));
    EXPECT_EQ(mark->superview(), cell.get());
}

TEST(TableViewCellTest, DescribesStyleIdentifierAccessoryAndSelection) {
    auto cell = std::make_shared<TableViewCell>(TableViewCell::Style::Subtitle, "kfCellIdentifier");
    cell->setAccessoryType(TableViewCell::AccessoryType::Checkmark);
    cell->setSelected(true);
    cell->textLabel().setText("常见问题");
    laidOut(cell);

    EXPECT_EQ(cell->describe(),
              "TableViewCell (0,0,320,44) subtitle id=\"kfCellIdentifier\" checkmark selected");
    EXPECT_THAT(cell->outline(), HasSubstr("Label (15,3.5,251,22) \"常见问题\""));
    EXPECT_THAT(cell->outline(), ::testing::Not(HasSubstr("ImageView"))) << "only what was asked for";

    cell->prepareForReuse();
    EXPECT_FALSE(cell->isSelected());
}

} // namespace
