#pragma once
// CarryCasher: a hired transport worker.
#include "Game/World/OtterBase.h"

class CarryCasher : public OtterBase {};
