#pragma once

#include "kit/Runtime.h"

#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <tuple>
#include <utility>

// A request is one per tap: while a request is on the wire, the same request from the same sender is not
// sent again. Both server clients ask this rule, each about its own kind of request, and each ends a
// request's mark on every ending: reply, refusal, unreadable reply, HTTP error, dropped connection,
// time-out. New content (a message typed and sent again) is never marked, and so always goes.
// Run-loop thread only.
template <class Request> class RequestsOnTheWire {
public:
    struct Key {
        // The screen that sent it, or nobody. Compared by owner, so that a screen that is gone is never
        // taken for a new one at the same address.
        std::weak_ptr<const void> sender;
        std::string action;
        // The parameters, in one fixed text form.
        std::string parameters;
    };

private:
    struct KeyLess {
        bool operator()(const Key& a, const Key& b) const {
            const std::owner_less<std::weak_ptr<const void>> before;
            if (before(a.sender, b.sender))
                return true;
            if (before(b.sender, a.sender))
                return false;
            return std::tie(a.action, a.parameters) < std::tie(b.action, b.parameters);
        }
    };
    using Requests = std::map<Key, std::weak_ptr<Request>, KeyLess>;

public:
    // While it lives and has not ended, its request is on the wire. Kept by the request (or what answers
    // it), so that a request that is gone is never taken for one on the wire.
    class Mark {
    public:
        Mark() = default;
        ~Mark() { end(); }
        Mark(Mark&& other) noexcept
            : m_requests(std::exchange(other.m_requests, {})), m_entry(other.m_entry) {}
        Mark& operator=(Mark&& other) noexcept {
            if (this != &other) {
                end();
                m_requests = std::exchange(other.m_requests, {});
                m_entry = other.m_entry;
            }
            return *this;
        }
        Mark(const Mark&) = delete;
        Mark& operator=(const Mark&) = delete;

        // The request is no longer on the wire: the same request may go again.
        void end() {
            if (auto requests = std::exchange(m_requests, {}).lock())
                requests->erase(m_entry);
        }

    private:
        friend class RequestsOnTheWire;
        Mark(std::weak_ptr<Requests> requests, typename Requests::iterator entry)
            : m_requests(std::move(requests)), m_entry(entry) {}

        std::weak_ptr<Requests> m_requests;
        typename Requests::iterator m_entry;
    };

    static RequestsOnTheWire& shared() { return kit::Runtime::current().singleton<RequestsOnTheWire>(); }

    // The request on the wire under `key`, or null.
    std::shared_ptr<Request> find(const Key& key) const {
        const auto found = m_requests->find(key);
        return found == m_requests->end() ? nullptr : found->second.lock();
    }

    // Marks `request` as on the wire under `key` until the mark ends. Throws std::logic_error when a
    // request is on the wire under `key` already: ask find() first.
    [[nodiscard]] Mark put(Key key, std::weak_ptr<Request> request) {
        const auto [entry, added] = m_requests->try_emplace(std::move(key), std::move(request));
        if (!added)
            throw std::logic_error("RequestsOnTheWire: " + entry->first.action + " is on the wire already");
        return Mark(m_requests, entry);
    }

private:
    // Shared with the marks, which may outlive the registry at the end of a runtime.
    std::shared_ptr<Requests> m_requests = std::make_shared<Requests>();
};
