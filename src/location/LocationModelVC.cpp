/*
 * Lets the user pick how often the current watch reports its position, with one radio per row.
 * viewWillAppear asks the gateway for the stored mode string. ReturnInfo lights the row
 * LocationMode::read picks and, for an interval, swaps row 1's description. A tapped row is
 * remembered in m_selectNumber and its mode is sent; ReturnInfoTwo lights that row only after a
 * successful reply. The SetTimeVC popup answers through PressConfirm or PressCacel.
 */
#include "location/LocationModelVC.h"

#include "common/ApiReply.h"
#include "common/CurrentWatch.h"
#include "common/FuncPublic.h"
#include "common/SGGateway.h"
#include "common/UINavigationBarCategory.h"
#include "kit/Application.h"
#include "kit/Button.h"
#include "kit/Image.h"
#include "kit/ImageView.h"
#include "kit/JsonText.h"
#include "kit/Label.h"
#include "kit/NavigationController.h"
#include "kit/TableViewCell.h"
#include "location/ListScreen.h"
#include "location/LocationMode.h"
#include "location/SetTimeVC.h"
#include "platform/PopupPresenter.h"

namespace {

struct ModeRow {
    const char* image;
    const char* title;
    const char* description;
};

// Indexed by row: icon, title and default description.
const std::array<ModeRow, 3> kRows{{
    {"frequency_mid.png", "日常模式", "该模式为日常生活使用，比较省电。"},
    {"frequency_high.png", "追踪模式", "该模式下手表会连续上传位置，非常耗电，建议在紧急情况下使用。"},
    {"icon_type_mid.png", "一般模式", "当前每次定位间隔大概30分钟，手表可以使用2天以上，点击可修改"},
}};

constexpr int kShowKind = 4;
constexpr int kCloseKind = 2;

} // namespace

void LocationModelVC::viewDidLoad() {
    const kit::Rect screen = kit::Application::shared().mainScreenBounds();
    // The controller is both the table's data source and its delegate.
    m_table = ListScreen::makeTable({0, 0, screen.width, screen.height - 64}, kit::TableView::Style::Grouped,
                                    *this, *this);
    view()->addSubview(m_table);
    ListScreen::setUp(*this);
}

void LocationModelVC::viewWillAppear(bool /*animated*/) {
    if (auto navigation = navigationController())
        UINavigationBarCategory::setBackgroundImage<LocationModelVC>(
            *navigation->navigationBar(), std::static_pointer_cast<LocationModelVC>(shared_from_this()),
            nullptr, &LocationModelVC::PressBack, nullptr, nullptr, std::string("定位模式"), 10);
    // Read on every appearance, so a mode changed elsewhere shows on return.
    SGGateway::defaultGateway().gateway(*this, &LocationModelVC::ReturnInfo, kit::Json::object(),
                                        kit::Json{{"equipmentId", CurrentWatch::value("sn")}}, kReadAction,
                                        "POST");
}

void LocationModelVC::PressBack(kit::Control& /*sender*/) {
    FuncPublic::PopAnimation(*this);
}

void LocationModelVC::ReturnInfo(kit::Json& context) {
    const kit::Json& reply = ApiReply::returnData(context);
    // On failure the server's message is shown and the radios stay as they were.
    if (!ApiReply::isOne(reply)) {
        FuncPublic::ShowHUD(ApiReply::message(reply), *this);
        return;
    }
    const auto obj = reply.find("obj");
    // A missing or null obj is shown as the daily mode.
    if (obj == reply.end() || obj->is_null()) {
        m_radioOn[LocationMode::kDailyRow] = true;
        m_table->reloadData();
        return;
    }
    // obj may be a string or other JSON; other JSON is turned into compact text, and text read
    // does not recognise falls back to the daily row.
    m_objs = obj->is_string() ? obj->get<std::string>() : kit::compactJsonText(*obj);
    const LocationMode::Reading reading = LocationMode::read(m_objs);
    m_radioOn[reading.row] = true;
    if (reading.intervalMinutes)
        setIntervalDescription(*reading.intervalMinutes);
    m_table->reloadData();
}

void LocationModelVC::setIntervalDescription(int minutes) {
    m_intervalDescription = LocationMode::intervalDescription(minutes);
}

void LocationModelVC::chooseRow(int row) {
    // Remembered so ReturnInfoTwo knows which row to light when the reply comes.
    m_selectNumber = row;
    if (row == LocationMode::kDailyRow) {
        sendMode(LocationMode::kDaily);
    } else if (row == LocationMode::kTrackingRow) {
        sendMode(LocationMode::kTracking);
    } else if (row == kIntervalRow) {
        // The popup gets this controller as its delegate; its answer comes back through
        // PressConfirm or PressCacel.
        auto popup = std::make_shared<SetTimeVC>();
        popup->setDelegate(std::static_pointer_cast<LocationModelVC>(shared_from_this()));
        platform::PopupPresenter::shared().present(*this, popup, kShowKind);
    }
}

void LocationModelVC::sendMode(const std::string& mode) {
    SGGateway::defaultGateway().gateway(*this, &LocationModelVC::ReturnInfoTwo, kit::Json::object(),
                                        kit::Json{{"equipmentId", CurrentWatch::value("sn")}, {"para", mode}},
                                        kChangeAction, "POST");
}

void LocationModelVC::ReturnInfoTwo(kit::Json& context) {
    const kit::Json& reply = context["apiReturnData"];
    if (!ApiReply::isOne(reply)) {
        FuncPublic::ShowHUD(ApiReply::message(reply), *this);
        return;
    }
    // Clearing first leaves exactly one radio lit.
    m_radioOn.fill(false);
    m_radioOn[m_selectNumber] = true;
    m_table->reloadData();
}

void LocationModelVC::PressConfirm(int minutes) {
    // The popup closes first. The description and radio change at once, without waiting for the
    // server's answer to the interval.
    platform::PopupPresenter::shared().dismiss(*this, kCloseKind);
    sendMode(LocationMode::interval(minutes));
    setIntervalDescription(minutes);
    m_radioOn.fill(false);
    m_radioOn[LocationMode::kTrackingRow] = true;
    m_table->reloadData();
}

void LocationModelVC::PressCacel() {
    platform::PopupPresenter::shared().dismiss(*this, kCloseKind);
}

int LocationModelVC::numberOfRows(kit::TableView&, int /*section*/) {
    // Only two rows are listed, so kIntervalRow is never a visible row.
    return kListedRows;
}

std::shared_ptr<kit::TableViewCell> LocationModelVC::cellForRow(kit::TableView&,
                                                                const kit::IndexPath& indexPath) {
    const int row = indexPath.row;
    const ModeRow& mode = kRows.at(row);
    // A fresh cell is built for every call, so subviews from an earlier use never pile up.
    auto cell = std::make_shared<kit::TableViewCell>(kit::TableViewCell::Style::Default, "Cell");
    cell->setBackgroundColor(kit::Color::white());
    cell->setSelectionStyle(kit::TableViewCell::SelectionStyle::Gray);
    kit::View& content = cell->contentView();

    content.addSubview(std::make_shared<kit::ImageView>(kit::Image::named(mode.image)));
    content.subviews().back()->setFrame({21, 14, 31, 31});
    auto title = std::make_shared<kit::Label>(kit::Rect{70, 3, 220, 30}, mode.title);
    title->setFont(kit::Font::named("CourierNewPSMT", 14));
    title->setTextColor(kit::Color::rgb(1, 1, 1));
    content.addSubview(title);
    // Row 1 shows the interval text once one is known; otherwise each row shows its fixed text.
    const bool showsInterval = row == LocationMode::kTrackingRow && m_intervalDescription;
    auto description = std::make_shared<kit::Label>(
        kit::Rect{70, 24, 190, 36}, showsInterval ? *m_intervalDescription : mode.description);
    description->setFont(kit::Font::named("Arial", 10));
    description->setTextColor(kit::Color::rgb(55, 55, 55));
    description->setNumberOfLines(0);
    // Tags are offset by row: row 1's description gets 40001 and its radio 50001.
    description->setTag(kDescriptionTag + row);
    content.addSubview(description);
    auto radio = std::make_shared<kit::Button>(kit::Rect{270, 15, 30, 30});
    radio->setImage(kit::Image::named("ic_radiobutton_normal.png"));
    radio->setImage(kit::Image::named("ic_radiobutton_checked.png"), kit::ControlState::Selected);
    radio->setSelected(m_radioOn.at(row));
    radio->setTag(kRadioTag + row);
    // The radio takes no touches, so a tap reaches the row and didSelectRow.
    radio->setUserInteractionEnabled(false);
    content.addSubview(radio);
    return cell;
}

void LocationModelVC::didSelectRow(kit::TableView& table, const kit::IndexPath& indexPath) {
    table.deselectRow(indexPath);
    chooseRow(indexPath.row);
}
