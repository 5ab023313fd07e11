#pragma once
// Pollable results of the asset loader. A routine can `co_await` any of them; completion happens on the
// frame-loop thread, at the point RequestQueue.h describes.
#include <memory>
#include <string>
#include "engine/core/AsyncOp.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

namespace eng {

class SceneObject;
struct AssetRequestAccess;

// Initialize and LoadScene: done, and whether it worked.
class AssetRequestBase : public AsyncOp {
  public:
    explicit AssetRequestBase(std::string address) : address_(std::move(address)) {}
    bool IsDone() const override { return done_; }
    // Done without an error.
    bool Succeeded() const { return done_ && error_.empty(); }
    // The logged error line; empty while pending or on success.
    const std::string& Error() const { return error_; }
    const std::string& Address() const { return address_; }

  protected:
    friend struct AssetRequestAccess;
    void Finish(std::string error) {
        done_ = true;
        error_ = std::move(error);
    }

  private:
    std::string address_;
    std::string error_;
    bool done_ = false;
};

// Load<T>: the settings asset, shared with the loader's cache (it stays valid while the request lives,
// even after Release/UnloadAll).
template <class T>
class AssetRequest : public AssetRequestBase {
  public:
    using AssetRequestBase::AssetRequestBase;
    // Null until done, and on failure.
    T* Result() const { return result_.get(); }
    const std::shared_ptr<T>& Shared() const { return result_; }

  private:
    friend struct AssetRequestAccess;
    std::shared_ptr<T> result_;
};

// Instantiate: the new root object, as a Ref (null once it is destroyed).
template <>
class AssetRequest<SceneObject> : public AssetRequestBase {
  public:
    using AssetRequestBase::AssetRequestBase;
    SceneObject* Result() const { return result_.Get(); }
    Ref<SceneObject> ResultRef() const { return result_; }

  private:
    friend struct AssetRequestAccess;
    Ref<SceneObject> result_;
};

using InstantiateRequest = AssetRequest<SceneObject>;

// Completion plumbing for the loader only.
struct AssetRequestAccess {
    static void Finish(AssetRequestBase& r, std::string error) { r.Finish(std::move(error)); }
    template <class T>
    static void Finish(AssetRequest<T>& r, std::shared_ptr<T> result, std::string error) {
        r.result_ = std::move(result);
        r.Finish(std::move(error));
    }
    static void Finish(InstantiateRequest& r, SceneObject* result, std::string error) {
        r.result_ = Ref<SceneObject>(result);
        r.Finish(std::move(error));
    }
};

}  // namespace eng
