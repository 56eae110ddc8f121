/*
 * Runs the shell's mic and proximity commands on the shared audio session, microphone and
 * proximity sensor, and prints the state that results.
 */
#include "app/DeviceCommands.h"

#include "app/ShellCommand.h"
#include "app/ShellError.h"
#include "kit/View.h"
#include "platform/AudioSession.h"
#include "platform/Microphone.h"
#include "platform/ProximitySensor.h"

void DeviceCommands::mic(ShellCommand& command, std::ostream& out) {
    const std::string what = command.text("a WAV file, silence, deny or allow");
    command.end();
    auto& session = platform::AudioSession::shared();
    // deny and allow change only the record permission and leave the microphone's source alone;
    // any word other than these and silence is taken as a file path.
    if (what == "deny" || what == "allow") {
        session.setRecordPermission(what == "deny" ? platform::AudioSession::RecordPermission::Denied
                                                   : platform::AudioSession::RecordPermission::Granted);
        out << "microphone " << (what == "deny" ? "denied" : "allowed") << "\n";
        return;
    }
    auto& microphone = platform::Microphone::shared();
    if (what == "silence") {
        microphone.hearSilence();
    } else {
        std::string error;
        // A file the microphone cannot use becomes a ShellError carrying the reason hearFile
        // reported.
        if (!microphone.hearFile(what, &error))
            throw ShellError("the microphone cannot hear " + what + ": " + error);
    }
    out << "microphone hears " << microphone.sourceName() << "\n";
}

void DeviceCommands::proximity(ShellCommand& command, std::ostream& out) {
    const std::string where = command.word("near or away");
    command.end();
    // end() runs first, so extra words are reported before a wrong position word.
    if (where != "near" && where != "away")
        throw ShellError("proximity is near or away, not " + kit::quoted(where));
    auto& sensor = platform::ProximitySensor::shared();
    // Told before the sensing, whose listener may switch monitoring off.
    out << "proximity " << where << (sensor.isMonitoringEnabled() ? "" : " (not monitored)") << "\n";
    sensor.sense(where == "near");
}
