/*
 * Registers one notification-centre observer for pushes and sends each push to the handler keyed
 * by its type text.
 */
#include "common/PushObserver.h"

#include "kit/Runtime.h"

#include <stdexcept>

void PushObserver::start(const std::weak_ptr<kit::ViewController>& screen, Handlers handlers) {
    // An expired pointer means weak_from_this found no owning shared_ptr, so this throws.
    if (screen.expired())
        throw std::logic_error("PushObserver: the observing screen is not held by a shared_ptr");
    m_token = kit::Runtime::current().notificationCenter().addObserver(
        PushPayload::kNotificationName,
        [handlers = std::move(handlers)](const kit::Notification& notification) {
            const PushPayload payload(notification.object);
            const std::optional<std::string> type = payload.type();
            // A push with no type text is dropped before the lookup.
            if (!type)
                return;
            if (auto handler = handlers.find(*type); handler != handlers.end())
                handler->second(payload);
        });
}
