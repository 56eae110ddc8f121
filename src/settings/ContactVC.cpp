/*
 * Shows the current watch's phone book in a table of ContactCell rows and sends the list, delete
 * and administrator hand-over requests through the gateway. viewDidLoad builds the table and the
 * add menu, and each viewWillAppear sets the bar and asks for the list again. Each reply comes
 * back to its matching ReturnInfo method, which updates contacts_ and then the table, so contacts_
 * and the row count always move together. Closures given to the menu and the cells hold the screen
 * only weakly, so they do nothing once it is gone.
 */
#include "settings/ContactVC.h"

#include "common/ApiReply.h"
#include "common/CurrentWatch.h"
#include "common/FuncPublic.h"
#include "common/PhoneDialer.h"
#include "common/RecordStore.h"
#include "common/ReplyNotice.h"
#include "common/SGGateway.h"
#include "common/StoreKey.h"
#include "common/UINavigationBarCategory.h"
#include "kit/NavigationController.h"
#include "kit/Runtime.h"
#include "kit/TableView.h"
#include "kit/UserDefaultsChanges.h"
#include "settings/ContactCell.h"
#include "settings/EditContactVC.h"
#include "settings/SettingsLook.h"

namespace {

// Keys and texts of the add menu, per entry type.
struct AddItem {
    const char* title;
    const char* subtitle;
    const char* image;
    // The Contact type handed to addContacts, which also picks the new entry's authority from it.
    unsigned type;
};
// One menu row per item, in this order; each row's action calls addContacts with its own type.
constexpr AddItem kAddItems[] = {
    {"联系人", "添加联系人", "Icon_Explore", Contact::kContactType},
    {"好友", "添加手表好友", "Icon_Home", Contact::kFriendType},
};

} // namespace

ContactVC::~ContactVC() {
    SettingsLook::releaseTable(m_table.get());
}

void ContactVC::viewDidLoad() {
    view()->setBackgroundColor(SettingsLook::background());
    setEdgesForExtendedLayout(kit::RectEdge::None);
    // Read once at load: every later list request and each new entry uses the watch that was
    // current then.
    watchid_ = FuncPublic::IsNull(CurrentWatch::record(), "watchid");
    m_table = std::make_shared<kit::TableView>(SettingsLook::tableFrameBelowBar());
    m_table->setDataSource(this);
    m_table->setDelegate(this);
    view()->addSubview(m_table);

    // The screen owns m_menu and the menu owns these actions, so a strong capture here would keep
    // the screen alive for as long as the menu exists.
    const std::weak_ptr<ContactVC> weakSelf = std::static_pointer_cast<ContactVC>(shared_from_this());
    std::vector<platform::DropDownMenu::Item> items;
    for (const AddItem& item : kAddItems)
        items.push_back(
            {item.title, item.subtitle, kit::Image::named(item.image), [weakSelf, type = item.type] {
                 if (auto self = weakSelf.lock())
                     self->addContacts(type);
             }});
    m_menu = std::make_shared<platform::DropDownMenu>(std::move(items));
    m_menu->setBackgroundColor(SettingsLook::accent());
    m_menu->setTitleColor(kit::Color::white());
    m_menu->setSubtitleColor(kit::Color::white());
    m_menu->setSeparator(kit::Color::white(), 0.5);
    m_menu->setHighlightColor(kit::Color::gray(0.85));
    SettingsLook::swipeBack(*this);
}

void ContactVC::viewWillAppear(bool) {
    if (const auto nav = navigationController()) {
        // Only the administrator gets the add button; for others the bar's second action is
        // nullptr.
        const bool administrator = CurrentWatch::isAdministrator();
        UINavigationBarCategory::setBackgroundImage<ContactVC>(
            *nav->navigationBar(), std::static_pointer_cast<ContactVC>(shared_from_this()),
            FuncPublic::CreatedImageFromFile("RootNavBG", "png"), &ContactVC::PressBack,
            administrator ? &ContactVC::toggleMenu : nullptr, nullptr, "联系人", administrator ? 12 : 18);
    }
    // Asked for on every appearance, so entries saved in EditContactVC show when the editor pops
    // back here.
    getContacts();
}

void ContactVC::viewWillDisappear(bool) {
    // Closes the add menu and each visible row's edit menu so that none stays over the next
    // screen; rows that are off screen are not checked.
    m_menu->close();
    for (const auto& cell : m_table->visibleCells()) {
        if (const auto row = std::dynamic_pointer_cast<ContactCell>(cell); row && row->menuController)
            row->menuController->dismiss();
    }
}

void ContactVC::getContacts() {
    SGGateway::defaultGateway().gateway(*this, &ContactVC::conatctsReturnInfo, kit::Json::object(),
                                        kit::Json{{"watchid", watchid_}}, kListAction, "POST");
    m_table->setTableFooterView(std::make_shared<kit::View>());
}

// A refusal is no list: no rows, and its message shows.
void ContactVC::conatctsReturnInfo(kit::Json& obj) {
    const kit::Json& reply = ApiReply::returnData(obj);
    // Cleared before any branch, so a refusal or an empty reply leaves no stale rows. For example,
    // a refusal after three entries were shown ends with zero rows and the message showing.
    contacts_.clear();
    if (!reply.is_array())
        ReplyNotice::show(reply, *this);
    else if (reply.empty())
        FuncPublic::ShowHUD("没有联系人", *this);
    else
        contacts_.assign(reply.begin(), reply.end());
    // Runs in all three cases, so the table always matches contacts_.
    m_table->reloadData();
}

// The context carries the id that was sent, so that the reply removes that entry and no other.
void ContactVC::delContacts(const std::string& maillistid) {
    const kit::Json sent{{"maillistid", maillistid}};
    SGGateway::defaultGateway().gateway(*this, &ContactVC::delConatctsReturnInfo, sent, sent, kDeleteAction,
                                        "POST");
}

void ContactVC::delConatctsReturnInfo(kit::Json& obj) {
    const kit::Json& reply = ApiReply::returnData(obj);
    if (!ApiReply::isTrue(reply)) {
        ReplyNotice::show(reply, *this);
        return;
    }
    // obj carries the context, so this is the id that delContacts sent. If a reload has dropped
    // that entry meanwhile, the loop finds nothing and the table stays as it is.
    const std::string deleted = FuncPublic::IsNull(obj, "maillistid");
    for (std::size_t row = 0; row < contacts_.size(); ++row) {
        if (FuncPublic::IsNull(contacts_[row], "maillistid") == deleted) {
            // Erased before deleteRows so numberOfRows already reports the smaller count when the
            // table asks. Only the first matching entry goes; the return ends the search.
            contacts_.erase(contacts_.begin() + static_cast<std::ptrdiff_t>(row));
            m_table->deleteRows({kit::IndexPath{0, static_cast<int>(row)}});
            return;
        }
    }
}

// The context carries the watch whose role was handed over.
void ContactVC::transferAdmin(const Contact& contact) {
    const kit::Json watchid = FuncPublic::IsNull(CurrentWatch::record(), "watchid");
    kit::Json parameters = kit::Json::object();
    // phoneSource is the signed-in member's own number and phoneTo is the chosen entry's number.
    parameters["phoneSource"] = RecordStore::userField("mobilenumber");
    parameters["phoneTo"] = contact.phone;
    parameters["watchid"] = watchid;
    SGGateway::defaultGateway().gateway(*this, &ContactVC::transferReturnInfo,
                                        kit::Json{{"watchid", watchid}}, std::move(parameters),
                                        kTransferAction, "POST");
}

void ContactVC::transferReturnInfo(kit::Json& obj) {
    const kit::Json& reply = ApiReply::returnData(obj);
    if (!ApiReply::isTrue(reply)) {
        ReplyNotice::show(reply, *this);
        return;
    }
    storeHandedOver(FuncPublic::IsNull(obj, "watchid"));
    FuncPublic::ShowHUD("转让管理员成功", *this);
}

// The current watch and its copy in the list of bound watches, which the watch chooser copies back, in
// one write of the store.
void ContactVC::storeHandedOver(const std::string& watchid) {
    kit::UserDefaultsChanges changes;
    // The record is taken by value, so only the changed copy is written. Records that are not
    // objects, or that belong to another watch, add nothing to changes.
    const auto handOver = [&](kit::Json record, std::string key) {
        if (!record.is_object() || FuncPublic::IsNull(record, "watchid") != watchid)
            return;
        record["usertype"] = "2";
        changes.set(std::move(key), std::move(record));
    };
    handOver(FuncPublic::GetDefaultInfo(StoreKey::kCurrentWatch), StoreKey::kCurrentWatch);
    const std::vector<kit::Json> watches = RecordStore::storedWatches();
    // Copy i is kept under the key copyUserWatchs(i), so each changed copy goes back to the slot
    // it came from.
    for (std::size_t i = 0; i < watches.size(); ++i)
        handOver(watches[i], StoreKey::copyUserWatchs(static_cast<int>(i)));
    kit::Runtime::current().userDefaults().apply(changes);
}

void ContactVC::addContacts(unsigned type) {
    Contact contact;
    // A watch friend gets calls only and a contact gets position and calls. The editor hides its
    // authority row for friends.
    contact.authority = type == Contact::kFriendType ? Contact::kCallsOnly : Contact::kPositionAndCalls;
    contact.type = type;
    contact.watchid = watchid_;
    auto editor = std::make_shared<EditContactVC>();
    editor->setContact(contact);
    FuncPublic::PushAnimation(*this, std::move(editor));
}

void ContactVC::toggleMenu(kit::Control&) {
    // With ten or more entries the menu neither opens nor closes; only the notice shows.
    if (contacts_.size() >= kLimit) {
        FuncPublic::ShowHUD("一块手表可以与十位家庭成员绑定。", *this);
        return;
    }
    if (m_menu->isOpen())
        m_menu->close();
    else
        m_menu->openIn(*view(), 0);
}

void ContactVC::PressBack(kit::Control&) {
    FuncPublic::PopAnimation(*this);
}

std::shared_ptr<kit::TableViewCell> ContactVC::cellForRow(kit::TableView& table,
                                                          const kit::IndexPath& indexPath) {
    auto cell =
        std::dynamic_pointer_cast<ContactCell>(table.dequeueReusableCell(ContactCell::kReuseIdentifier));
    // A fresh cell is given the screen as its owner, held weakly.
    if (!cell)
        cell = std::make_shared<ContactCell>(weak_from_this());
    // at() throws past the end, so rows must never outnumber contacts_; numberOfRows keeps them
    // equal.
    const Contact contact =
        Contact::initWithDic(contacts_.at(static_cast<std::size_t>(indexPath.row)), watchid_);
    // Rights are read anew from the store for each row, so a hand-over shows up in rows configured
    // after it.
    cell->setContact(contact, {CurrentWatch::isAdministrator(), RecordStore::userField("mobilenumber")});
    const std::weak_ptr<ContactVC> weakSelf = std::static_pointer_cast<ContactVC>(shared_from_this());
    // Needs only the number, so a call can be made even after the screen is gone.
    cell->callBlock = [phone = contact.phone] { PhoneDialer::dial(phone); };
    cell->delBlock = [weakSelf, maillistid = contact.maillistid] {
        if (auto self = weakSelf.lock())
            self->delContacts(maillistid);
    };
    // A copy of the whole entry is kept, so the hand-over targets this row's member even if the
    // cell is later reused for another entry.
    cell->transferBlock = [weakSelf, contact] {
        if (auto self = weakSelf.lock())
            self->transferAdmin(contact);
    };
    return cell;
}

std::optional<double> ContactVC::heightForRow(kit::TableView&, const kit::IndexPath&) {
    return ContactCell::kHeight;
}
