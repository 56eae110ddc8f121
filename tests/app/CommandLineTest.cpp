/*
 * Tests the command-line parser and the settings-file loader that together configure a launch.
 * CommandLine::parse maps flags to fields, falls back to the given default home, and throws
 * std::invalid_argument naming the flag. SettingsFile::load reads a JSON object and lets an
 * address passed to it override the file's. It throws std::runtime_error naming the file or the
 * problem. Each failure test runs a table of inputs through the loader or parser and checks the
 * error text.
 */
#include "app/CommandLine.h"

#include "app/SettingsFile.h"
#include "support/TemporaryHome.h"

#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

TEST(CommandLineTest, ReadsEveryFlag) {
    auto line =
        CommandLine::parse({"--home", "/tmp/h", "--config", "/tmp/c.json", "--api", "http://a/vlo2/",
                            "--run-for", "1.5", "--script", "/tmp/s.txt", "--strict", "--virtual-clock"},
                           "/default");
    EXPECT_EQ(line.home, "/tmp/h");
    EXPECT_EQ(line.config, std::filesystem::path("/tmp/c.json"));
    EXPECT_EQ(line.apiBaseUrl, "http://a/vlo2/");
    EXPECT_EQ(line.runForSeconds, 1.5);
    EXPECT_EQ(line.script, std::filesystem::path("/tmp/s.txt"));
    EXPECT_TRUE(line.strict);
    EXPECT_TRUE(line.virtualClock);
    // With no flags, home takes the default passed in, and script, strict and virtualClock stay
    // unset.
    const auto defaults = CommandLine::parse({}, "/default");
    EXPECT_EQ(defaults.home, "/default");
    EXPECT_FALSE(defaults.script);
    EXPECT_FALSE(defaults.strict);
    EXPECT_FALSE(defaults.virtualClock);
}

TEST(CommandLineTest, WrongArgumentsSayWhatIsWrong) {
    struct Case {
        std::vector<std::string> arguments;
        std::string message;
    };
    // -1, inf, nan and 1e300 parse as numbers but fall outside 0 to 3200000000, so the message
    // shows the parsed value (1e300 prints as 1e+300). 1e400 overflows a double, so it counts as
    // no number and is quoted as typed.
    const Case cases[] = {
        {{"--home"}, "--home needs a value"},
        {{"--strict", "--script"}, "--script needs a value"},
        {{"--run-for", "soon"}, "--run-for needs a number of seconds, not \"soon\""},
        {{"--run-for", "-1"}, "--run-for needs a number of seconds from 0 to 3200000000, not -1"},
        {{"--run-for", "inf"}, "--run-for needs a number of seconds from 0 to 3200000000, not inf"},
        {{"--run-for", "nan"}, "--run-for needs a number of seconds from 0 to 3200000000, not nan"},
        {{"--run-for", "1e300"}, "--run-for needs a number of seconds from 0 to 3200000000, not 1e+300"},
        {{"--run-for", "1e400"}, "--run-for needs a number of seconds, not \"1e400\""},
        {{"--colour"}, "unknown argument \"--colour\""},
        {{"--api", "https://h/api/"},
         "--api needs an http or https address ending in \"/vlo2/\", not \"https://h/api/\""},
    };
    for (const auto& c : cases) {
        try {
            CommandLine::parse(c.arguments, "/default");
            // Reached only when parse took input it should have refused.
            ADD_FAILURE() << "accepted " << c.arguments.front();
        } catch (const std::invalid_argument& error) {
            EXPECT_EQ(error.what(), c.message);
        }
    }
}

class SettingsFileTest : public ::testing::Test {
protected:
    std::filesystem::path write(const std::string& text) {
        auto file = home.path() / "watchapp.json";
        std::ofstream(file) << text;
        return file;
    }
    support::TemporaryHome home;
};

TEST_F(SettingsFileTest, ReadsTheFileAndTheFlagOverridesTheApiAddress) {
    auto file = write(R"({"apiBaseUrl": "http://h:1/vlo2/", "mapApiKey": "k", "requestSigningSecret": "s"})");
    auto settings = SettingsFile::load(file, std::nullopt);
    EXPECT_EQ(settings.apiBaseUrl, "http://h:1/vlo2/");
    EXPECT_EQ(settings.mapApiKey, "k");
    // An address passed to load wins over the one in the file.
    EXPECT_EQ(SettingsFile::load(file, "http://other/vlo2/").apiBaseUrl, "http://other/vlo2/");
}

TEST_F(SettingsFileTest, AddressesAndNumbersTheApplicationCanUseAreTaken) {
    auto file =
        write(R"({"productSiteUrl": "https://product.example/", "serviceTelephone": "400-800 1234",)"
              R"("faqServerUrl": "faq.example:8080", "uploadServerUrl": "HTTPS://files.example/up/"})");
    const auto settings = SettingsFile::load(file, "https://api.example/vlo2/");
    // faqServerUrl may be a bare host with a port, and an upper-case scheme is accepted and kept
    // as written.
    EXPECT_EQ(settings.faqServerUrl, "faq.example:8080");
    EXPECT_EQ(settings.uploadServerUrl, "HTTPS://files.example/up/");
    EXPECT_EQ(settings.apiBaseUrl, "https://api.example/vlo2/");
}

TEST_F(SettingsFileTest, MissingFileGivesEmptySettings) {
    // A missing file is no error; every setting is simply empty.
    EXPECT_EQ(SettingsFile::load(home.path() / "absent.json", std::nullopt).apiBaseUrl, "");
}

TEST_F(SettingsFileTest, BadContentIsAnErrorNamingTheProblem) {
    // Messages are matched as substrings, so each entry gives only the part naming the problem.
    // The 1000-deep nesting is refused for its depth.
    const std::pair<std::string, std::string> cases[] = {
        {"not json", "is not valid JSON (at byte 2)"},
        {"{\"a\": " + std::string(1000, '[') + std::string(1000, ']') + "}", "nests deeper than"},
        {R"(["list"])", "expected a JSON object"},
        {R"({"apiBaseUrl": 5})", "\"apiBaseUrl\" must be a text"},
        {R"({"apiKey": "x"})", "unknown setting \"apiKey\""},
        {R"({"apiBaseUrl": "http://h/api/"})", "\"apiBaseUrl\" must be an http or https address ending in"},
        {R"({"apiBaseUrl": "ftp://h/vlo2/"})", "\"apiBaseUrl\" must be an http or https address ending in"},
        {R"({"uploadServerUrl": "ftp://files.example/up/"})",
         "\"uploadServerUrl\" must be an http or https address"},
        {R"({"uploadServerUrl": "http://files.example/up"})",
         "\"uploadServerUrl\" must be an http or https address ending in \"/\""},
        {R"({"productSiteUrl": "javascript:void"})", "\"productSiteUrl\" must be an http or https address"},
        {R"({"serviceTelephone": "客服热线"})", "\"serviceTelephone\" must be a telephone number"},
        {R"({"faqServerUrl": "ftp://faq.example/"})", "\"faqServerUrl\" must be a host or an http or https"},
    };
    for (const auto& [text, expected] : cases) {
        try {
            SettingsFile::load(write(text), std::nullopt);
            ADD_FAILURE() << "accepted " << text;
        } catch (const std::runtime_error& error) {
            EXPECT_NE(std::string(error.what()).find(expected), std::string::npos) << error.what();
        }
    }
}

// Read as a stream, a FIFO kept the launch waiting for a writer for good, and a file of a gigabyte took
// tens of seconds and twice its size in memory.
TEST_F(SettingsFileTest, AFileThatIsNoRegularFileOrLongerThanAnySettingsIsRefusedUnread) {
    const auto file = home.path() / "watchapp.json";
    // Each case makes a FIFO, a directory or an oversize file at the same path. The error must be
    // exactly the path, a colon and the reason, and the path is removed between cases.
    const std::pair<std::function<void()>, std::string> cases[] = {
        {[&] { ASSERT_EQ(mkfifo(file.c_str(), 0600), 0); }, "the file is not a regular file"},
        {[&] { std::filesystem::create_directory(file); }, "the file is not a regular file"},
        {[&] {
             std::ofstream(file) << R"({"mapApiKey": "k"})";
             // Pads the 18 bytes of JSON out to one byte past the limit, so the size alone must
             // cause the refusal.
             std::filesystem::resize_file(file, SettingsFile::kMaxFileBytes + 1);
         },
         "the file is longer than " + std::to_string(SettingsFile::kMaxFileBytes) + " bytes"},
    };
    for (const auto& [make, expected] : cases) {
        make();
        try {
            SettingsFile::load(file, std::nullopt);
            ADD_FAILURE() << "accepted " << expected;
        } catch (const std::runtime_error& error) {
            EXPECT_EQ(error.what(), file.string() + ": " + expected);
        }
        std::filesystem::remove(file);
    }
    // Up to the limit, the file is read.
    std::ofstream(file) << R"({"mapApiKey": "k"})" << std::string(SettingsFile::kMaxFileBytes - 18, ' ');
    EXPECT_EQ(SettingsFile::load(file, std::nullopt).mapApiKey, "k");
}

TEST_F(SettingsFileTest, ErrorsNeverQuoteTheValuesOfTheFile) {
    // Each text around this value is refused: for a missing comma, for a bad apiBaseUrl built from
    // the value, or for the value left unquoted. No message may contain its first ten characters.
    const std::string secret = "0123456789abcdef0123456789abcdef0123";
    const std::string texts[] = {
        R"({"requestSigningSecret": ")" + secret + R"(" "mapApiKey": "k"})",
        R"({"requestSigningSecret": ")" + secret + R"(", "apiBaseUrl": "http://h/)" + secret + R"(/"})",
        R"({"requestSigningSecret": )" + secret + "}",
    };
    for (const std::string& text : texts) {
        try {
            SettingsFile::load(write(text), std::nullopt);
            ADD_FAILURE() << "accepted " << text;
        } catch (const std::runtime_error& error) {
            EXPECT_EQ(std::string(error.what()).find("0123456789"), std::string::npos) << error.what();
        }
    }
}

} // namespace
