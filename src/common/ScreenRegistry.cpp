#include "common/ScreenRegistry.h"

#include "kit/Log.h"
#include "kit/Runtime.h"

#include <stdexcept>

ScreenRegistry& ScreenRegistry::shared() {
    return kit::Runtime::current().singleton<ScreenRegistry>();
}

void ScreenRegistry::add(const std::string& className, Factory factory) {
    if (!factory)
        throw std::invalid_argument("ScreenRegistry::add: no factory for \"" + className + "\"");
    m_factories[className] = std::move(factory);
}

kit::ViewControllerPtr ScreenRegistry::create(const std::string& className) const {
    const auto it = m_factories.find(className);
    if (it == m_factories.end()) {
        kit::log("ScreenRegistry: no screen registered as \"" + className + "\"; a plain screen stands in");
        return std::make_shared<kit::ViewController>();
    }
    kit::ViewControllerPtr screen = it->second();
    if (!screen)
        throw std::logic_error("ScreenRegistry::create: the factory of \"" + className + "\" made no screen");
    return screen;
}
