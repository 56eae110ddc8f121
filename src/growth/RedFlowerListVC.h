#pragma once

#include "kit/Control.h"
#include "kit/Json.h"
#include "kit/TableView.h"
#include "kit/TableViewDataSource.h"
#include "kit/TableViewDelegate.h"
#include "kit/ViewController.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

// What the two target-history screens share: a plain list of server records under a bar with a back
// arrow, asked for again each time the screen comes on screen. An empty list hides the table; a reply
// of another shape changes nothing.
class RedFlowerListVC : public kit::ViewController,
                        protected kit::TableViewDataSource,
                        protected kit::TableViewDelegate {
public:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

    const std::vector<kit::Json>& rows() const { return datasource; }
    const std::shared_ptr<kit::TableView>& listTable() const { return table; }

    void PressBack(kit::Control& sender);
    void ReturnInfo(const kit::Json& obj);

protected:
    virtual std::string title() const = 0;
    // Sends the screen's request, whose reply goes to ReturnInfo.
    virtual void request() = 0;
    // The records of a reply, or nothing for a reply of another shape.
    virtual std::optional<std::vector<kit::Json>> recordsOf(const kit::Json& reply) const = 0;

    int numberOfRows(kit::TableView&, int) override { return static_cast<int>(datasource.size()); }

    std::vector<kit::Json> datasource;
    std::shared_ptr<kit::TableView> table;
};
