#pragma once

#include <ostream>

class ShellCommand;

// The shell's answers on behalf of the map kit's services: taps on the map, the phone's position and
// the geocoder's addresses. What cannot be
// done throws ShellError.
class MapCommands {
public:
    // map tap LAT LON: a single tap on the frontmost map at the coordinate (not on a pin).
    // map pin N: taps the view of the map's annotation N, in the order added, from 1.
    // map drag N LAT LON: drags the view of annotation N and drops it at the coordinate.
    static void map(ShellCommand& command, std::ostream& out);
    // locate LAT LON ["ADDRESS"] | locate fail CODE: the phone's next fix (or failure); a waiting
    // location request gets it at once.
    static void locate(ShellCommand& command, std::ostream& out);
    // geocode LAT LON "ADDRESS": the geocoder knows the place's address from now on.
    static void geocode(ShellCommand& command, std::ostream& out);
};
