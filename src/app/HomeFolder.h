#pragma once

#include <filesystem>

// The application's home folder, laid out as a phone application's sandbox.
class HomeFolder {
public:
    explicit HomeFolder(std::filesystem::path root) : m_root(std::move(root)) {}

    // Creates every folder the program writes into; the keychain folder is readable by the owner only.
    void layOut() const;

    const std::filesystem::path& root() const { return m_root; }
    std::filesystem::path documents() const { return m_root / "Documents"; }
    std::filesystem::path preferences() const { return m_root / "Library" / "Preferences"; }
    std::filesystem::path keychain() const { return m_root / "Library" / "Keychain"; }
    std::filesystem::path caches() const { return m_root / "Library" / "Caches"; }
    std::filesystem::path chatBuffer() const { return m_root / "Library" / "appdata" / "chatbuffer"; }
    std::filesystem::path settingsFile() const { return m_root / "watchapp.json"; }

private:
    std::filesystem::path m_root;
};
