#pragma once
// CookedComponent: a cooking station (facility 1001..1017).
#include "Game/World/FacilityComponent.h"

class CookedComponent : public FacilityComponent {};
