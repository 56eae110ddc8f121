/*
 * This child-details form reaches home through gotoRoot.
 */
#include "account/AddBabyInfoTwoVC.h"

void AddBabyInfoTwoVC::GoHome() {
    gotoRoot();
}
