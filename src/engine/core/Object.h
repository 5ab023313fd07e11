#pragma once
// Base of everything a Ref can point at (scene objects and components). Each live Object owns a slot in
// one table; a Ref holds (slot, generation), so it reads null once its target is freed and never dangles.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace eng {

class Object {
  public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    uint32_t SlotIndex() const { return slot_; }
    uint32_t SlotGeneration() const { return generation_; }
    // True once Destroy was requested; the object is freed at the end of the frame.
    bool IsDestroying() const { return destroying_; }

  protected:
    bool destroying_ = false;

  private:
    uint32_t slot_;
    uint32_t generation_;
};

// The slot table behind Ref. Frame-loop thread only.
class ObjectTable {
  public:
    static Object* Resolve(uint32_t slot, uint32_t generation) {
        auto& s = Slots();
        if (slot >= s.size()) return nullptr;
        const Entry& e = s[slot];
        return e.generation == generation ? e.object : nullptr;
    }
    static size_t LiveCount();

  private:
    friend class Object;
    struct Entry {
        Object* object = nullptr;
        uint32_t generation = 1;
        uint32_t nextFree = UINT32_MAX;
    };
    static std::vector<Entry>& Slots();
    static uint32_t& FreeHead();
};

}  // namespace eng
