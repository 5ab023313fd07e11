#pragma once
// The back-end SDK's document-database settings the game uses: no on-device cache of documents.
namespace eng::backend {
class BackendSdk;
}

class QvBackendDataProp {
  public:
    // Switches the document-database client's local persistence off.
    void Init(eng::backend::BackendSdk& sdk);
};
