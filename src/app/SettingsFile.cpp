#include "app/SettingsFile.h"

#include "common/PhoneDialer.h"
#include "growth/FaqAddress.h"
#include "kit/JsonReader.h"
#include "kit/ReadWholeFile.h"
#include "kit/WebAddress.h"

#include <optional>
#include <stdexcept>
#include <system_error>

namespace {

void refuse(const char* setting, const char* need) {
    throw std::runtime_error(std::string("the setting \"") + setting + "\" must be " + need);
}

// Without these checks a wrong value only hid the rows that show it.
void check(const AppSettings& settings) {
    if (!settings.apiBaseUrl.empty() && !SettingsFile::isApiAddress(settings.apiBaseUrl))
        refuse("apiBaseUrl", "an http or https address ending in \"/vlo2/\"");
    // The action is appended to it: another scheme would open another protocol's session, and a missing
    // "/" glues the action to the last folder's name.
    if (!settings.uploadServerUrl.empty() && !SettingsFile::isFolderAddress(settings.uploadServerUrl))
        refuse("uploadServerUrl", "an http or https address ending in \"/\"");
    if (!settings.productSiteUrl.empty() && !kit::WebAddress::isWeb(settings.productSiteUrl))
        refuse("productSiteUrl", "an http or https address");
    if (!settings.serviceTelephone.empty() && !PhoneDialer::dialable(settings.serviceTelephone))
        refuse("serviceTelephone", "a telephone number with digits to dial");
    if (!settings.faqServerUrl.empty() && FaqAddress::page(settings.faqServerUrl).empty())
        refuse("faqServerUrl", "a host or an http or https address");
}

} // namespace

AppSettings SettingsFile::load(const std::filesystem::path& file,
                               const std::optional<std::string>& apiOverride) {
    AppSettings settings;
    // Not blocking on a FIFO, not reading a file of gigabytes: the launch would wait on it for good.
    const kit::BoundedFileRead read = kit::readWholeFileUpTo(file, kMaxFileBytes);
    const bool missing = read.outcome == kit::BoundedFileRead::Outcome::CannotOpen &&
                         read.error == std::errc::no_such_file_or_directory;
    if (!missing) {
        if (read.outcome != kit::BoundedFileRead::Outcome::Read)
            throw std::runtime_error(file.string() + ": the file " + read.problem(kMaxFileBytes));
        // The file holds the signing secret and service keys: errors name entries, never values.
        std::string problem;
        std::optional<kit::Json> json = kit::JsonReader::parse(read.bytes, &problem);
        if (!json)
            throw std::runtime_error(file.string() + ": the file " + problem);
        try {
            settings = AppSettings::fromJson(*json);
        } catch (const std::invalid_argument& error) {
            throw std::runtime_error(file.string() + ": " + error.what());
        }
    }
    if (apiOverride)
        settings.apiBaseUrl = *apiOverride;
    check(settings);
    return settings;
}

bool SettingsFile::isApiAddress(const std::string& address) {
    return isFolderAddress(address) && address.ends_with("/vlo2/");
}

bool SettingsFile::isFolderAddress(const std::string& address) {
    return kit::WebAddress::isWeb(address) && address.ends_with('/');
}
