#pragma once

#include "common/PushObserver.h"
#include "growth/CellFrameModel.h"
#include "kit/Json.h"
#include "kit/ObserverToken.h"
#include "kit/TableViewDataSource.h"
#include "kit/TableViewDelegate.h"
#include "kit/TextFieldDelegate.h"
#include "kit/ViewController.h"

#include <memory>
#include <vector>

namespace kit {
class Control;
class ImageView;
class TableView;
class TextField;
struct Notification;
} // namespace kit

// "朗禾伴客服": the user's written exchange with the service staff, loaded from the server each time the
// screen comes on screen, and a field at the bottom that sends a new text. While it is on screen it marks
// itself under "FlagRecordtwo", so that the home screen holds back the service banner; a staff reply
// pushed meanwhile reloads the exchange instead.
class ServerVC : public kit::ViewController,
                 private kit::TableViewDataSource,
                 private kit::TableViewDelegate,
                 private kit::TextFieldDelegate {
public:
    static constexpr const char* kAddServiceNotification = "AddService";
    static constexpr const char* kHistoryAction = "FeedBackAction_getFeedBacks.action";
    static constexpr const char* kSaveAction = "FeedBackAction_save.action";
    static constexpr double kInputBarHeight = 44;

    ~ServerVC() override;

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidDisappear(bool animated) override;

    void PressBack(kit::Control& sender);
    // A staff bubble with the stored "Answer".
    void AddService();
    void endEdit();

    // Replies: the history, and the answer to a sent message.
    void ReturnInfo(const kit::Json& context);
    void ReturnInfotwo(const kit::Json& context);

    const std::vector<std::shared_ptr<CellFrameModel>>& cellFrameDatas() const { return m_cellFrameDatas; }
    kit::TableView& chatView() { return *m_chatView; }
    kit::TextField& textField() { return *m_textField; }

private:
    void requestHistory();
    void pushServiceReply(const PushPayload& payload);
    void keyboardWillChange(const kit::Notification& notification);
    // Appends a row built here; its time shows unless the row above has the same time.
    void appendMessage(MessageModel message, bool animated);
    void scrollToBottom(bool animated);
    static std::string signedInMobileNumber();

    bool textFieldShouldReturn(kit::TextField& field) override;
    void scrollViewWillBeginDragging(kit::ScrollView&) override { endEdit(); }
    int numberOfRows(kit::TableView&, int) override { return static_cast<int>(m_cellFrameDatas.size()); }
    std::shared_ptr<kit::TableViewCell> cellForRow(kit::TableView& table,
                                                   const kit::IndexPath& indexPath) override;
    std::optional<double> heightForRow(kit::TableView&, const kit::IndexPath& indexPath) override;

    std::vector<std::shared_ptr<CellFrameModel>> m_cellFrameDatas;
    std::shared_ptr<kit::TableView> m_chatView;
    std::shared_ptr<kit::ImageView> m_toolBar;
    std::shared_ptr<kit::TextField> m_textField;
    // How far the keyboard has moved the view up from its place under the bar.
    double m_keyboardShift = 0;
    kit::ObserverToken m_keyboardObserver;
    kit::ObserverToken m_addServiceObserver;
    PushObserver m_pushObserver;
};
