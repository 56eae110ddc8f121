#pragma once

#include <memory>
#include <string>

namespace kit {
class ViewController;
}

// One kept tab screen: the screen ("Nav") and the class name it was created by ("ClassName").
struct TabScreen {
    std::shared_ptr<kit::ViewController> Nav;
    std::string ClassName;
};
