#pragma once
// ColActionComponent: a trigger area that hands the bodies entering and leaving it to whoever set its
// actions (a cooking station's ingredient area). For now the placeholder the stage template names; the
// forwarding comes with the cooking stations.
#include "engine/core/Component.h"

class ColActionComponent : public eng::Component {};
