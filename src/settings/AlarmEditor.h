#pragma once

#include "common/PendingRequest.h"
#include "common/PickerVC.h"
#include "kit/Json.h"
#include "kit/TableViewDataSource.h"
#include "kit/TableViewDelegate.h"
#include "kit/TextFieldDelegate.h"
#include "kit/Timer.h"

#include <memory>
#include <string>

namespace kit {
class Control;
class Label;
class TableView;
class TextField;
} // namespace kit

// What the two alarm screens share ("编辑闹钟"): the rows time, cycle and label, the pickers that fill
// them, building the content, and sending it once per press: while a request is under way, and after
// a success until the screen has gone back 1.2 seconds later, presses are ignored.
class AlarmEditor : public PickerVC,
                    private kit::TableViewDataSource,
                    private kit::TableViewDelegate,
                    private kit::TextFieldDelegate {
public:
    static constexpr int kFirstValueTag = 30000;
    static constexpr kit::Seconds kReturnDelay{1.2};

    ~AlarmEditor() override;

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;

    void PressBack(kit::Control& sender);
    void PressConfirm(kit::Control& sender);
    void PressDone() override;
    // Gateway reply of a save, an update or a delete.
    void ReturnInfotwo(const kit::Json& context);

    kit::TableView& table() { return *m_table; }
    kit::TextField& account() { return *m_account; }
    std::string valueOfRow(int row) const;
    // The content the rows make now.
    std::string content() const;

protected:
    // The rows' first values: time "HH:mm", cycle text, label.
    struct Values {
        std::string time;
        std::string cycle;
        std::string label;
    };
    virtual Values initialValues() const = 0;
    // The week code of the cycle row.
    virtual std::string weekCode() const;
    // Sends the content with ReturnInfotwo as the reply method.
    virtual void sendContent(const std::string& content) = 0;
    // Sends one request (`send` returns the gateway's PendingRequest) unless one is under way, whatever its
    // action, or the screen is leaving.
    template <class Send> void sendOnce(Send send) {
        if (m_leaving || m_request.isAwaitingReply())
            return;
        m_request = send();
    }
    // Whether the cycle was picked on the wheel since the screen opened.
    bool cyclePicked() const { return m_cyclePicked; }

private:
    void buildTable();

    int numberOfRows(kit::TableView&, int) override { return 3; }
    std::shared_ptr<kit::TableViewCell> cellForRow(kit::TableView& table,
                                                   const kit::IndexPath& indexPath) override;
    std::optional<double> heightForRow(kit::TableView&, const kit::IndexPath&) override { return 50; }
    std::optional<double> heightForHeader(kit::TableView&, int) override { return 20; }
    void didSelectRow(kit::TableView& table, const kit::IndexPath& indexPath) override;
    bool textFieldShouldReturn(kit::TextField& field) override;

    std::shared_ptr<kit::TableView> m_table;
    std::shared_ptr<kit::TextField> m_account;
    std::shared_ptr<kit::Label> m_values[3];
    // 1 the time row, 2 the cycle row.
    int Type = 0;
    bool m_cyclePicked = false;
    // Ends on every ending of the request, the time-out and replies that cannot be read included.
    PendingRequest m_request;
    // Saved or deleted: the screen goes back.
    bool m_leaving = false;
    kit::Timer m_return;
};
