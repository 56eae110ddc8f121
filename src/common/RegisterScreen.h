#pragma once

#include "common/ScreenRegistry.h"
#include "kit/Json.h"

#include <memory>
#include <string>

// Adds a screen class to the registry under its class name. A screen that is handed values before it is
// shown (it has setHandOver) gets the values `open CLASS JSON` passes; any other screen takes none.
template <class Screen> void registerScreen(ScreenRegistry& registry, const std::string& className) {
    if constexpr (requires(Screen & screen, const kit::Json& values) { screen.setHandOver(values); }) {
        registry.add(className, ScreenRegistry::ValuesFactory([](const kit::Json& values) {
                         auto screen = std::make_shared<Screen>();
                         screen->setHandOver(values);
                         return kit::ViewControllerPtr(std::move(screen));
                     }));
    } else {
        registry.add(className, ScreenRegistry::Factory(
                                    [] { return kit::ViewControllerPtr(std::make_shared<Screen>()); }));
    }
}
