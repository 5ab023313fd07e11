/*
 * Each value pushed in also re-places the element, so it follows a living target even with
 * TrackingPos off.
 */
#include "Quilmar/UI/Base/WorldUI/CooltimeProgress.h"

#include "engine/assets/Fields.h"

void CooltimeProgress::SetValue(float value) {
    UpdatePos();
    if (eng::ui::Image* ring = Progress.Get()) ring->SetFillAmount(value);
}

void CooltimeProgress::Serialize(eng::Fields& fields) {
    InGameFloatingUI::Serialize(fields);
    fields.Field("Progress", Progress);
}
