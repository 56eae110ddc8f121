/*
 * This child-details form reaches home by popping the navigation stack to its root.
 */
#include "account/AddBabyInfoVC.h"

void AddBabyInfoVC::returnHome() {
    popToRoot();
}
