#pragma once

#include "kit/TextRange.h"

#include <string>

namespace kit {

class TextField;

// What a text field asks and tells the object that follows it. Every method is optional: the
// defaults agree to everything and do nothing. The field holds its delegate as a plain pointer; the
// delegate's owner clears it (or outlives the field).
class TextFieldDelegate {
public:
    virtual ~TextFieldDelegate() = default;

    virtual bool textFieldShouldBeginEditing(TextField&) { return true; }
    virtual void textFieldDidBeginEditing(TextField&) {}
    virtual bool textFieldShouldEndEditing(TextField&) { return true; }
    virtual void textFieldDidEndEditing(TextField&) {}
    // Before a typed change replaces the range (UTF-16 units) with the replacement; false refuses it.
    virtual bool textFieldShouldChangeCharacters(TextField&, TextRange /*range*/,
                                                 const std::string& /*replacement*/) {
        return true;
    }
    virtual bool textFieldShouldClear(TextField&) { return true; }
    // The return key was pressed.
    virtual bool textFieldShouldReturn(TextField&) { return true; }
};

} // namespace kit
