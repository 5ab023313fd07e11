#pragma once
// RackComponent: a display rack (facility 1..28) that stocks one kind of item for customers.
#include "Game/World/FacilityComponent.h"

class RackComponent : public FacilityComponent {};
