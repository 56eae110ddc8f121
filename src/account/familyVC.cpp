/*
 * Sets up the family screen and handles its table and taps. viewDidLoad reads the user's role from
 * the stored current watch and builds a grouped table that this object serves. viewWillAppear
 * rebuilds the bar and asks for the members each time the screen shows. Each row draws the child's
 * nickname with the member's relationship, fitted before the badge or the arrow. A tap on another
 * member's row calls them for a non-administrator, or opens a sheet for the administrator. The
 * sheet's choices act on m_tapped, and a removal is confirmed through an alert first.
 */
#include "account/familyVC.h"

#include "account/AccountTable.h"
#include "account/AddNewPartner.h"
#include "account/BarScreenLook.h"
#include "common/FuncPublic.h"
#include "common/PhoneDialer.h"
#include "common/RecordStore.h"
#include "common/StoreKey.h"
#include "kit/JsonNumber.h"
#include "kit/Label.h"
#include "kit/Runtime.h"
#include "kit/TextFit.h"

#include <optional>
#include <string>

namespace {

// The row's columns: text lines start at 70, the badge at 230 and the arrow at 290, with a 5-point
// gap before whichever ends a line.
constexpr double kLineX = 70;
constexpr double kBadgeX = 230;
constexpr double kArrowX = 290;
constexpr double kLineGap = 5;
const kit::Font kNameFont = kit::Font::named("Arial", 15);

// A single line cut at its tail, so a text that still does not fit never wraps into the row below.
void oneLine(kit::Label& label) {
    label.setNumberOfLines(1);
    label.setLineBreakMode(kit::LineBreakMode::TruncateTail);
}

} // namespace

familyVC::~familyVC() {
    // The table holds this object as its data source and delegate; clearing both keeps it from
    // calling into a destroyed screen if the table lives on.
    if (table) {
        table->setDataSource(nullptr);
        table->setDelegate(nullptr);
    }
}

void familyVC::viewDidLoad() {
    // Read once per load; the bar, the sheet and the add limit all go by this value.
    usertype = kit::JsonNumber::integerValue(FuncPublic::GetDefaultInfo(StoreKey::kCurrentWatch), "usertype");
    BarScreenLook::prepare(*this, kit::Color::rgb(249, 249, 249));
    table = AccountTable::grouped(30);
    table->setDataSource(this);
    table->setDelegate(this);
    view()->addSubview(table);
    buildTip();
}

void familyVC::buildTip() {
    const double height = FuncPublic::GetSceneRect().height;
    // Anchored to the scene's height: with 568 points the icon sits at y 479 and the tip at y 474.
    const kit::Rect icon{5, height - 89, 20, 20};
    FuncPublic::InstanceImageView("ic_tips", "", "png", icon, icon, *view(), 0);
    const kit::Rect tip{30, height - 94, 280, 28};
    FuncPublic::InstanceLabel("一块手表可以与10位家庭成员的手机绑定", tip, tip, "Arial", 155, 155, 155, 13,
                              *view(), 0, 0, 2);
}

void familyVC::viewWillAppear(bool /*animated*/) {
    buildBar();
    requestMembers();
}

void familyVC::buildBar() {
    BarScreenLook::buildBar(*this, "家庭成员", &familyVC::PressBack, &familyVC::PressAdd,
                            isAdministrator() ? 12 : 10);
}

bool familyVC::isOwn(const kit::Json& member) {
    const std::string own = RecordStore::userField("userid");
    // Without a stored user no record is the user's, not even one without an id.
    return !own.empty() && FuncPublic::IsNull(member, "userid") == own;
}

std::shared_ptr<kit::TableViewCell> familyVC::cellForRow(kit::TableView&, const kit::IndexPath& indexPath) {
    // Rows come from numberOfRows, which is datasource's size, so at() stays in range.
    const kit::Json& member = datasource.at(static_cast<std::size_t>(indexPath.row));
    auto cell = AccountTable::cell("");
    kit::View& content = cell->contentView();
    content.addSubview(AccountTable::headImage({15, 10, 40, 40}, FuncPublic::IsNull(member, "iconurl")));

    const bool administrator = kit::JsonNumber::integerValue(member, "usertype") == 1;
    // The lines end before the badge or the arrow: a long name is cut short rather than drawn under them.
    const double nameWidth = (administrator ? kBadgeX : kArrowX) - kLineX - kLineGap;
    const std::string nickname =
        FuncPublic::IsNull(FuncPublic::GetDefaultInfo(StoreKey::kCurrentWatch), "badynick");
    const std::string relationship = "的" + FuncPublic::IsNull(member, "relationship");
    const bool own = isOwn(member);
    // Every row names the same child: a long name gives way so that the relationship, which tells the
    // rows apart, stays whole.
    const std::string name =
        kit::fitKeepingTail(kit::Runtime::current().textMeasurer(), own ? "我(" + nickname : nickname,
                            own ? relationship + ")" : relationship, kNameFont, nameWidth);
    const kit::Rect nameFrame{kLineX, 8, nameWidth, 28};
    oneLine(
        *FuncPublic::InstanceLabel(name, nameFrame, nameFrame, "Arial", 55, 55, 55, 15, content, 0, 0, 2));
    // The number line runs to the arrow even on the administrator's row, because the badge sits on
    // the name line only.
    const kit::Rect mobileFrame{kLineX, 30, kArrowX - kLineX - kLineGap, 28};
    oneLine(*FuncPublic::InstanceLabel(FuncPublic::IsNull(member, "mobilenumber"), mobileFrame, mobileFrame,
                                       "Arial", 155, 155, 155, 14, content, 0, 0, 2));
    if (administrator) {
        const kit::Rect badgeFrame{kBadgeX, 8, 50, 28};
        auto badge = FuncPublic::InstanceLabel("管理员", badgeFrame, badgeFrame, "Arial", 255, 255, 255, 16,
                                               content, 0, 0, 1);
        badge->setBackgroundColor(kit::Color::rgb(21, 148, 236));
        badge->setCornerRadius(5);
        badge->setClipsToBounds(true);
    }
    // Every row gets the arrow, including the user's own row, which does nothing when tapped.
    const kit::Rect arrow{kArrowX, 22, 9, 17};
    FuncPublic::InstanceImageView("btn_right", "", "png", arrow, arrow, content, 0);
    return cell;
}

void familyVC::didSelectRow(kit::TableView& tableView, const kit::IndexPath& indexPath) {
    tableView.deselectRow(indexPath);
    seleted = indexPath.row;
    // A row outside the current list does nothing, but seleted keeps the tapped row.
    if (seleted < 0 || static_cast<std::size_t>(seleted) >= datasource.size())
        return;
    // Kept as a copy, so the sheet and the alert act on this member even if the list reloads
    // meanwhile.
    m_tapped = datasource[static_cast<std::size_t>(seleted)];
    if (isOwn(m_tapped))
        return;
    // A non-administrator may only call, so the tap dials at once with no sheet.
    if (!isAdministrator()) {
        call(m_tapped);
        return;
    }
    auto sheet = std::make_shared<platform::ActionSheet>(
        "", std::static_pointer_cast<familyVC>(shared_from_this()), std::optional<std::string>("取消"),
        std::nullopt, std::vector<std::string>{"解除关系", "转让管理员", "打电话"});
    sheet->showInView(*view());
}

void familyVC::actionSheet(platform::ActionSheet& /*sheet*/, int buttonIndex) {
    // The indices follow the order of the sheet's titles: 0 asks to confirm the removal, 1 hands
    // over the role, 2 calls.
    if (buttonIndex == 0) {
        auto alert = std::make_shared<platform::AlertView>(
            "解除关系", "是否解除关系?", std::static_pointer_cast<familyVC>(shared_from_this()),
            std::optional<std::string>("取消"), std::vector<std::string>{"确定"});
        alert->setTag(kRemoveAlertTag);
        alert->show();
    } else if (buttonIndex == 1) {
        // The hand-over sends the signed-in user's id as "adminUserid", and its reply goes to
        // ReturnInfotwo.
        sendForMember(&familyVC::ReturnInfotwo, {{"adminUserid", RecordStore::userField("userid")}},
                      "UserAction_appointAdmin.action");
    } else if (buttonIndex == 2) {
        call(m_tapped);
    }
}

void familyVC::alertView(platform::AlertView& alertView, int buttonIndex) {
    // Only button 1 on the removal alert sends the removal; the reply goes to ReturnInfoThree.
    if (alertView.tag() == kRemoveAlertTag && buttonIndex == 1)
        sendForMember(&familyVC::ReturnInfoThree, kit::Json::object(), "UserAction_removeCommUser.action");
}

void familyVC::call(const kit::Json& member) {
    PhoneDialer::dial(member, "mobilenumber");
}

void familyVC::PressAdd(kit::Control& /*sender*/) {
    // At 10 members adding is refused with a notice, which matches the tip shown at the bottom of
    // the screen.
    if (datasource.size() >= kMaxMembers) {
        FuncPublic::ShowHUD("最多绑定10位家庭成员!", *this);
        return;
    }
    FuncPublic::PushAnimation(*this, std::make_shared<AddNewPartner>());
}

void familyVC::PressBack(kit::Control& /*sender*/) {
    FuncPublic::PopAnimation(*this);
}
