#pragma once

#include "growth/SharedWebPageVC.h"

#include <string>

// One handbook tip: its page, shared as a snapshot with the tip's title and address, or opened in the
// browser.
class DictionDetailVC : public SharedWebPageVC {
public:
    DictionDetailVC();

    // With animation only: the bar with the back button alone until the page has appeared.
    void viewWillAppear(bool animated) override;
    void SuccessShare();

    const std::string& url() const { return m_url; }
    void setUrl(std::string url) { m_url = std::move(url); }
    // The tip's title, which a share carries.
    const std::string& title() const { return m_title; }
    void setTitle(std::string title) { m_title = std::move(title); }

protected:
    std::string pageAddress() const override { return m_url; }
    void share(const std::string& snapshot) override;

private:
    std::string m_url;
    std::string m_title;
};
