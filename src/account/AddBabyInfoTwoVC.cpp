#include "account/AddBabyInfoTwoVC.h"

#include "kit/Runtime.h"

void AddBabyInfoTwoVC::GoHome() {
    kit::Runtime::current().notificationCenter().post("GotoRoot");
}
