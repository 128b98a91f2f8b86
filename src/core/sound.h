#pragma once
// Short sine tones that tell a user away from the screen what has finished:
// 200 Hz a solve, 90 Hz a script.
#include "core/core.h"

namespace zelko {

// Builds the tone's WAVE image and plays it, looping when `loop` is set.
void PlayTone(Core& core, int frequencyHz, int durationMs, int amplitude, bool loop);
// f > 0 starts a looping tone of f; 0 replaces a looping tone by a 1 ms one, ending it.
void Beep(Core& core, int frequencyHz);
// A tone of f sounding for 600 ms.
void SignalTone(Core& core, int frequencyHz);

}  // namespace zelko
