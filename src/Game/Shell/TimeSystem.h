#pragma once
// The game's one current time for anything compared across runs (the last-login stamp, the offline
// reward): a start time fetched once from a web server's "date" header, advanced by the real seconds
// since the app started. Any failure (no network, error status, time-out, missing or unreadable date)
// falls back to the device clock; start-up never stalls on it for longer than the time-out.
#include <functional>
#include <optional>
#include <string>

#include "engine/core/DateTime.h"
#include "engine/core/Routine.h"

class TimeSystem {
  public:
    struct Settings {
        std::string timeSourceUrl = "https://www.google.com/";  // any HTTPS server sending "date"
        double timeoutSeconds = 3.0;  // whole request, connecting included; > 0, a few seconds
        // When set, no request is made and this is the start time (local): tests and offline tools.
        std::optional<eng::DateTime> fixedStartTime;
    };
    static void SetSettings(Settings settings);
    static const Settings& GetSettings();

    // One GET to the time source, polled once per frame; sets the start time and then runs onLoad
    // (may be empty). Run it once, at start-up, before the save is read.
    static eng::Routine FetchNetworkTime(std::function<void()> onLoad);

    // Local wall clock: the start time plus the real seconds since the app started.
    static eng::DateTime GetCurTime();
    // Whole span from `earlier` to the current time; an `earlier` in the future (a clock set back) gives 0.
    static eng::TimeSpan TimeSince(eng::DateTime earlier);

    // The start time (local); the smallest date until the fetch has finished.
    static eng::DateTime StandardTime() { return standardTime; }

  private:
    // Converted to local time: the server's date when the request succeeded and carried a parsable
    // "date", the device clock otherwise.
    static eng::DateTime StartTimeFrom(bool succeeded, const std::string* dateHeader);

    static eng::DateTime standardTime;
    static Settings settings;
};
