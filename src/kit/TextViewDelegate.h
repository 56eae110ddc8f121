#pragma once

#include "kit/TextRange.h"

#include <string>

namespace kit {

class TextView;

// What a text view asks and tells the object that follows it. Every method is optional: the defaults
// agree to everything and do nothing. The view holds its delegate as a plain pointer; the delegate's
// owner clears it (or outlives the view).
class TextViewDelegate {
public:
    virtual ~TextViewDelegate() = default;

    virtual bool textViewShouldBeginEditing(TextView&) { return true; }
    virtual void textViewDidBeginEditing(TextView&) {}
    virtual bool textViewShouldEndEditing(TextView&) { return true; }
    virtual void textViewDidEndEditing(TextView&) {}
    // Before a typed change replaces the range (UTF-16 units) with the replacement; false refuses it.
    virtual bool textViewShouldChangeText(TextView&, TextRange /*range*/,
                                          const std::string& /*replacement*/) {
        return true;
    }
    // After a typed change (not after setText).
    virtual void textViewDidChange(TextView&) {}
};

} // namespace kit
