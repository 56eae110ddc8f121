#pragma once

#include "chat/VoiceRecorderBaseVCDelegate.h"
#include "kit/ViewController.h"

#include <filesystem>
#include <memory>
#include <string>

// Base of a screen that records one voice file into the documents folder and hands it to a delegate.
class VoiceRecorderBaseVC : public kit::ViewController {
public:
    static constexpr int kDefaultMaxRecordTime = 6;

    // Not owned.
    std::weak_ptr<VoiceRecorderBaseVCDelegate> vrbDelegate;
    // Whole seconds a recording may last.
    int maxRecordTime = kDefaultMaxRecordTime;
    std::string recordFileName;
    std::filesystem::path recordFilePath;

    // Now as "yyyyMMddHHmmss".
    static std::string getCurrentTimeString();
    // The documents folder.
    static std::filesystem::path getCacheDirectory();
    static bool fileExistsAtPath(const std::filesystem::path& path);
    // True when a file was there and is gone.
    static bool deleteFileAtPath(const std::filesystem::path& path);
    // <documents>/<name>.<type> and <documents>/<name>.
    static std::filesystem::path getPathByFileName(const std::string& name, const std::string& type);
    static std::filesystem::path getPathByFileName(const std::string& name);
};
