/*
 * Lists the current watch's quiet times in a grouped table, fetched by the watch's sn on each
 * appearance. Each row comes from a record that helpAssist parses from the reply. Toggling a row's
 * switch goes through switchAction, which changes the stored record and the switch only once the
 * server answers. The administrator opens EditContextualVC either for a new time (PressAdd) or for
 * a tapped row (didSelectRow); in both cases the editor also gets the whole list.
 */
#include "settings/ContextualVC.h"

#include "common/ApiReply.h"
#include "common/CurrentWatch.h"
#include "common/FuncPublic.h"
#include "common/UINavigationBarCategory.h"
#include "common/WQBaiscApi.h"
#include "kit/Application.h"
#include "kit/Log.h"
#include "kit/NavigationController.h"
#include "kit/Switch.h"
#include "kit/TableView.h"
#include "platform/ToastQueue.h"
#include "settings/EditContextualVC.h"
#include "settings/SettingRecord.h"
#include "settings/SettingRowCell.h"
#include "settings/SettingsLook.h"

ContextualVC::~ContextualVC() {
    SettingsLook::releaseTable(_table.get());
}

void ContextualVC::viewDidLoad() {
    view()->setBackgroundColor(SettingsLook::background());
    setEdgesForExtendedLayout(kit::RectEdge::None);
    // The watch and the administrator flag are read once here; viewWillAppear reuses them instead
    // of reading the store again.
    watch = CurrentWatch::record();
    administrator_ = CurrentWatch::isAdministrator();
    // The table shows no rows until listArrived fills the list.
    contextualDatas_.clear();
    _table = SettingsLook::groupedTable(SettingsLook::tableFrameBelowBar());
    _table->setDataSource(this);
    _table->setDelegate(this);
    view()->addSubview(_table);
    SettingsLook::swipeBack(*this);
    SettingsLook::addFootnote(*view(),
                              "一块手表可以设3个免打扰模式，此时间段，手表来电将默认静音，gps定位默认关闭。");
    _table->reloadData();
}

void ContextualVC::viewWillAppear(bool) {
    if (auto nav = navigationController())
        UINavigationBarCategory::setBackgroundImage<ContextualVC>(
            *nav->navigationBar(), std::static_pointer_cast<ContextualVC>(shared_from_this()),
            FuncPublic::CreatedImageFromFile("RootNavBG", "png"), &ContextualVC::PressBack,
            administrator_ ? &ContextualVC::PressAdd : nullptr, nullptr, "免打扰", administrator_ ? 12 : 10);

    const std::string sn = FuncPublic::IsNull(watch, "sn");
    // Without an sn no request is sent and the rows already shown stay.
    if (sn.empty()) {
        kit::log("ContextualVC: no current watch, no quiet times to ask for");
        return;
    }
    std::weak_ptr<ContextualVC> weakSelf = std::static_pointer_cast<ContextualVC>(shared_from_this());
    WQBaiscApi::sharedInstance().getContextualListBySn(
        sn,
        [weakSelf](const kit::Json& reply) {
            if (auto self = weakSelf.lock())
                self->listArrived(reply);
        },
        [](const ApiError&) {});
}

void ContextualVC::listArrived(const kit::Json& reply) {
    if (!reply.is_array()) {
        // A refusal is no list: the rows stay and the reason shows.
        const std::string message = ApiReply::message(reply);
        if (!message.empty())
            FuncPublic::ShowHUD(message, *this);
        return;
    }
    // Replaces the whole list, so rows deleted elsewhere disappear here too.
    contextualDatas_ = helpAssist.parse(reply);
    _table->reloadData();
}

void ContextualVC::PressBack(kit::Control&) {
    FuncPublic::PopAnimation(*this);
}

void ContextualVC::PressAdd(kit::Control&) {
    // At three quiet times the editor does not open and a toast shows instead.
    if (contextualDatas_.size() >= kLimit) {
        platform::ToastQueue::shared().show(*view(), "最多设置3个情景模式!");
        return;
    }
    openEditor(nullptr);
}

void ContextualVC::switchAction(kit::Switch& sender, std::size_t row) {
    // The row was captured when the cell was configured. If the list has since been replaced by a
    // shorter one, the tap is ignored.
    if (row >= contextualDatas_.size())
        return;
    const bool on = sender.isOn();
    // The record is found again by this id when the reply comes, not by row, so a reply that
    // arrives after a reload still updates the right record.
    const std::string settingId = SettingRecord::id(contextualDatas_[row]);
    std::weak_ptr<ContextualVC> weakSelf = std::static_pointer_cast<ContextualVC>(shared_from_this());
    std::weak_ptr<kit::Switch> weakSwitch = std::static_pointer_cast<kit::Switch>(sender.shared_from_this());
    // The row's record and its switch follow what the watch accepted.
    const auto settle = [weakSelf, weakSwitch, settingId](bool state) {
        auto self = weakSelf.lock();
        if (!self)
            return;
        for (kit::Json& record : self->contextualDatas_)
            if (SettingRecord::id(record) == settingId)
                record[SettingRecord::kInvalid] = SettingRecord::switchContent(state);
        if (auto control = weakSwitch.lock())
            control->setOn(state);
    };
    WQBaiscApi::sharedInstance().updateContextualBySettingId_settinginvalid(
        settingId, SettingRecord::switchContent(on),
        [weakSelf, settle, on](const kit::Json& reply) {
            // If the server refuses, the switch returns to where it was. For example, turning a
            // time on that the server refuses calls settle(false), and the switch goes back off.
            // Any message shows whether or not the change was accepted.
            settle(ApiReply::isTrue(reply) ? on : !on);
            if (auto self = weakSelf.lock()) {
                const std::string message = ApiReply::message(reply);
                if (!message.empty())
                    FuncPublic::ShowHUD(message, *self);
            }
        },
        [settle, on](const ApiError&) { settle(!on); });
}

void ContextualVC::openEditor(const kit::Json* record) {
    auto editor = std::make_shared<EditContextualVC>();
    // A null record means a new quiet time: the editor gets false and an empty Json, together with
    // every record already listed.
    editor->setHandOver(record != nullptr, contextualDatas_, record ? *record : kit::Json());
    FuncPublic::PushAnimation(*this, editor);
}

std::shared_ptr<kit::TableViewCell> ContextualVC::cellForRow(kit::TableView& table,
                                                             const kit::IndexPath& indexPath) {
    auto cell = SettingRowCell::dequeue(table, kit::Application::shared().mainScreenBounds().width - 70, 60);
    const kit::Json& record = contextualDatas_.at(static_cast<std::size_t>(indexPath.row));
    cell->show(FuncPublic::IsNull(record, "tags"),
               FuncPublic::IsNull(record, "startTime") + "~" + FuncPublic::IsNull(record, "endTime"),
               FuncPublic::IsNull(record, "weeksTxt"), SettingRecord::isActive(record));
    std::weak_ptr<ContextualVC> weakSelf = std::static_pointer_cast<ContextualVC>(shared_from_this());
    // Captured now; switchAction checks it against the list as it is when the switch changes.
    const auto row = static_cast<std::size_t>(indexPath.row);
    cell->setOnSwitch([weakSelf, row](kit::Control& sender) {
        if (auto self = weakSelf.lock())
            self->switchAction(static_cast<kit::Switch&>(sender), row);
    });
    return cell;
}

std::optional<double> ContextualVC::heightForRow(kit::TableView&, const kit::IndexPath&) {
    return SettingRowCell::kHeight;
}

void ContextualVC::didSelectRow(kit::TableView& table, const kit::IndexPath& indexPath) {
    table.deselectRow(indexPath);
    // For anyone but the administrator, a tap only clears the selection.
    if (!administrator_ || static_cast<std::size_t>(indexPath.row) >= contextualDatas_.size())
        return;
    openEditor(&contextualDatas_[static_cast<std::size_t>(indexPath.row)]);
}
