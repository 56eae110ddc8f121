#pragma once

#include "common/PushPayload.h"
#include "kit/ObserverToken.h"
#include "kit/ViewController.h"

#include <concepts>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// What a screen owns to act on the pushes of its own types. From observe() on, every "pushMessageHandle"
// reaches it; one whose type is among the screen's codes goes to that code's member function, the rest
// (other types, no "extras", no "type") are ignored. Codes compare as exact text: "1" is not "01".
// Observing ends with the observer or the screen, whichever goes first.
class PushObserver {
public:
    template <class Screen> using Method = void (Screen::*)(const PushPayload& payload);

    // `screen` must be held by a shared_ptr; it is held weakly. Observing again replaces the codes.
    template <class Screen>
    requires std::derived_from<Screen, kit::ViewController>
    void observe(Screen& screen, std::vector<std::pair<std::string_view, Method<Screen>>> methods) {
        std::weak_ptr<kit::ViewController> weakScreen = screen.weak_from_this();
        Handlers handlers;
        // Not a structured binding: clang 14 (the fuzz build) cannot capture one.
        for (const auto& entry : methods) {
            Method<Screen> method = entry.second;
            handlers.emplace(entry.first, [weakScreen, method](const PushPayload& payload) {
                if (auto alive = weakScreen.lock())
                    (static_cast<Screen&>(*alive).*method)(payload);
            });
        }
        start(weakScreen, std::move(handlers));
    }
    bool isObserving() const { return static_cast<bool>(m_token); }

private:
    using Handlers = std::map<std::string, std::function<void(const PushPayload&)>, std::less<>>;

    void start(const std::weak_ptr<kit::ViewController>& screen, Handlers handlers);

    kit::ObserverToken m_token;
};
