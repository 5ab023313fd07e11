#pragma once
// Builds the "Master.dat" buffer. The build steps and the order of every field add are fixed so that the
// same state always gives the same bytes (tests/data/save/small.dat pins them).
#include <flatbuffers/flatbuffers.h>

#include "Game/Data/Save/SavedState.h"

class SaveFileWriter {
  public:
    // The finished buffer: no file identifier, no size prefix. Tutorial keys are joined with ';'.
    static flatbuffers::DetachedBuffer Write(const SavedState& state);
};
