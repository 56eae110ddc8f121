#pragma once

#include "kit/Json.h"

#include <string>
#include <vector>

// The family album's photo groups by day. A group's day is the first 10 characters of its
// "createdatetime" ("2026-03-08 …"); each day appears once, where it first appears, with all its groups in
// list order.
struct AlbumDays {
    // The days in the order they first appear.
    static std::vector<std::string> days(const kit::Json& groups);
    // The groups of the day, in list order.
    static std::vector<kit::Json> groupsOf(const kit::Json& groups, const std::string& day);
    static std::string dayOf(const kit::Json& group);
    // The parts of a day "YYYY-MM-DD" (characters 0–3, 5–6, 8–9); a short day gives what it has.
    static std::string year(const std::string& day);
    static std::string month(const std::string& day);
    static std::string dayOfMonth(const std::string& day);
    // The first path of "photourls" ("a;b;" → "a").
    static std::string firstPhoto(const kit::Json& group);
};
