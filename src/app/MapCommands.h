#pragma once

#include <ostream>

class ShellCommand;

// The shell's fingers on the map and its answers on behalf of the map kit's services: the phone's position
// and the geocoder's addresses. Every touch goes through the window, as a finger's. What cannot be done
// throws ShellError.
class MapCommands {
public:
    // map tap LAT LON: a finger taps the frontmost map where the place is drawn (it must land on the map).
    // map pin N: a finger taps the middle of the view of the map's annotation N, in the order added, from 1.
    // map drag N LAT LON: a finger rests on the view of annotation N until it is picked up, carries it to
    // where the place is drawn and lifts; an error when the pin did not end there.
    static void map(ShellCommand& command, std::ostream& out);
    // locate LAT LON ["ADDRESS"] | locate fail CODE: the phone's next fix (or failure); a waiting
    // location request gets it at once.
    static void locate(ShellCommand& command, std::ostream& out);
    // geocode LAT LON "ADDRESS": the geocoder knows the place's address from now on.
    static void geocode(ShellCommand& command, std::ostream& out);
};
