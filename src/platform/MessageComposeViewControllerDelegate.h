#pragma once

namespace platform {

class MessageComposeViewController;

// How the person left the message composer, with the framework's codes.
enum class MessageComposeResult { Cancelled = 0, Sent = 1, Failed = 2 };

// Learns how the message composer ended. The composer does not dismiss itself.
class MessageComposeViewControllerDelegate {
public:
    virtual ~MessageComposeViewControllerDelegate() = default;
    virtual void messageComposeViewController(MessageComposeViewController& controller,
                                              MessageComposeResult result) = 0;
};

} // namespace platform
