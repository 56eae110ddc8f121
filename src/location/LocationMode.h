#pragma once

#include <optional>
#include <string>

// The location-mode string the server keeps for a watch: "m" + mode digit + "," + seconds + "_" + name.
struct LocationMode {
    static constexpr const char* kDaily = "m3,0_日常模式";
    static constexpr const char* kTracking = "m1,299_追踪模式";
    static constexpr int kDailyRow = 0;
    static constexpr int kTrackingRow = 1;

    // The interval mode: one report every `minutes`, sent as seconds.
    static std::string interval(int minutes);

    // Which row's radio a mode string lights, and for the interval mode its minutes (seconds / 60,
    // truncated). "m3…" daily, "m1…" tracking, "m2,<seconds>…" tracking with the interval; any other
    // text, too short or not of that form, reads as the daily mode (and is logged).
    struct Reading {
        int row = kDailyRow;
        std::optional<int> intervalMinutes;
    };
    static Reading read(const std::string& text);

    // "当前每次定位间隔大概<minutes>分钟，手表可以使用2天以上，点击可修改"
    static std::string intervalDescription(int minutes);
};
