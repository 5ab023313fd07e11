#pragma once
// Reads the live stage into plain values: what the scripted player sees (WorldSnapshot), where every
// item is (ItemCensus), the customers' states, and the counts the report prints. It only reads.
//
// The stage's classes are read through the names of the game's design (RackComponent::FishTypeIdx,
// FishRoomComponent::GetBucketComponent, CounterComponent::CounterConsumerList, ...). A class that does
// not have a member yet compiles to "cannot see it" instead of an error; BlindSpots() lists what this
// build cannot see, and the driver prints it at start.
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "autoplay/CustomerWaitWatch.h"
#include "autoplay/ItemLedger.h"
#include "autoplay/PurchaseRecords.h"
#include "autoplay/WorldSnapshot.h"
#include "engine/core/BigInteger.h"

class InGameStage;
class OtterBase;
class StageData;
namespace eng {
class Object;
}

namespace autoplay {

ObjectId IdOf(const eng::Object& object);
// Whether the object of `id` still exists (it may be inactive, in a pool).
bool IsAlive(ObjectId id);

struct StageReading {
    WorldSnapshot world;
    ItemCensus items;
    std::vector<CustomerSighting> customers;  // the customers in play
    std::vector<ObjectId> queued;             // customers in the counter's queue
    int32_t openFacilities = 0;
    eng::BigInteger unlockPaid;  // sum of what the facility records say was paid toward opening
    PurchaseRecords purchases;   // what the player bought on the stage and can buy next (the caller's)
};

class StageWorldReader {
  public:
    // One line per part of the stage this build cannot read (a class still without the member the
    // design gives it); empty when it reads everything.
    static std::vector<std::string> BlindSpots();

    // Fills `out` (its vectors are reused). `money` is the player's balance.
    void Read(const InGameStage& stage, const OtterBase& player, StageData& records,
              const eng::BigInteger& money, StageReading& out);

  private:
    int32_t CustomerNumber(ObjectId id);
    std::unordered_map<ObjectId, int32_t> customerNumbers;
    bool vehicleOffered = false;      // during the vehicle's current stay
    std::vector<bool> arrivedAtRack;  // by customer of the reading: come to the rack of its step
};

}  // namespace autoplay
