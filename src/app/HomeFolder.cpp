/*
 * Creates the sandbox's folders with their parents, then gives the keychain folder's owner, alone,
 * full access.
 */
#include "app/HomeFolder.h"

void HomeFolder::layOut() const {
    for (const auto& folder : {documents(), preferences(), keychain(), caches(), chatBuffer()})
        std::filesystem::create_directories(folder);
    std::filesystem::permissions(keychain(), std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::replace);
}
