/*
 * Maps the two fit modes to template fields by name; the resizing itself happens in
 * CanvasPass::Measure, which reads these modes.
 */
#include "engine/ui/ContentSizeFitter.h"

#include "engine/assets/Fields.h"

namespace eng::ui {

namespace {
constexpr EnumName<FitMode> kFitModeNames[] = {{"Unconstrained", FitMode::Unconstrained},
                                               {"PreferredSize", FitMode::PreferredSize}};
}

void ContentSizeFitter::Serialize(Fields& f) {
    f.Field("horizontalFit", horizontalFit, kFitModeNames);
    f.Field("verticalFit", verticalFit, kFitModeNames);
}

}  // namespace eng::ui
