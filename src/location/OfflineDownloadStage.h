#pragma once

#include "kit/HttpTransferProgress.h"

// What the offline map screen remembers of a download it started: whether it runs, the last stage the
// service reported and the last progress.
struct OfflineDownloadStage {
    bool isRunning = false;
    int status = 0;
    kit::HttpTransferProgress info;
};
