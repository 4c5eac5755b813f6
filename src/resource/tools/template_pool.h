#pragma once

#include "base/ordered_map.h"
#include "host/scene/scene_object.h"
#include "resource/core/asset.h"

namespace ovix::resource {

/// Instances of one object template, which is loaded once. Returned instances wait, inactive, under the root until
/// they are handed out again, last returned first. Lives in a shared_ptr, made by `create`; whoever made it releases
/// it. Main thread.
class TemplatePool : public std::enable_shared_from_this<TemplatePool> {
public:
    class Handle;
    using HandlePtr = std::shared_ptr<Handle>;
    using Callback = base::Delegate<void()>;

    /// Requests the template. `capacity` bounds the idle instances; 0 or less keeps every returned one.
    static std::shared_ptr<TemplatePool> create(const host::Ref<host::Transform>& root, std::string_view assetPath,
                                                int capacity);
    TemplatePool(const TemplatePool&) = delete;
    TemplatePool& operator=(const TemplatePool&) = delete;

    /// Instances handed out and not yet returned.
    int count() const { return _count; }
    /// Idle instances.
    int poolSize() const { return _instances ? static_cast<int>(_instances->size()) : 0; }
    int capacity() const { return _capacity; }
    void setCapacity(int capacity) { _capacity = capacity; }
    /// The template's load has ended, with or without an object. False once released.
    bool isLoaded() const { return _asset && _asset->isLoaded(); }
    /// Empty once released.
    std::string assetPath() const { return _asset ? _asset->assetPath() : std::string(); }

    /// The `completed` event: the template's load has ended. A callback added afterwards runs at once, unshielded.
    void addCompleted(Callback callback);
    void removeCompleted(const Callback& callback) { _callbacks.remove(callback); }

    /// A handle that gets its instance once the template is in. Null once released.
    HandlePtr GetHandle();
    /// An idle instance, else a new one without parent. None before the template is in, without a template object,
    /// and once released.
    host::Ref<host::SceneObject> Instantiate();
    /// Takes an instance back, or destroys it when the idle list is full or the pool is released.
    void Destroy(const host::Ref<host::SceneObject>& instance);
    /// Destroys the idle instances and drops the template. Instances that come back later are destroyed.
    void Release();
    /// Destroys the idle instances at once.
    void Drain();

private:
    TemplatePool(const host::Ref<host::Transform>& root, int capacity) : _capacity(capacity), _root(root) {}

    UAsset::Callback templateCallback() { return {weak_from_this(), &TemplatePool::onTemplateLoaded}; }
    void onTemplateLoaded(const AssetPtr& asset);
    host::Ref<host::SceneObject> templateObject() const;

    AssetPtr _asset;
    int _count = 0;
    int _capacity = 0;
    std::optional<std::vector<host::Ref<host::SceneObject>>> _instances;
    CallbackQueue<> _callbacks;
    host::Ref<host::Transform> _root;
    host::Quat _localRotation{1, 0, 0, 0};
    host::Vec3 _localScale{1};
};

/// One pooled instance, which arrives once the pool's template is in. Lives in a shared_ptr; it keeps its pool alive.
class TemplatePool::Handle : public std::enable_shared_from_this<TemplatePool::Handle> {
public:
    using Callback = base::Delegate<void(const HandlePtr&)>;

    /// Waits for the pool's template, and takes an instance when it is in: at once when it is already.
    static HandlePtr create(std::shared_ptr<TemplatePool> pool);
    /// Wraps an instance of the pool, and waits for nothing.
    static HandlePtr create(std::shared_ptr<TemplatePool> pool, host::Ref<host::SceneObject> instance);

    const host::Ref<host::SceneObject>& instance() const { return _instance; }
    bool isValid() const { return static_cast<bool>(_instance); }
    bool isLoaded() const { return _pool && _pool->isLoaded(); }
    /// Empty without a live instance.
    std::string name() const { return _instance ? _instance->name() : std::string(); }
    void setName(std::string name);
    /// Throws NullReferenceError without a live instance.
    host::Transform& transform() const { return _instance->transform(); }
    host::Ref<host::Transform> parent() const;
    void setParent(const host::Ref<host::Transform>& parent) { SetParent(parent, true); }
    bool activeSelf() const { return _instance && _instance->activeSelf(); }
    bool activeInHierarchy() const { return _instance && _instance->activeInHierarchy(); }

    /// The `completed` event: the pool's template is in. A callback added afterwards runs at once, unshielded.
    void addCompleted(Callback callback);
    void removeCompleted(const Callback& callback) { _callbacks.remove(callback); }

    // These do nothing without a live instance.
    void SetParent(const host::Ref<host::Transform>& parent, bool worldPositionStays);
    void SetActive(bool bActive);

    host::Ref<host::Component> GetComponent(const base::Type& type) const;
    template <class T>
    host::Ref<T> GetComponent() const {
        return _instance ? _instance->getComponent<T>() : nullptr;
    }

    /// Gives the instance back to the pool. A second call does nothing.
    void Release();

private:
    explicit Handle(std::shared_ptr<TemplatePool> pool) : _pool(std::move(pool)) {}

    TemplatePool::Callback poolCallback() { return {weak_from_this(), &Handle::onPoolLoaded}; }
    void onPoolLoaded();

    host::Ref<host::SceneObject> _instance;
    std::shared_ptr<TemplatePool> _pool;
    CallbackQueue<const HandlePtr&> _callbacks;
};

/// Template pools by asset path, under one root. Main thread.
class TemplatePools {
public:
    TemplatePools() = default;
    explicit TemplatePools(host::Ref<host::Transform> root) : _root(std::move(root)) {}
    /// A missing object gives no root.
    TemplatePools(const host::Ref<host::SceneObject>& root, bool dontDestroyOnLoad);

    /// The pool of the path; `capacity` counts only when the pool is made.
    const std::shared_ptr<TemplatePool>& GetTemplatePool(std::string_view assetPath, int capacity);
    TemplatePool::HandlePtr Alloc(std::string_view assetPath) { return GetTemplatePool(assetPath, 0)->GetHandle(); }
    host::Ref<host::SceneObject> Instantiate(std::string_view assetPath) {
        return GetTemplatePool(assetPath, 0)->Instantiate();
    }

    /// Releases every pool and forgets them.
    void Release();
    /// Drains every pool; they stay.
    void Drain();

private:
    host::Ref<host::Transform> _root;
    std::optional<base::OrderedMap<std::string, std::shared_ptr<TemplatePool>>> _templatePools;
};

}  // namespace ovix::resource
