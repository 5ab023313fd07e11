#pragma once
// CookTableComponent: a cooking station's output table, where finished dishes wait, oldest first, for an
// otter in its area to take them to the rack: one dish per 0.2 s of the table's one timer, at most one a
// frame. The player is served when it enters with room in hand, a transport worker when it enters
// empty-handed. Template fields: "CasherTr" (where otters stand to pick dishes up).
#include <deque>
#include <memory>
#include <vector>

#include "Game/Data/FacilityData.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class FishComponent;
class OtterBase;

class CookTableComponent : public eng::Component {
  public:
    // ---- template fields ----
    eng::Ref<eng::SceneObject> CasherTr;

    // ---- run time ----
    std::deque<eng::Ref<FishComponent>> FoodComponetQueue;  // dishes in the order made
    std::vector<eng::Ref<OtterBase>> TargetOtterList;       // otters served at the table
    std::shared_ptr<::FacilityData> FacilityData;           // the station's record
    float FishCarryTime = 0.2f;                             // hand-out interval, seconds
    float FishCarrydeltime = 0.f;                           // the table's one hand-out timer

    // Empties the table (its dishes go back to the item pool) and forgets the otters.
    void Init(std::shared_ptr<::FacilityData> facilitydata);
    // A finished dish joins the end of the queue.
    void AddFood(FishComponent* dish);
    eng::SceneObject* GetCasherTr() const { return CasherTr.Get(); }
    const std::deque<eng::Ref<FishComponent>>& FoodCompleteGetCount() const { return FoodComponetQueue; }
    int32_t FoodCount() const { return static_cast<int32_t>(FoodComponetQueue.size()); }

    void Serialize(eng::Fields& fields) override;

  protected:
    void Update() override;
    void OnTriggerEnter2D(eng::SceneObject& other) override;
    void OnTriggerExit2D(eng::SceneObject& other) override;
    void OnDisable() override;
};
