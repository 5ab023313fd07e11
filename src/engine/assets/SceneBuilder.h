#pragma once
// Scene files: {"type": "Scene", "objects": [objects, or {"template": "Address", ...overrides}]}, each
// object written as in a template (TemplateBuilder.h). Every object is built dormant first and then all
// wake in file order, so the whole scene exists before the first Awake. On any error nothing of the scene
// wakes and what was built is destroyed at the end of the frame.
#include <string>
#include <string_view>

namespace eng {

class DocumentStore;
class TemplateBuilder;

// Builds the scene at `address` into the active scene. False with `error` (one line) on failure.
bool BuildScene(DocumentStore& store, TemplateBuilder& builder, std::string_view address, std::string* error);

}  // namespace eng
