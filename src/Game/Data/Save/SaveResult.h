#pragma once
// What became of a request to save (UserDataSystem::Save). Never thrown: a failed save leaves the last
// good "Master.dat" in place, and the caller decides what to tell the player.
#include <string>

struct SaveResult {
    enum class Outcome {
        Written,      // "Master.dat" now holds the state
        Scheduled,    // a debounced request: Update writes it once the quiet time has passed
        NotLoaded,    // asked before Load: writing the fresh state would replace the player's file
        FolderInUse,  // another running game holds the data folder; this one never writes there
        Failed,       // the write failed (disk full, file-size limit, no permission, ...)
    };

    Outcome outcome = Outcome::Written;
    std::string error;  // why, for every outcome but Written and Scheduled

    // Written or on its way.
    bool Ok() const { return outcome == Outcome::Written || outcome == Outcome::Scheduled; }
};
