/*
 * Keeps observers in a list shared with the tokens it hands out. A token's removal marks its
 * observer and erases it, and post walks a copy of the list, skipping marked entries. Handlers can
 * therefore add or remove observers without breaking the loop.
 */
#include "kit/NotificationCenter.h"

#include <algorithm>

namespace kit {

NotificationCenter::NotificationCenter() : m_observers(std::make_shared<Observers>()) {
}

NotificationCenter::~NotificationCenter() {
    // With every observer marked, a post still walking its snapshot calls none of them once the
    // centre is gone.
    for (auto& observer : m_observers->list)
        observer->removed = true;
}

ObserverToken NotificationCenter::addObserver(std::string name, Handler handler) {
    auto observer = std::make_shared<Observer>(Observer{std::move(name), std::move(handler)});
    m_observers->list.push_back(observer);
    std::weak_ptr<Observers> observers = m_observers;
    std::weak_ptr<Observer> weakObserver = observer;
    return ObserverToken([observers, weakObserver] {
        // If either lock fails, the centre or the observer is gone and the removal does nothing.
        auto list = observers.lock();
        auto removed = weakObserver.lock();
        if (!list || !removed)
            return;
        removed->removed = true;
        std::erase(list->list, removed);
    });
}

void NotificationCenter::post(const std::string& name, Json object, Json userInfo) {
    const Notification notification{name, std::move(object), std::move(userInfo)};
    // A copy, so that handlers may add or remove observers while this post runs.
    const auto snapshot = m_observers->list;
    for (const auto& observer : snapshot) {
        if (observer->removed || observer->name != name)
            continue;
        auto handler = observer->handler; // the observer may be removed by its own handler
        handler(notification);
    }
}

std::size_t NotificationCenter::observerCount(const std::string& name) const {
    return std::count_if(m_observers->list.begin(), m_observers->list.end(),
                         [&](const auto& observer) { return observer->name == name; });
}

} // namespace kit
