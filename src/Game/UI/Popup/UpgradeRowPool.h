#pragma once
// UpgradeRowPool: the reused row objects of one list of the upgrade popup. A row is free while it is
// inactive. Refilling a list hides every row first, then takes rows one by one: the first free row, or a
// new one made from the row template under the list's root (local scale 1) and kept for good. Rows are
// never destroyed while their list lives, so each row keeps its place among its siblings.
//
// A new row arrives a frame or more later (the asset loader). It is filled when it arrives, unless the
// list was hidden for a refill meanwhile: it then joins the free rows unfilled. Rows that arrive after
// the list's owner is gone are destroyed.
#include <functional>
#include <memory>
#include <vector>

#include "engine/assets/TemplateRef.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

class UpgradeRowPool {
  public:
    UpgradeRowPool() : state(std::make_shared<State>()) {}
    UpgradeRowPool(const UpgradeRowPool&) = delete;
    UpgradeRowPool& operator=(const UpgradeRowPool&) = delete;

    // ---- template fields (named by the list's owner) ----
    eng::TemplateRef RowTemplate;           // a row's template address
    eng::Ref<eng::SceneObject> CachedRoot;  // parent of the rows

    // Every row made so far, in the order they arrived (a row on its way is not in it yet).
    const std::vector<eng::Ref<eng::SceneObject>>& CachedComponents() const { return state->rows; }

    // Hides every row; rows still on their way arrive hidden.
    void HideAll();
    // Activates a free row and fills it now, or asks for a new one that is activated and filled when it
    // arrives. Without a root or a template nothing is made (one error says which).
    void Take(std::function<void(eng::SceneObject& row)> fill);

  private:
    struct State {
        std::vector<eng::Ref<eng::SceneObject>> rows;
        int refill = 0;  // raised by HideAll: arrivals asked for before it are not filled
    };
    std::shared_ptr<State> state;  // arrivals hold it weakly
};
