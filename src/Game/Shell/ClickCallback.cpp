/*
 * Binds the click event to the template key that lists its listeners.
 */
#include "Game/Shell/ClickCallback.h"

#include "engine/assets/Fields.h"

void ClickCallback::Serialize(eng::Fields& fields) {
    fields.Field("OnCallback", OnCallback);
}
