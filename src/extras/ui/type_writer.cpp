/*
 * Turns elapsed time into a count of shown characters, then cuts the text's mesh down to that
 * count. Each update runs `type`, which advances the typing time, sets the count and asks for a
 * rebuild; the rebuild reaches `ModifyMesh`, which reads the count and drops the later quads. At a
 * pause point `holdAtPause` takes over until its time is up. The two state flags decide which step
 * runs, and with both off the mesh passes through untouched.
 */
#include "extras/ui/type_writer.h"

#include <algorithm>
#include <cmath>

#include "base/number.h"
#include "base/type_builder.h"
#include "extras/ui/emoji_text.h"
#include "host/app/clock.h"
#include "host/scene/scene_object.h"

namespace ovix::extras {

void TypeWriter::onCreate() { m_text = sceneObject().getComponent<host::ui::Text>(); }

void TypeWriter::onEnable() {
    BaseMeshEffect::onEnable();
    if (PlayWhenEnabled) StartType();
}

void TypeWriter::StartType() {
    m_isTyping = true;
    // A restart during a pause must not leave it on, or the next frame looks for a pause point that is gone.
    m_isPause = false;
    m_needShowCharNum = -1;
    // Only the difference of these two counts. From here the current time grows by frame times
    // while typing, so it stands still during a pause and no burst of characters follows.
    m_StartTypeTime = m_curTypeTime = host::clock().realTime();
}

void TypeWriter::StartType(std::uint32_t speed) {
    StartType();
    TypeSpeedPerSecond = static_cast<float>(speed);
}

void TypeWriter::StartWithCustomSetting(std::uint32_t speed,
                                        const std::shared_ptr<std::map<std::int32_t, float>>& pauses) {
    // This has to come first, because it clears the pause target that is set below.
    StartType(speed);
    m_pauseDic.clear();
    if (pauses) m_pauseDic.assign(pauses->begin(), pauses->end());  // the map is sorted by count already
    if (!m_pauseDic.empty()) m_needShowCharNum = m_pauseDic.front().first;
}

void TypeWriter::StopType() {
    m_isTyping = false;
    m_isPause = false;
    if (m_text) m_curshowcharnum = getcharacterCountVisible(*m_text);
    requestRebuild();
    if (onComplete) onComplete();
}

std::int32_t TypeWriter::m_RealCharacterNumInRect() const {
    if (!m_text) return 0;
    // Four vertices make a quad and one quad is left out of the count: 44 vertices give 10. An
    // empty layout gives -1, which the clamp below turns into 0.
    std::int32_t quads = m_text->cachedTextGenerator().vertexCount() / 4 - 1;
    // Only what the build really folded away: a placeholder drawn as text, or one cut by the layout, folds less.
    if (typeid(*m_text) == typeid(EmojiText)) quads -= static_cast<const EmojiText&>(*m_text).foldedQuadCount();
    return std::max(quads, 0);
}

std::int32_t TypeWriter::getcharacterCountVisible(const host::ui::Text& text) {
    const auto& characters = text.cachedTextGenerator().characters();
    return static_cast<std::int32_t>(
        std::count_if(characters.begin(), characters.end(), [](const auto& c) { return c.charWidth > 0; }));
}

void TypeWriter::requestRebuild() const {
    if (m_text) m_text->SetVerticesDirty();
}

void TypeWriter::onUpdate() {
    const host::Clock& clock = host::clock();
    const float frameTime = IgnoreTimeScale ? clock.unscaledDeltaTime() : clock.deltaTime();
    if (m_isTyping) type(frameTime);
    // A pause that `type` has just begun is entered in the same frame, so that frame's time
    // already counts towards the hold.
    if (m_isPause) holdAtPause(frameTime);
}

void TypeWriter::type(float frameTime) {
    if (!m_text) return;
    m_curTypeTime += frameTime;
    const std::int32_t visible = getcharacterCountVisible(*m_text);
    // At 4 characters a second, 2.6 seconds give 10.4, so 10 characters show.
    const double revealed = std::floor(static_cast<double>(m_curTypeTime - m_StartTypeTime) * TypeSpeedPerSecond);
    const std::int32_t shown = std::min(visible, base::saturate<std::int32_t>(revealed));
    m_curshowcharnum = shown;
    // Without this return, 0 shown of 0 visible would count as finished and call `onComplete` at
    // once.
    if (visible == 0 && shown == 0 && !m_text->text().empty()) return;  // laid out by the next build
    // Tested before the pause point, so a point at or beyond the last visible character never
    // holds.
    if (shown >= visible) {
        // Cleared before the callback, so that a `StartType` made inside it stays in force.
        m_isTyping = false;
        if (onComplete) onComplete();
        requestRebuild();
        return;
    }
    // A long frame may pass several points. They still hold one after another, since each resumed
    // frame meets the next point here.
    if (m_needShowCharNum >= 0 && shown >= m_needShowCharNum) {
        m_isTyping = false;
        m_isPause = true;
        m_pausetime = 0;
    }
    requestRebuild();
}

void TypeWriter::holdAtPause(float frameTime) {
    const auto point = std::find_if(m_pauseDic.begin(), m_pauseDic.end(),
                                    [this](const auto& pair) { return pair.first == m_needShowCharNum; });
    if (point == m_pauseDic.end()) {
        // No such pause point: go on typing rather than wait for ever.
        m_isPause = false;
        m_isTyping = true;
        m_needShowCharNum = -1;
        return;
    }
    m_pausetime += frameTime;
    if (point->second > m_pausetime) return;
    m_isPause = false;
    m_isTyping = true;
    m_needShowCharNum = std::next(point) == m_pauseDic.end() ? -1 : std::next(point)->first;
}

void TypeWriter::ModifyMesh(host::ui::VertexHelper& builder) {
    if (!isActiveAndEnabled() || !(m_isTyping || m_isPause) || !m_text) return;
    builder.GetUIVertexStream(_stream);
    if (_stream.empty()) return;
    builder.Clear();

    std::size_t count = 0;
    std::int32_t passed = 0;
    for (const auto& character : m_text->cachedTextGenerator().characters()) {
        if (passed >= m_curshowcharnum) break;
        // A quad takes six vertices in the stream. Characters without width keep their quad but do
        // not use up the count: with 2 to show and widths 5, 0, 5, 5, three quads stay, so 18
        // vertices.
        count += 6;
        if (character.charWidth > 0) ++passed;
    }
    const std::int32_t quads = m_RealCharacterNumInRect();
    count = std::min(count, static_cast<std::size_t>(6 * quads));
    // An outline or shadow before this modifier leaves several copies of the text, each trimmed alike.
    _kept.clear();
    if (quads > 0) {
        const std::size_t copySize = static_cast<std::size_t>(6 * quads);
        // For example, 120 vertices with 5 quads of text make 4 copies of 30 vertices, and the
        // first `count` of each are kept.
        const std::size_t copies = _stream.size() / 6 / static_cast<std::size_t>(quads);
        for (std::size_t copy = 0; copy < copies; ++copy) {
            const auto first = _stream.begin() + static_cast<std::ptrdiff_t>(copy * copySize);
            _kept.insert(_kept.end(), first, first + static_cast<std::ptrdiff_t>(count));
        }
    }
    builder.AddUIVertexTriangleStream(_kept);
}

void TypeWriter::describe(base::TypeBuilder<TypeWriter>& type) {
    type.extends<host::ui::BaseMeshEffect>();
    type.field("IgnoreTimeScale", &TypeWriter::IgnoreTimeScale);
    type.field("TypeSpeedPerSecond", &TypeWriter::TypeSpeedPerSecond);
    type.field("PlayWhenEnabled", &TypeWriter::PlayWhenEnabled);
}

}  // namespace ovix::extras
