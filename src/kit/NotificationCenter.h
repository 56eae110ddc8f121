#pragma once

#include "kit/Notification.h"
#include "kit/ObserverToken.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace kit {

// Delivers notifications synchronously, on the posting thread (the loop's), to the observers of the
// name in the order they were added. An observer removed during a post is not called afterwards.
class NotificationCenter {
public:
    using Handler = std::function<void(const Notification&)>;

    NotificationCenter();
    ~NotificationCenter();
    NotificationCenter(const NotificationCenter&) = delete;
    NotificationCenter& operator=(const NotificationCenter&) = delete;

    [[nodiscard]] ObserverToken addObserver(std::string name, Handler handler);
    void post(const std::string& name, Json object = nullptr, Json userInfo = nullptr);
    std::size_t observerCount(const std::string& name) const;

private:
    struct Observer {
        std::string name;
        Handler handler;
        bool removed = false;
    };
    struct Observers {
        std::vector<std::shared_ptr<Observer>> list;
    };

    // Shared with the tokens, which may outlive the centre.
    std::shared_ptr<Observers> m_observers;
};

} // namespace kit
