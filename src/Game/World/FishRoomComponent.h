#pragma once
// FishRoomComponent: a fish room (facility 101..111): a fishing spot and a bucket.
#include "Game/World/FacilityComponent.h"

class FishRoomComponent : public FacilityComponent {};
