#pragma once
// CounterCasher: a hired checkout worker; it stands at the counter's post while the counter serves.
#include "Game/World/OtterBase.h"

class CounterCasher : public OtterBase {};
