/*
 * Keeps one map per runtime from screen class names to factories, and makes screens from it. Both
 * add overloads store a factory that takes values: the plain one is wrapped to ignore them and is
 * marked as taking none. Each create looks the name up, runs the factory and passes the result
 * through made, which rejects a null screen. The map is ordered, so class names come out sorted.
 */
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
    // The wrapper drops the values, and takesValues false makes the two-argument create refuse any
    // non-empty object.
    m_factories[className] = {[factory = std::move(factory)](const kit::Json&) { return factory(); }, false};
}

void ScreenRegistry::add(const std::string& className, ValuesFactory factory) {
    if (!factory)
        throw std::invalid_argument("ScreenRegistry::add: no factory for \"" + className + "\"");
    m_factories[className] = {std::move(factory), true};
}

std::vector<std::string> ScreenRegistry::classNames() const {
    std::vector<std::string> names;
    for (const auto& [name, entry] : m_factories)
        names.push_back(name);
    return names;
}

kit::ViewControllerPtr ScreenRegistry::create(const std::string& className) const {
    const auto it = m_factories.find(className);
    if (it == m_factories.end()) {
        // Unlike in the two-argument create, a missing name is not an error here.
        kit::log("ScreenRegistry: no screen registered as \"" + className + "\"; a plain screen stands in");
        return std::make_shared<kit::ViewController>();
    }
    // A factory registered as taking values gets an empty object here.
    return made(className, it->second.make(kit::Json::object()));
}

kit::ViewControllerPtr ScreenRegistry::create(const std::string& className, const kit::Json& values) const {
    const auto it = m_factories.find(className);
    if (it == m_factories.end())
        throw std::invalid_argument("no screen is registered as \"" + className + "\"");
    if (!values.is_object())
        throw std::invalid_argument("the values for \"" + className + "\" must be a JSON object");
    if (!it->second.takesValues && !values.empty())
        throw std::invalid_argument("\"" + className + "\" takes no values");
    return made(className, it->second.make(values));
}

kit::ViewControllerPtr ScreenRegistry::made(const std::string& className, kit::ViewControllerPtr screen) {
    if (!screen)
        throw std::logic_error("ScreenRegistry::create: the factory of \"" + className + "\" made no screen");
    return screen;
}
