/*
 * Creates textures that can be drawn into and hands them out in two ways. The screen target is
 * cached and replaced when the screen's size changes, so callers should ask for it again and not
 * hold on to it. The pool keeps an entry for each target it made, on loan or free: taking reuses a
 * free match or makes one, releasing frees it, and a per-frame call ages the free ones out.
 */
#include "host/gfx/render_target.h"

#include <algorithm>

#include "base/immortal.h"
#include "base/number.h"
#include "base/type_builder.h"
#include "host/app/application.h"
#include "host/app/log.h"
#include "host/gfx/device.h"

namespace host::gfx {
namespace {

constexpr int longestIdleFrames = 15;

Vec2Int atLeastOne(int width, int height) { return {std::max(width, 1), std::max(height, 1)}; }

}  // namespace

PixelFormat toPixelFormat(TargetFormat format) {
    switch (format) {
        case TargetFormat::HalfColor: return PixelFormat::R16G16B16A16_SFloat;
        case TargetFormat::ShortRed: return PixelFormat::R16_UNorm;
        case TargetFormat::FloatRed: return PixelFormat::R32_SFloat;
        case TargetFormat::Depth: return PixelFormat::Depth;
        default: return PixelFormat::R8G8B8A8_UNorm;
    }
}

// The clamp comes last, so a side of 0.4 pixels truncates to 0 and is then raised to 1.
int targetSide(float pixels) { return std::clamp(base::saturate(pixels), 1, Texture::largestSide()); }

Vec2Int targetSize(const Vec2& pixels) { return {targetSide(pixels.x), targetSide(pixels.y)}; }

RenderTarget::RenderTarget(int width, int height, int depthBits, AnyFormat format)
    : Texture(width, height, format.pixels), _depthBits(depthBits) {}

std::vector<Color> RenderTarget::readPixels() {
    RenderContext().submit();
    return device().readPixels(*this);
}

void RenderTarget::describe(base::TypeBuilder<RenderTarget>& type) { type.extends<Texture>(); }

Ref<RenderTarget> screenTarget() {
    static base::Immortal<Ref<RenderTarget>> cache;
    Ref<RenderTarget>& target = *cache;
    // Sides are compared as at least 1, so a screen of 0 by 720 looks for a target of 1 by 720.
    if (!target || target->size() != atLeastOne(screen().width, screen().height)) {
        target = makeAsset<RenderTarget>(screen().width, screen().height, 24);
        target->rename("Screen");
    }
    return target;
}

Ref<RenderTarget> TargetPool::take(int width, int height, int depthBits, AnyFormat format, Filter filter) {
    // Size, depth bits and format must match exactly. The filter need not, as it is set on each
    // loan.
    auto entry = std::ranges::find_if(_entries, [&](const Entry& each) {
        const RenderTarget* target = each.target.get();
        return !each.onLoan && target && target->size() == atLeastOne(width, height) &&
               target->depthBits() == depthBits && target->format() == format.pixels;
    });
    // `insert` returns the new entry's position, which stays usable even if the vector had to move
    // its storage.
    if (entry == _entries.end())
        entry = _entries.insert(entry, {makeAsset<RenderTarget>(width, height, depthBits, format)});
    entry->onLoan = true;
    entry->idleFrames = 0;
    // Name, filter and wrap are reset because the last borrower may have changed them.
    entry->target->rename({});
    entry->target->filter = filter;
    entry->target->wrap = Wrap::Clamp;
    return entry->target;
}

void TargetPool::release(const Ref<RenderTarget>& target) {
    if (!target) return;
    const auto entry = std::ranges::find(_entries, target, &Entry::target);
    // A second release of the same target finds the flag already cleared and ends in the error
    // line.
    if (entry != _entries.end() && entry->onLoan)
        entry->onLoan = false;
    else
        logError(base::format("Render target \"{0}\" was released, but is not on loan from the pool", target->name()));
}

int TargetPool::outstanding() const {
    return static_cast<int>(std::ranges::count_if(_entries, [](const Entry& e) { return e.onLoan && e.target; }));
}

bool TargetPool::isOnLoan(const Ref<RenderTarget>& target) const {
    const auto entry = std::ranges::find(_entries, target, &Entry::target);
    return target && entry != _entries.end() && entry->onLoan;
}

void TargetPool::dropIdle() {
    // Adds 1 for a free entry and 0 for one on loan.
    for (Entry& entry : _entries) entry.idleFrames += !entry.onLoan;
    // A released target survives 15 of these calls and goes at the 16th. An entry whose target was
    // destroyed goes at once, even on loan.
    std::erase_if(_entries, [](const Entry& entry) { return !entry.target || entry.idleFrames > longestIdleFrames; });
}

TargetPool& targetPool() {
    static base::Immortal<TargetPool> pool;
    return *pool;
}

}  // namespace host::gfx
