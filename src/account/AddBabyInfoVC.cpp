#include "account/AddBabyInfoVC.h"

#include "kit/NavigationController.h"

void AddBabyInfoVC::returnHome() {
    if (const auto navigation = navigationController())
        navigation->popToRootViewController(true);
}
