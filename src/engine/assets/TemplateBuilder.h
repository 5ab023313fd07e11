#pragma once
// Builds scene objects from template JSON in two passes: every object and component is created dormant
// and its fields read, then the template's references and event bindings are resolved; only then does
// the tree wake (Activate), so every Awake sees all fields set. A root that is inactive in the template
// wakes at its first activation.
//
// An object:
//   {"name": "Worker", "active": true, "layer": "Default", "tag": "Untagged",
//    "transform": {"position": [x, y, z], "rotation": degrees, "scale": [x, y, z]},
//    "components": [{"type": "TypeName", "enabled": true, ...fields}], "children": [objects]}
// Every key is optional; the root's name defaults to the last segment of its address, a child's to
// "Object"; a layer is given by name (eng::Layers). A nested template
//   {"template": "Address", "name": .., "active": .., "transform": {..}}
// instantiates the template at Address as this child, overriding only the keys given.
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

class DocumentStore;
class JsonPath;
class LoadContext;
class SceneObject;

class TemplateBuilder {
  public:
    explicit TemplateBuilder(DocumentStore& store) : store_(store) {}

    // Instantiates the template at `address` under `parent` (null: the active scene) and wakes it.
    // keepLocal: the template's root transform is local to `parent`; false: it is the world pose.
    // Null with `error` (one line naming file, JSON path and address) on failure; a failed build never
    // wakes and is destroyed at the end of the frame.
    SceneObject* Instantiate(std::string_view address, SceneObject* parent, bool keepLocal,
                             std::string* error);
    // As Instantiate without waking: the caller calls Activate() on the result.
    SceneObject* BuildDormant(std::string_view address, SceneObject* parent, bool keepLocal,
                              std::string* error);
    // One object tree written inline in another file (scene files). References resolve within the tree.
    // Null on failure (reported to `ctx`).
    SceneObject* BuildInlineDormant(const nlohmann::json& node, LoadContext& ctx, const JsonPath& at,
                                    SceneObject* parent);

  private:
    static constexpr int kMaxDepth = 128;      // children nested in one another
    static constexpr size_t kMaxNesting = 16;  // templates nested in one another

    SceneObject* BuildFile(std::string_view address, SceneObject* parent, bool dormantRoot,
                           std::string* error);
    SceneObject* BuildNode(const nlohmann::json& node, LoadContext& ctx, const JsonPath& at,
                           SceneObject* parent, bool dormant, std::string defaultName, int depth);
    SceneObject* BuildNested(const nlohmann::json& node, LoadContext& ctx, const JsonPath& at,
                             SceneObject* parent, bool dormant);
    void BuildComponents(SceneObject& object, const nlohmann::json& list, LoadContext& ctx,
                         const JsonPath& at);

    DocumentStore& store_;
    std::vector<std::string> chain_;  // addresses being built, outermost first (cycle check)
};

}  // namespace eng
