/*
 * Runs the program from start to end. main reads the flags and turns failures into exit statuses.
 * The constructor loads the settings, lays out the home folder, builds the runtime that holds
 * AppSettings and registers the screens. run launches the application, then either lets time pass
 * for a set number of seconds or feeds commands from a script or the input stream to the shell.
 */
#include "app/WatchApp.h"

#include "account/AccountScreens.h"
#include "app/SettingsFile.h"
#include "app/Settling.h"
#include "app/Shell.h"
#include "chat/ChatScreens.h"
#include "common/AppDelegate.h"
#include "common/ScreenRegistry.h"
#include "growth/GrowthScreens.h"
#include "kit/Application.h"
#include "kit/ViewPainters.h"
#include "location/LocationScreens.h"
#include "platform/Camera.h"
#include "platform/UiPiecePainters.h"
#include "settings/SettingsScreens.h"

#include <fstream>
#include <stdexcept>

int WatchApp::main(const std::vector<std::string>& arguments, const std::filesystem::path& defaultHome,
                   std::istream& in, std::ostream& out, std::ostream& err) {
    try {
        auto line = CommandLine::parse(arguments, defaultHome);
        if (line.help) {
            out << CommandLine::usage() << CommandLine::helpText();
            return 0;
        }
        line.checkFiles();
        WatchApp app(std::move(line));
        // Only a warning: the program still runs.
        if (!app.hasApiAddress())
            err << "watchapp: apiBaseUrl is not set (in the settings or with --api): no request can reach "
                   "the "
                   "server\n";
        return app.run(in, out);
    } catch (const std::invalid_argument& error) {
        err << "watchapp: " << error.what() << "\n" << CommandLine::usage();
        return 2;
    } catch (const std::exception& error) {
        err << "watchapp: " << error.what() << "\n";
        return 1;
    }
}

bool WatchApp::hasApiAddress() const {
    return !m_runtime->singleton<AppSettings>().apiBaseUrl.empty();
}

WatchApp::WatchApp(CommandLine line) : m_line(std::move(line)), m_home(m_line.home) {
    // Settings the application cannot use stop it before it makes anything.
    auto settings = SettingsFile::load(m_line.config.value_or(m_home.settingsFile()), m_line.apiBaseUrl);
    m_home.layOut();
    m_runtime = std::make_unique<kit::Runtime>(
        kit::RuntimeOptions{.home = m_home.root(), .manualClock = m_line.virtualClock});
    // The camera counts as absent only when the setting is exactly "none".
    platform::Camera::shared().setPresent(settings.camera != "none");
    m_runtime->install(std::make_shared<AppSettings>(std::move(settings)));
    platform::addUiPiecePainters(kit::ViewPainters::shared());
    registerScreens();
}

void WatchApp::registerScreens() {
    auto& registry = ScreenRegistry::shared();
    account::registerAccountScreens(registry);
    chat::registerChatScreens(registry);
    location::registerLocationScreens(registry);
    settings::registerSettingsScreens(registry);
    growth::registerGrowthScreens(registry);
}

void WatchApp::launch() {
    // With a virtual clock, server replies are held back so that Settling decides when they
    // arrive.
    if (m_line.virtualClock)
        Settling::holdReplies();
    auto& application = kit::Application::shared();
    application.setDelegate(std::make_shared<AppDelegate>());
    application.launch();
    // Runs the work that launching queued.
    m_runtime->loop().runPending();
    // The silent sign-in's reply arrives before the first command, on every run.
    if (m_line.virtualClock)
        Settling::settle();
}

int WatchApp::runFor(double seconds) {
    Settling::pass(kit::Seconds(seconds));
    return 0;
}

int WatchApp::run(std::istream& in, std::ostream& out) {
    launch();
    // When a run time is given, the shell never starts.
    if (m_line.runForSeconds)
        return runFor(*m_line.runForSeconds);
    Shell shell({.strict = m_line.strict});
    if (!m_line.script)
        return shell.run(in, out);
    std::ifstream script(*m_line.script);
    // A script that cannot be opened becomes a runtime_error, which main turns into status 1.
    if (!script)
        throw std::runtime_error("cannot open the script " + m_line.script->string());
    return shell.run(script, out);
}
