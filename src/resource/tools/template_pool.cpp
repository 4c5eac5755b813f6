/*
 * Reuses instances of a template instead of copying it each time. A pool loads its template once;
 * a handle waits for that load, takes an instance through Instantiate and gives it back through
 * Destroy, which parks it inactive under the root. _count goes up when an instance is handed out
 * and down when it comes back. TemplatePools keeps one pool per asset path.
 */
#include "resource/tools/template_pool.h"

#include "common/core/loger.h"
#include "resource/core/resource_manager.h"

namespace ovix::resource {

std::shared_ptr<TemplatePool> TemplatePool::create(const host::Ref<host::Transform>& root, std::string_view assetPath,
                                                   int capacity) {
    // The pool must be owned by a shared_ptr before the callback is added, because
    // onTemplateLoaded calls shared_from_this.
    std::shared_ptr<TemplatePool> pool(new TemplatePool(root, capacity));
    pool->_asset = ResourceManager::LoadAsset<host::SceneObject>(assetPath);
    pool->_asset->addCompleted(pool->templateCallback());
    return pool;
}

void TemplatePool::addCompleted(Callback callback) { _callbacks.runOrAdd(isLoaded(), std::move(callback)); }

// After Release the pool has no asset and gives out no more handles.
TemplatePool::HandlePtr TemplatePool::GetHandle() { return _asset ? Handle::create(shared_from_this()) : nullptr; }

host::Ref<host::SceneObject> TemplatePool::templateObject() const {
    return _asset ? _asset->GetObject().as<host::SceneObject>() : nullptr;
}

void TemplatePool::onTemplateLoaded(const AssetPtr&) {
    if (const auto original = templateObject()) {
        // Destroy puts these values back on returned instances, undoing what a user changed.
        _localRotation = original->transform().localRotation();
        _localScale = original->transform().localScale();
    }
    // A callback may drop the last outside reference to the pool, so this one keeps it alive until
    // all have run.
    const auto self = shared_from_this();
    _callbacks.runShielded(
        [this](std::string_view error) { Loger::Error("TemplatePool({0}) Exception: {1}", assetPath(), error); });
}

// Takes the most recently returned idle instance, and copies the template only when none is left.
// A reused instance is still inactive and under the root, as Destroy left it. The result is null
// before the load, after Release and when the template failed.
host::Ref<host::SceneObject> TemplatePool::Instantiate() {
    if (!_asset) return nullptr;
    if (!isLoaded()) {
        Loger::Error("TemplatePool({0}) 加载未完成", assetPath());
        return nullptr;
    }
    // A scene change may have destroyed idle instances that sat in the scene.
    while (_instances && !_instances->empty()) {
        const host::Ref<host::SceneObject> instance = _instances->back();
        _instances->pop_back();
        if (!instance) continue;
        ++_count;
        return instance;
    }
    const auto original = templateObject();
    if (!original) return nullptr;
    const auto instance = host::instantiate(original);
    ++_count;
    return instance;
}

void TemplatePool::Destroy(const host::Ref<host::SceneObject>& instance) {
    if (!instance) return;
    // Past the limit: the list holds one more than the capacity before it refuses.
    if (!_asset || (_capacity > 0 && poolSize() > _capacity)) {
        --_count;
        host::destroy(instance);
        return;
    }
    host::Transform& transform = instance->transform();
    // The local position stays as the user left it; only rotation and scale are reset below.
    transform.setParent(_root, host::Keep::LocalPose);
    instance->setActive(false);
    transform.setLocalRotation(_localRotation);
    transform.setLocalScale(_localScale);
    if (!_instances) _instances.emplace();
    _instances->push_back(instance);
    --_count;
}

// Only idle instances go here. Those still handed out live on until their handles return them to
// Destroy.
void TemplatePool::Release() {
    Drain();
    if (const AssetPtr asset = std::exchange(_asset, nullptr)) asset->removeCompleted(templateCallback());
}

void TemplatePool::Drain() {
    // The list is taken out first, so destroying an instance cannot change the list being walked.
    const auto instances = std::exchange(_instances, std::nullopt);
    if (!instances) return;
    for (const auto& instance : *instances)
        if (instance) host::destroyImmediately(instance);
}

TemplatePool::HandlePtr TemplatePool::Handle::create(std::shared_ptr<TemplatePool> pool) {
    HandlePtr handle(new Handle(std::move(pool)));
    // On a loaded pool this calls onPoolLoaded at once, so the handle is returned with its
    // instance. Otherwise the instance arrives with the load.
    handle->_pool->addCompleted(handle->poolCallback());
    return handle;
}

// Wraps an instance that already exists, so there is no load to wait for and no callback to add.
TemplatePool::HandlePtr TemplatePool::Handle::create(std::shared_ptr<TemplatePool> pool,
                                                     host::Ref<host::SceneObject> instance) {
    HandlePtr handle(new Handle(std::move(pool)));
    handle->_instance = std::move(instance);
    return handle;
}

void TemplatePool::Handle::setName(std::string name) {
    if (_instance) _instance->setName(std::move(name));
}

host::Ref<host::Transform> TemplatePool::Handle::parent() const {
    return _instance ? _instance->transform().parent() : nullptr;
}

void TemplatePool::Handle::addCompleted(Callback callback) {
    _callbacks.runOrAdd(isLoaded(), std::move(callback), shared_from_this());
}

void TemplatePool::Handle::SetParent(const host::Ref<host::Transform>& parent, bool worldPositionStays) {
    if (_instance)
        _instance->transform().setParent(parent, worldPositionStays ? host::Keep::WorldPose : host::Keep::LocalPose);
}

void TemplatePool::Handle::SetActive(bool bActive) {
    if (_instance) _instance->setActive(bActive);
}

host::Ref<host::Component> TemplatePool::Handle::GetComponent(const base::Type& type) const {
    return _instance ? _instance->getComponent(type) : nullptr;
}

void TemplatePool::Handle::onPoolLoaded() {
    const auto self = shared_from_this();
    // The instance is set before the callbacks run so that they can use it; it stays null when the
    // template failed to load.
    _instance = _pool->Instantiate();
    _callbacks.runShielded(
        [this](std::string_view error) { Loger::Error("Handle({0}) Exception: {1}", _pool->assetPath(), error); },
        self);
}

void TemplatePool::Handle::Release() {
    if (!_pool) return;
    const auto instance = std::exchange(_instance, nullptr);
    // Without this, a load that finishes later would give an instance to a released handle. A
    // second Release passes a null instance, which Destroy ignores.
    _pool->removeCompleted(poolCallback());
    _pool->Destroy(instance);
}

TemplatePools::TemplatePools(const host::Ref<host::SceneObject>& root, bool dontDestroyOnLoad) {
    // Without a root, the pools get a null parent for their idle instances.
    if (!root) return;
    _root = &root->transform();
    if (dontDestroyOnLoad) root->keepAcrossScenes();
}

const std::shared_ptr<TemplatePool>& TemplatePools::GetTemplatePool(std::string_view assetPath, int capacity) {
    if (!_templatePools) _templatePools.emplace();
    auto& pool = (*_templatePools)[assetPath];
    // The capacity counts only when the path is first requested; later calls get the existing pool
    // with its first capacity.
    if (!pool) pool = TemplatePool::create(_root, assetPath, capacity);
    return pool;
}

void TemplatePools::Release() {
    if (!_templatePools) return;
    // Handles may still share a pool, so clearing the map alone would not make it drop its asset.
    for (auto& [path, pool] : *_templatePools) pool->Release();
    _templatePools->clear();
}

// Frees the idle instances but keeps the pools and their loaded templates ready for use.
void TemplatePools::Drain() {
    if (!_templatePools) return;
    for (auto& [path, pool] : *_templatePools) pool->Drain();
}

}  // namespace ovix::resource
