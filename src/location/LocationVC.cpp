/*
 * Puts the locating text back on the status line, if that label exists yet.
 */
#include "location/LocationVC.h"

#include "kit/Label.h"

void LocationVC::LabelChange() {
    if (m_state)
        m_state->setText(kLocatingText);
}
