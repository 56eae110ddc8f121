/*
 * Gives the shared web screen the FAQ title and the FAQ page address.
 */
#include "growth/PrombleVC.h"

#include "growth/FaqAddress.h"

PrombleVC::PrombleVC() : SharedWebPageVC("常见问题") {
}

std::string PrombleVC::pageAddress() const {
    return FaqAddress::page();
}
