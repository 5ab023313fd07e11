#pragma once
// CounterComponent: the checkout counter (facility 1000) and its queue.
#include "Game/World/FacilityComponent.h"

class CounterComponent : public FacilityComponent {};
