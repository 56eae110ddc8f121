#pragma once

// The phone system's version, on which the bars' look and the status-bar offset depend.
struct SystemVersion {
    // The leading number of the version text ("7.0.4" → 7.0), 0 when it does not start with one.
    static double number();
};
