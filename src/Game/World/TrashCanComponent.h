#pragma once
// TrashCanComponent: the stage's trash can. Every otter in its trigger area is emptied at once: what it
// carries flies into the can and is destroyed on landing (not returned to the item pool), or where it
// is after 1.5 s. Before a stage change it destroys what is on its way in and what the otters at it
// carry. Template fields: "FishTr" (where dumped items fly to), "ConsumerTr" (where transport workers
// stand to dump).
#include <utility>
#include <vector>

#include "Game/UI/InGame/OwnedFloatingUI.h"
#include "Game/UI/InGame/UI_TrashCanBubble.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class FishComponent;
class OtterBase;

class TrashCanComponent : public eng::Component {
  public:
    // ---- template fields ----
    eng::Ref<eng::SceneObject> FishTr;
    eng::Ref<eng::SceneObject> ConsumerTr;

    // ---- run time ----
    std::vector<eng::Ref<OtterBase>> OtterList;  // otters in the area
    // Items on their way in, with the game-clock time their dumping started; each item at most once.
    std::vector<std::pair<eng::Ref<FishComponent>, double>> ProcessingFish;
    float TrashTime = 0.f;        // the can's one dumping timer
    float TrashCanTime = 0.01f;   // dumping interval, seconds
    float DestroyTimeout = 1.5f;  // an item still on its way after this long is destroyed where it is
    OwnedFloatingUI<UI_TrashCanBubble> TrashCanBubble;

    // Set-up at stage load: nothing on its way, the bubble over the can.
    void Init();
    // The next-stage clean-up: the loads of the otters at the can and everything on its way in.
    void ForceDestroyAllFish();
    // Destroys everything `otter` carries and empties its hands; nothing for a missing otter.
    void ForceDestroyOtterFish(OtterBase* otter);
    // Destroys the item (when it exists) and forgets it.
    void DestroyFish(FishComponent* fish);
    eng::SceneObject* GetConsumerTr() const { return ConsumerTr.Get(); }

    void Serialize(eng::Fields& fields) override;

  protected:
    void OnTriggerEnter2D(eng::SceneObject& other) override;
    void OnTriggerExit2D(eng::SceneObject& other) override;
    void Update() override;
    void OnDisable() override;

  private:
    void CleanUpProcessing();
    void EmptyOtter(OtterBase* otter);
    bool IsProcessing(const FishComponent* fish) const;
    void Forget(const FishComponent* fish);

    std::vector<eng::Ref<FishComponent>> loadCopy;  // scratch of EmptyOtter
};
