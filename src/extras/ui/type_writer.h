#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "host/ui/text.h"

namespace ovix::extras {

/// Reveals the UI text on its object character by character at a set speed, holding at timed pause points, and says
/// when the whole text shows. It trims the text's mesh, so it runs after any outline or shadow modifier. A frame of
/// typing allocates nothing. Main thread.
///
/// Idle -> typing -> paused at each pause point -> typing -> idle when all shows or on `StopType`. While idle the mesh
/// is left whole.
class TypeWriter : public host::ui::BaseMeshEffect {
public:
    bool IgnoreTimeScale = false;
    float TypeSpeedPerSecond = 1;  ///< Characters a second.
    bool PlayWhenEnabled = false;
    std::function<void()> onComplete;

    void StartType();
    void StartType(std::uint32_t speed);
    /// Pauses map a count of revealed characters to the seconds to hold there; null or empty for none.
    void StartWithCustomSetting(std::uint32_t speed, const std::shared_ptr<std::map<std::int32_t, float>>& pauses);
    /// Shows the whole text and calls `onComplete`.
    void StopType();

    bool isTyping() const { return m_isTyping; }
    bool isPaused() const { return m_isPause; }
    std::int32_t shownCharacters() const { return m_curshowcharnum; }

    /// The character quads that the text's mesh holds.
    std::int32_t m_RealCharacterNumInRect() const;
    /// The characters of the text's layout that take room.
    static std::int32_t getcharacterCountVisible(const host::ui::Text& text);

    void ModifyMesh(host::ui::VertexHelper& builder) override;

    static void describe(base::TypeBuilder<TypeWriter>& type);

protected:
    void onCreate() override;
    void onEnable() override;

private:
    void onUpdate() override;
    void type(float frameTime);
    void holdAtPause(float frameTime);
    void requestRebuild() const;

    bool m_isTyping = false;
    bool m_isPause = false;
    float m_StartTypeTime = 0;
    float m_curTypeTime = 0;
    std::int32_t m_curshowcharnum = 0;
    float m_pausetime = 0;
    host::Ref<host::ui::Text> m_text;
    std::int32_t m_needShowCharNum = -1;
    std::vector<std::pair<std::int32_t, float>> m_pauseDic;
    std::vector<host::ui::UIVertex> _stream;  ///< Kept for its storage.
    std::vector<host::ui::UIVertex> _kept;
};

}  // namespace ovix::extras
