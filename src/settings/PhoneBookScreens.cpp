/*
 * Registers the phone book, the entry editor and the avatar chooser with a ScreenRegistry, each
 * under its own class name, so other screens can create them by that name.
 */
#include "settings/PhoneBookScreens.h"

#include "common/RegisterScreen.h"
#include "settings/ContactVC.h"
#include "settings/EditContactVC.h"
#include "settings/HeadImageChosseVC.h"

namespace settings {

void registerPhoneBookScreens(ScreenRegistry& registry) {
    registerScreen<ContactVC>(registry, "ContactVC");
    registerScreen<EditContactVC>(registry, "EditContactVC");
    registerScreen<HeadImageChosseVC>(registry, "HeadImageChosseVC");
}

} // namespace settings
