#pragma once

#include <filesystem>
#include <string>

// Receives a finished recording from a recorder screen.
class VoiceRecorderBaseVCDelegate {
public:
    virtual ~VoiceRecorderBaseVCDelegate() = default;

    virtual void VoiceRecorderBaseVCRecordFinish(const std::filesystem::path& filePath,
                                                 const std::string& fileName) = 0;
};
