/*
 * Reads the client's current settings and changes one flag, so the other settings keep their
 * values.
 */
#include "Game/Shell/QvBackendDataProp.h"

#include "engine/platform/backend/BackendSdk.h"

void QvBackendDataProp::Init(eng::backend::BackendSdk& sdk) {
    eng::backend::DatabaseSettings settings = sdk.GetDatabase().Settings();
    settings.persistenceEnabled = false;
    sdk.GetDatabase().SetSettings(settings);
}
