#include "settings/PhoneBookScreens.h"

#include "common/ScreenRegistry.h"
#include "settings/ContactVC.h"
#include "settings/EditContactVC.h"
#include "settings/HeadImageChosseVC.h"

namespace settings {

void registerPhoneBookScreens(ScreenRegistry& registry) {
    registry.add("ContactVC", [] { return std::make_shared<ContactVC>(); });
    registry.add("EditContactVC", [] { return std::make_shared<EditContactVC>(); });
    registry.add("HeadImageChosseVC", [] { return std::make_shared<HeadImageChosseVC>(); });
}

} // namespace settings
