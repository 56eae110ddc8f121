#pragma once

#include "growth/SharedWebPageVC.h"

// "常见问题": the FAQ server's page "/comm_problem.html" in a web view, with a share sheet that saves a
// snapshot of the page or opens it in the browser.
class PrombleVC : public SharedWebPageVC {
public:
    PrombleVC();

protected:
    std::string pageAddress() const override;
    // The snapshot is all: the FAQ page has no share of its own.
    void share(const std::string&) override {}
};
