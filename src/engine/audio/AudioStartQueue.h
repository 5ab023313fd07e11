#pragma once
// Sources whose clip is being synthesised on a worker (AudioClip::StartSynthesis): polled at step 1 of
// every frame, each starts its mixer channel on the first frame after its samples are ready. Only the
// channel waits: the source's play state and position run from Play as for any clip. Frame thread only.
namespace eng::audio {

class AudioSource;

class AudioStartQueue {
  public:
    // `source` waits (once; adding it again changes nothing).
    static void Add(AudioSource& source);
    // `source` no longer waits (stopped, re-clipped, going away).
    static void Remove(AudioSource& source);
    // Nothing waits any more (the device is closing).
    static void Clear();
    static int Waiting();

    // Starts the channels whose samples are ready (the frame's step 1; allocates nothing).
    static void Poll();
};

}  // namespace eng::audio
