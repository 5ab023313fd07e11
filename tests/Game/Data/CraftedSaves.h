#pragma once
// Save buffers crafted to cost much to decode while staying small: FlatBuffers lets many records point
// at one shared table or string, so a file of a few KiB can name megabytes of amounts. Each one is a
// well-formed save in every other respect, so only the decoding bounds can refuse it. Used by the tests
// and by tests/data/save/make_save_corpus.cpp, which writes the committed examples.
#include <cstdint>
#include <string>
#include <vector>

#include <flatbuffers/flatbuffers.h>

#include "UserData_generated.h"

namespace crafted_saves {

using Bytes = std::vector<uint8_t>;

struct Shape {
    size_t moneyDigits = 2;         // digits of the root's money
    size_t facilityDigits = 1;      // digits of the shared facility's money paid
    size_t facilityReferences = 0;  // how often the stage lists that one facility table
    std::string tutorial;           // joined tutorial keys
};

inline Bytes Build(const Shape& shape) {
    namespace qd = Quilmar::Data;
    flatbuffers::FlatBufferBuilder fbb;
    const auto money = fbb.CreateString(std::string(shape.moneyDigits, '9'));
    const auto tutorial = fbb.CreateString(shape.tutorial);
    const auto options = qd::CreateOptionData(fbb, fbb.CreateString("en"), true, true);
    const auto paid = fbb.CreateString(std::string(shape.facilityDigits, '7'));
    const auto facility = qd::Createfacilityidata(fbb, 1, paid, true, 2);
    const std::vector<flatbuffers::Offset<qd::facilityidata>> references(shape.facilityReferences, facility);
    const auto stage = qd::CreateStageData(fbb, 0, 1, fbb.CreateVector(references));
    qd::UserDataBuilder root(fbb);
    root.add_stagedata(stage);
    root.add_money(money);
    root.add_tutorial(tutorial);
    root.add_optiondata(options);
    fbb.Finish(root.Finish());
    return Bytes(fbb.GetBufferPointer(), fbb.GetBufferPointer() + fbb.GetSize());
}

// The case that was reported: one table holding a 10,000-digit amount, listed 50,000 times (210 KB).
inline Shape ReportedSharedAmount() {
    return {.facilityDigits = 10'000, .facilityReferences = 50'000};
}

}  // namespace crafted_saves
