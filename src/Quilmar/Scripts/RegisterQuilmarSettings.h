#pragma once
// Registers the framework's settings-asset classes (Config, Tables and every table class) with the
// asset loader under their class names. Start-up calls it once before loading "Config"; calling it
// again is harmless.

namespace Quilmar {

void RegisterQuilmarSettings();

}  // namespace Quilmar
