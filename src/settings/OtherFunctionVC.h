#pragma once

#include "kit/Json.h"
#include "kit/TableViewDataSource.h"
#include "kit/TableViewDelegate.h"
#include "kit/ViewController.h"

#include <memory>
#include <optional>
#include <string>

class SGPopSelectView;
namespace kit {
class Control;
class GestureRecognizer;
class TableView;
} // namespace kit
namespace platform {
class ProgressHUD;
}

// "其它功能": the safe-area list, the remote shut-down and find-the-watch commands, and the watch's
// volume picked from a pop-up list.
class OtherFunctionVC : public kit::ViewController,
                        private kit::TableViewDataSource,
                        private kit::TableViewDelegate {
public:
    enum RowIndex { SafeAreaRow, ShutDownRow, FindRow, VolumeRow };

    ~OtherFunctionVC() override;

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

    void back(kit::Control& sender);
    void getVolume();
    void setVolume(int level);
    void getVolumeReturnInfo(const kit::Json& context);
    void setVolumeReturnInfo(const kit::Json& context);
    void hidePopView(kit::GestureRecognizer& recognizer);
    // The progress HUD over the view, made and shown when there is none.
    std::shared_ptr<platform::ProgressHUD> popWindow();

    kit::TableView& table() { return *m_table; }
    SGPopSelectView& volumeList() { return *m_volumeList; }
    // The level the watch reported or last accepted; none until a read or a set succeeds.
    std::optional<int> level() const { return m_level; }

private:
    struct Command;
    void sendCommand(const Command& command);
    void volumePicked(int index);
    // The list's mark follows the known level.
    void markLevel();

    int numberOfRows(kit::TableView&, int) override;
    std::shared_ptr<kit::TableViewCell> cellForRow(kit::TableView& table,
                                                   const kit::IndexPath& indexPath) override;
    std::optional<double> heightForRow(kit::TableView&, const kit::IndexPath&) override { return 60; }
    std::optional<double> heightForFooter(kit::TableView&, int) override { return 2; }
    void didSelectRow(kit::TableView& table, const kit::IndexPath& indexPath) override;

    std::shared_ptr<kit::TableView> m_table;
    std::shared_ptr<SGPopSelectView> m_volumeList;
    std::shared_ptr<platform::ProgressHUD> m_popWindow;
    std::optional<int> m_level;
    // The level sent by the set under way.
    std::optional<int> m_requestedLevel;
};
