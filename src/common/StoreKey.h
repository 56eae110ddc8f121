#pragma once

#include <string>

// Keys of the records that a sign-in stores and a sign-out removes.
struct StoreKey {
    // The signed-in user's record; its presence means signed in.
    static constexpr const char* kUser = "user";
    // Kept in the credential store, never among the preferences.
    static constexpr const char* kPassword = "password";
    // The current watch: a copy of one of the copyUserWatchs records.
    static constexpr const char* kCurrentWatch = "userWatchs0";
    // The number of bound watches as decimal text; readers stop at it.
    static constexpr const char* kWatchCount = "watchCount";

    // "copy_userWatchs%d": every bound watch in the order of the last sign-in reply, from 0.
    static std::string copyUserWatchs(int index) { return "copy_userWatchs" + std::to_string(index); }
};
