#pragma once

#include "kit/Json.h"
#include "kit/UserDefaultsChanges.h"

#include <optional>
#include <string>
#include <vector>

// The records a sign-in leaves in the store and their removal when the user signs out.
class RecordStore {
public:
    // Stores a successful sign-in reply ("success" already checked by the caller): obj.user as the
    // user record, then the typed password when given (sign-in and registration), the first listed
    // watch as the current one, every listed watch as a copy, their count, and posts "SetService".
    // It removes nothing: an empty list keeps the earlier current watch and copies. A missing or null
    // "userWatchs" counts as empty. A reply whose "obj" or "user" is not a dictionary, or whose
    // "userWatchs" is not a list, is not stored at all: nothing is posted and false is returned. Each
    // text of a record is kept up to what is drawn of it (kit::TextBound).
    static bool storeSignInReply(const kit::Json& reply,
                                 const std::optional<std::string>& typedPassword = std::nullopt);

    // Makes `changes`, then stores the first watch as the current one (none when the list is empty),
    // every watch as a copy and their count, all in one write; watches are kept as storeSignInReply
    // keeps them. Copies beyond the list stay.
    static void storeWatchList(const std::vector<kit::Json>& watches, kit::UserDefaultsChanges changes = {});

    // A field of the signed-in user's record as text, "" when there is none (FuncPublic::IsNull).
    static std::string userField(const std::string& key);

    // Every stored watch copy from 0 up to the count, in stored order; a copy missing from the store
    // reads as null. A count above the number of stored keys is read as that number.
    static std::vector<kit::Json> storedWatches();

    // Removes every stored watch copy ("copy_userWatchs" and digits, whatever the count says), the
    // current watch, the user and the count, with one write of the store: however many watches there
    // are, a crash leaves all of them or none. The password, the flags and other keys stay; nothing is
    // posted.
    static void removeUserAndWatches();

    // Removes the current watch's head image from the web-image cache, then the records
    // (removeUserAndWatches) and the password, then posts "GotoRoot" and "CancelService".
    static void signOut();
};
