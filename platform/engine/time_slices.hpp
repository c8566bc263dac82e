// Short time slices for threads that must answer at once (the loop that reads
// input, the audio callback). On a fair-share scheduler a thread that wakes
// can wait out the slice of a busy thread already on the core (milliseconds
// beside a software rasteriser's workers); a thread that asks for short
// slices is put ahead of it instead. No privilege is needed: the thread keeps
// its policy and nice level, and threads it starts later get the default.
// Kernels without custom slices accept the request and change nothing.
#pragma once

namespace engine {

/// The slice asked for, in microseconds (the kernel's smallest).
inline constexpr long kShortSliceMicros = 100;

/// Asks for short slices for the calling thread; false where the kernel refuses (or off Linux).
bool RequestShortTimeSlices();

}  // namespace engine
