#pragma once

#include <string>
#include <vector>

// The relationships to the child that the binding forms offer on their wheel, in this order.
struct Relationships {
    static const std::vector<std::string>& choices() {
        static const std::vector<std::string> kChoices{"爸爸", "妈妈", "爷爷", "奶奶",
                                                       "外公", "外婆", "家人"};
        return kChoices;
    }
};
