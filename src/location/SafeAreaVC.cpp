/*
 * Lists the current watch's safe areas and keeps the list in step with the server. Every
 * viewWillAppear rebuilds the navigation bar and posts the list request. ReturnInfo then replaces
 * m_datasource with the reply and refits and reloads the table, so coming back from the editor
 * shows its changes. A swipe-delete posts a delete request and leaves the list alone until
 * ReturnInfotwo removes the area by id. The table reads m_datasource directly, one section per
 * area with a single row.
 */
#include "location/SafeAreaVC.h"

#include "common/ApiReply.h"
#include "common/CurrentWatch.h"
#include "common/FuncPublic.h"
#include "common/SGGateway.h"
#include "common/UINavigationBarCategory.h"
#include "kit/Application.h"
#include "kit/JsonNumber.h"
#include "kit/Label.h"
#include "kit/NavigationController.h"
#include "kit/TableViewCell.h"
#include "location/EditSafeArea2VC.h"
#include "location/ListScreen.h"

#include <algorithm>

namespace {

constexpr int kLeftAligned = 2;
constexpr long long kAdministrator = 1;

} // namespace

void SafeAreaVC::viewDidLoad() {
    // Read once when the view loads; only a usertype of 1 (kAdministrator) unlocks adding and
    // opening areas.
    m_usertype = kit::JsonNumber::integerValue(CurrentWatch::value("usertype"));
    m_datasource.clear();
    ListScreen::setUp(*this);
    // Empty until the first reply.
    m_table = ListScreen::makeTable({}, kit::TableView::Style::Plain, *this, *this);
    view()->addSubview(m_table);
}

void SafeAreaVC::viewWillAppear(bool /*animated*/) {
    if (auto navigation = navigationController()) {
        const bool administers = m_usertype == kAdministrator;
        // Only the administrator gets the add action; everyone else gets a bar with back alone.
        UINavigationBarCategory::setBackgroundImage<SafeAreaVC>(
            *navigation->navigationBar(), std::static_pointer_cast<SafeAreaVC>(shared_from_this()), nullptr,
            &SafeAreaVC::PressBack, administers ? &SafeAreaVC::PressAdd : nullptr, nullptr,
            std::string("安全区域"), administers ? 12 : 10);
    }
    // Requested on every appearance, not once; the reply comes back through ReturnInfo.
    SGGateway::defaultGateway().gateway(*this, &SafeAreaVC::ReturnInfo, kit::Json::object(),
                                        kit::Json{{"equipmentId", CurrentWatch::value("sn")}}, kListAction,
                                        "POST");
}

void SafeAreaVC::PressBack(kit::Control& /*sender*/) {
    FuncPublic::PopAnimation(*this);
}

void SafeAreaVC::PressAdd(kit::Control& /*sender*/) {
    openEditor(std::make_shared<EditSafeArea2VC>());
}

void SafeAreaVC::openEditor(std::shared_ptr<kit::ViewController> editor) {
    FuncPublic::PushAnimation(*this, std::move(editor));
}

void SafeAreaVC::ReturnInfo(kit::Json& context) {
    const kit::Json& reply = ApiReply::returnData(context);
    // A refusal is no empty list: what is listed stays, so that no one adds an area twice.
    if (reply.is_object() && !ApiReply::isTrue(reply)) {
        FuncPublic::ShowHUD(ApiReply::message(reply), *this);
        return;
    }
    m_datasource.clear();
    // Any reply that is neither an array nor a refusal leaves the list empty. Entries that are not
    // objects are skipped, so every kept area can be read by key.
    if (reply.is_array())
        for (const auto& area : reply)
            if (area.is_object())
                m_datasource.push_back(area);
    fitTable();
    m_table->reloadData();
}

void SafeAreaVC::fitTable() {
    const kit::Rect screen = kit::Application::shared().mainScreenBounds();
    // An empty list gets a zero-height table; otherwise the table fills the screen less 64 points,
    // e.g. 568 - 64 = 504.
    m_table->setFrame({0, 0, screen.width, m_datasource.empty() ? 0 : screen.height - 64});
}

void SafeAreaVC::ReturnInfotwo(kit::Json& context) {
    const kit::Json& reply = ApiReply::returnData(context);
    if (ApiReply::isOne(reply)) {
        // The area that was swiped, wherever it stands now.
        const std::string id = FuncPublic::IsNull(context, "saferegionid");
        // Matching by id rather than by the swiped section still holds if the list was refetched
        // or reordered while the request ran; every entry with that id goes.
        std::erase_if(m_datasource,
                      [&](const kit::Json& area) { return FuncPublic::IsNull(area, "saferegionid") == id; });
        fitTable();
    } else {
        FuncPublic::ShowHUD(ApiReply::message(reply), *this);
    }
    m_table->reloadData();
}

int SafeAreaVC::numberOfSections(kit::TableView&) {
    return static_cast<int>(m_datasource.size());
}

std::shared_ptr<kit::TableViewCell> SafeAreaVC::cellForRow(kit::TableView&, const kit::IndexPath& indexPath) {
    // at() throws for a section past the list rather than reading beyond it.
    const kit::Json& area = m_datasource.at(indexPath.section);
    // A fresh cell on each call, never a dequeued one, so labels are never laid over an older
    // cell's.
    auto cell = std::make_shared<kit::TableViewCell>(kit::TableViewCell::Style::Default, "Cell");
    cell->setSelectionStyle(kit::TableViewCell::SelectionStyle::Gray);
    cell->setBackgroundColor(kit::Color::white());
    kit::View& content = cell->contentView();
    FuncPublic::InstanceImageView("avatar_dad", "", "png", {9, 15, 50, 50}, {9, 15, 50, 50}, content, -1);
    FuncPublic::InstanceLabel("方圆" + FuncPublic::IsNull(area, "radius") + "米", {210, 12, 120, 28},
                              {210, 12, 120, 28}, "Arial", 85, 85, 85, 14, content, 0, -1, kLeftAligned);
    // One line: a second would run into the address below, so a long name is cut instead.
    FuncPublic::InstanceLabel(FuncPublic::IsNull(area, "saferegionname"), {70, 8, 140, 35}, {70, 8, 140, 35},
                              "CourierNewPSMT", 1, 1, 1, 16, content, 0, -1, kLeftAligned)
        ->setNumberOfLines(1);
    FuncPublic::InstanceLabel(FuncPublic::IsNull(area, "saferegionaddress"), {70, 40, 230, 35},
                              {70, 40, 230, 35}, "Arial", 55, 55, 55, 14, content, 0, -1, kLeftAligned);
    return cell;
}

void SafeAreaVC::didSelectRow(kit::TableView& table, const kit::IndexPath& indexPath) {
    // Deselected before any check, so the gray highlight clears for every user, even when nothing
    // opens.
    table.deselectRow(indexPath);
    if (m_usertype != kAdministrator || indexPath.section >= static_cast<int>(m_datasource.size()))
        return;
    openEditor(std::make_shared<EditSafeArea2VC>(m_datasource[indexPath.section]));
}

void SafeAreaVC::commitEditingStyle(kit::TableView&, kit::TableViewCellEditingStyle style,
                                    const kit::IndexPath& indexPath) {
    // Only a delete commit for a section still in the list is acted on; the row stays until the
    // server confirms.
    if (style != kit::TableViewCellEditingStyle::Delete ||
        indexPath.section >= static_cast<int>(m_datasource.size()))
        return;
    const std::string id = FuncPublic::IsNull(m_datasource[indexPath.section], "saferegionid");
    // The id goes twice: as "id" in the request body and as "saferegionid", the key ReturnInfotwo
    // looks up in its context.
    SGGateway::defaultGateway().gateway(*this, &SafeAreaVC::ReturnInfotwo, kit::Json{{"saferegionid", id}},
                                        kit::Json{{"id", id}}, kDeleteAction, "POST");
}
