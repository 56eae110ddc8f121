/*
 * A move-only owner of a removal callback. Moving transfers the callback and empties the source;
 * reset, assignment over a live token, or destruction runs it once.
 */
#pragma once

#include <functional>
#include <utility>

namespace kit {

// Keeps one observation alive; destroying or resetting the token removes the observer.
class ObserverToken {
public:
    ObserverToken() = default;
    explicit ObserverToken(std::function<void()> remove) : m_remove(std::move(remove)) {}
    ObserverToken(ObserverToken&& other) noexcept : m_remove(std::exchange(other.m_remove, nullptr)) {}
    ObserverToken& operator=(ObserverToken&& other) noexcept {
        if (this != &other) {
            reset();
            m_remove = std::exchange(other.m_remove, nullptr);
        }
        return *this;
    }
    ObserverToken(const ObserverToken&) = delete;
    ObserverToken& operator=(const ObserverToken&) = delete;
    ~ObserverToken() { reset(); }

    void reset() {
        // The callback is cleared before it runs, so a removal that resets this token again cannot
        // run it twice.
        if (auto remove = std::exchange(m_remove, nullptr))
            remove();
    }
    explicit operator bool() const { return static_cast<bool>(m_remove); }

private:
    std::function<void()> m_remove;
};

} // namespace kit
