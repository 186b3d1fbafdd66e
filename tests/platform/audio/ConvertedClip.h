#pragma once
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioDecoder.h"
#include "platform/services/MainThreadQueue.h"

// Converts `clip` as the game does and hands it over as between frames; expects the
// main-thread queue's clock at 0 (MainThreadQueue::Clear).
inline Mix_Chunk* ConvertedChunk(engine::AudioClip& clip)
{
    clip.Prepare();
    engine::AudioDecoder::WaitIdle();
    engine::MainThreadQueue::RunDue(0.0);
    return clip.Chunk();
}
