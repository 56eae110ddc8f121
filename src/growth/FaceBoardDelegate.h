#pragma once

namespace kit {
class TextView;
}

// Told by the face board after it changed the text view's text.
class FaceBoardDelegate {
public:
    virtual ~FaceBoardDelegate() = default;
    virtual void textViewDidChange(kit::TextView&) {}
};
