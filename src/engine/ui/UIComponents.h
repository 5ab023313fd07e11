#pragma once
// Registers the UI components for templates, with the methods templates may wire events to. Called from
// eng::RegisterEngineComponents; calling it again is harmless.
namespace eng::ui {

void RegisterUIComponents();

}  // namespace eng::ui
