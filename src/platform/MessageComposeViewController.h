#pragma once

#include "kit/ViewController.h"
#include "platform/MessageComposeViewControllerDelegate.h"

#include <memory>
#include <string>
#include <vector>

namespace platform {

// Stands where the text-message composer stood: a screen showing the recipients and the body of a
// message the person may send. Nothing is sent from here; a test or the shell decides how the person
// left it (sent, cancelled, failed), which the composer tells its delegate. Each showing is recorded as
// a system event: `sms composer shown: body "TEXT"`, then ` to "NUMBER", ...` when it has recipients.
class MessageComposeViewController : public kit::ViewController {
public:
    // This phone can always send texts.
    static bool canSendText() { return true; }

    const std::vector<std::string>& recipients() const { return m_recipients; }
    void setRecipients(std::vector<std::string> recipients) { m_recipients = std::move(recipients); }
    const std::string& body() const { return m_body; }
    void setBody(std::string body) { m_body = std::move(body); }
    // Not owned.
    void setMessageComposeDelegate(std::weak_ptr<MessageComposeViewControllerDelegate> delegate) {
        m_delegate = std::move(delegate);
    }

    // How the person left the composer. Refused (false) while it is not on screen.
    bool finish(MessageComposeResult result);

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

private:
    std::vector<std::string> m_recipients;
    std::string m_body;
    std::weak_ptr<MessageComposeViewControllerDelegate> m_delegate;
};

} // namespace platform
