#pragma once
// Registers the framework's component classes (screens' base parts, world-following elements), its
// animator state behaviour and the SoundPlayer settings asset with the asset loader. The game calls it
// once at start, before anything is instantiated; calling it again is harmless.

namespace Quilmar {

void RegisterQuilmarComponents();

}  // namespace Quilmar
