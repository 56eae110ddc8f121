#pragma once

#include "kit/Control.h"

#include <map>
#include <optional>

namespace kit {

// Values a control keeps per state (a button's titles, colours and images). A state without a value
// of its own shows the Normal state's, as the framework does.
template <class T> class ControlStateValues {
public:
    // nullopt removes the state's own value.
    void set(ControlState state, std::optional<T> value) {
        if (value)
            m_values[state] = std::move(*value);
        else
            m_values.erase(state);
    }
    // The state's value, else the Normal one, else nullptr.
    const T* find(ControlState state) const {
        if (auto it = m_values.find(state); it != m_values.end())
            return &it->second;
        if (auto it = m_values.find(ControlState::Normal); it != m_values.end())
            return &it->second;
        return nullptr;
    }

private:
    std::map<ControlState, T> m_values;
};

} // namespace kit
