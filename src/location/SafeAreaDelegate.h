#pragma once

#include <string>

// What the naming pop-up asks of its opener: take the chosen name, and close the pop-up.
class SafeAreaDelegate {
public:
    virtual ~SafeAreaDelegate() = default;
    virtual void safeAreaCallBack(const std::string& name) = 0;
    virtual void close() = 0;
};
