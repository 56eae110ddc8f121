#pragma once

#include <string>

class ScanView;

// Learns the text of the QR code the second reader read.
class ScanDelegate {
public:
    virtual ~ScanDelegate() = default;
    virtual void imagePickerController(ScanView& reader, const std::string& text) = 0;
};
