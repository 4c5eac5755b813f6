/*
 * `play` and `stop` set a single flag, which enabling may also raise and disabling lowers.
 */
#pragma once

#include "host/scene/component.h"

namespace host::gfx {

/// Keeps whether an effect plays. Nothing is simulated or drawn.
class ParticleSystem final : public Component {
public:
    enum class Reach { Self, WithChildren };

    bool playsOnEnable = false;

    void play(Reach reach = Reach::WithChildren) { setPlaying(true, reach); }
    void stop(Reach reach = Reach::WithChildren) { setPlaying(false, reach); }
    bool isPlaying() const { return _playing; }

    static void describe(base::TypeBuilder<ParticleSystem>& type);

private:
    // A `play` made while disabled is kept: `playsOnEnable` can start the effect here but not stop
    // it.
    void onEnable() override { _playing = _playing || playsOnEnable; }
    void onDisable() override { _playing = false; }
    void setPlaying(bool playing, Reach reach);

    bool _playing = false;
};

}  // namespace host::gfx
