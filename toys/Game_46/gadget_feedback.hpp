// Feedback shared by the fidget cube's gadgets: the settings' sound and
// vibration switches, the click on the controller's shared source, and the
// 30-degree click turn of the turning clickers.
#pragma once

#include "platform/audio/audio_clip.hpp"
#include "platform/audio/audio_source.hpp"
#include "platform/scene/ref.hpp"
#include "toys/toy_kit/toy_feedback.hpp"

#include <functional>

namespace engine {
class Transform;
}

namespace Game_46 {

using toy_kit::VibrateIfOn;

/// Whether the settings say sound is on (false without a settings manager).
bool SoundOn();
/// Plays `clip` once on the controller's shared source, only while sound is on.
void ClickShared(const engine::AudioClipPtr& clip);

/// Turns `knob` 30 degrees further about its local z in 0.5 s (local x and y become 0). At the start,
/// while sound is on, plays `own` when there is one, else clicks `clip` on the shared source; at the
/// end pauses `own` (when there is one) and calls `done`.
void ClickTurn(engine::Transform* knob, engine::Ref<engine::AudioSource> own, const engine::AudioClipPtr& clip,
               std::function<void()> done);

}  // namespace Game_46
