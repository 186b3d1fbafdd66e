/*
 * Turns queued WAV files into raw samples in a requested format, one at a time on a single
 * detached thread. Convert appends a job and starts that thread on first use; Work takes jobs in
 * order, runs ConvertFile and hands the result to the job's callback. The queue, the busy flag and
 * the per-thread counts sit in one shared state guarded by its mutex, which is released while a
 * file is converted.
 */
#include "platform/audio/AudioDecoder.h"

#include <SDL.h>
#include <algorithm>
#include <condition_variable>
#include <deque>
#include <map>
#include <memory>
#include <mutex>

namespace engine {

namespace {
struct Job {
    std::string file;
    AudioDecoder::Format to;
    AudioDecoder::Done done;
};

struct DecoderState {
    std::mutex mutex;
    std::condition_variable changed;
    std::deque<Job> jobs;
    bool busy = false;
    bool started = false;
    std::map<std::thread::id, int> conversions;
};
// Never destroyed: the worker may still be converting while statics are torn down at exit.
DecoderState& State()
{
    static DecoderState* state = new DecoderState;
    return *state;
}

int FrameBytes(SDL_AudioFormat format, int channels) { return SDL_AUDIO_BITSIZE(format) / 8 * channels; }

// Grows the buffer by what the stream reports, then trims it to what was really delivered, so a
// short or failed read leaves no stray zeros.
void Drain(SDL_AudioStream* stream, std::vector<uint8_t>& out)
{
    for (int available = SDL_AudioStreamAvailable(stream); available > 0; available = SDL_AudioStreamAvailable(stream)) {
        const size_t at = out.size();
        out.resize(at + static_cast<size_t>(available));
        const int got = SDL_AudioStreamGet(stream, out.data() + at, available);
        out.resize(at + static_cast<size_t>(got > 0 ? got : 0));
        if (got <= 0) return;
    }
}

// Converted piece by piece into a buffer of the final size: converting the whole file at
// once needs a working buffer many times the sound's size.
std::vector<uint8_t> ConvertFile(const std::string& file, const AudioDecoder::Format& to)
{
    {
        DecoderState& s = State();
        std::lock_guard lock(s.mutex);
        // Counted before the file is opened, so a file that fails to load still counts.
        ++s.conversions[std::this_thread::get_id()];
    }
    SDL_AudioSpec spec;
    Uint8* data = nullptr;
    Uint32 length = 0;
    if (!SDL_LoadWAV(file.c_str(), &spec, &data, &length)) return {};
    std::unique_ptr<Uint8, void (*)(Uint8*)> wav(data, SDL_FreeWAV);
    const int inFrame = FrameBytes(spec.format, spec.channels);
    const int outFrame = FrameBytes(to.format, to.channels);
    if (inFrame <= 0 || outFrame <= 0 || spec.freq <= 0) return {};
    const double ratio = static_cast<double>(to.frequency) / spec.freq;
    // For example, 44100 bytes of 16-bit mono at 22050 Hz are 22050 frames; at 44100 Hz stereo
    // they become 44100 frames, or 176400 bytes.
    const double frames = static_cast<double>(length / static_cast<Uint32>(inFrame)) * ratio;
    const Uint32 padFrames = 1024;
    // A header's rate decides the size: bounded before anything is allocated.
    const double bytes = (frames + padFrames * ratio + 64) * outFrame;
    if (bytes > static_cast<double>(AudioDecoder::MAX_CONVERTED_BYTES)) return {};
    SDL_AudioStream* stream =
        SDL_NewAudioStream(spec.format, spec.channels, spec.freq, to.format, static_cast<Uint8>(to.channels), to.frequency);
    if (!stream) return {};
    std::vector<uint8_t> out;
    out.reserve(static_cast<size_t>(bytes));
    // A whole number of input frames, so no piece splits a sample across two puts.
    const Uint32 piece = static_cast<Uint32>(inFrame) * 16384;
    bool ok = true;
    for (Uint32 offset = 0; ok && offset < length; offset += piece) {
        ok = SDL_AudioStreamPut(stream, data + offset, static_cast<int>(std::min(piece, length - offset))) == 0;
        Drain(stream, out);
    }
    // The resampler keeps back the last samples even when flushed; silence after the
    // sound pushes them out, and is cut off again.
    const std::vector<Uint8> silence(static_cast<size_t>(inFrame) * padFrames, spec.silence);
    ok = ok && SDL_AudioStreamPut(stream, silence.data(), static_cast<int>(silence.size())) == 0 &&
        SDL_AudioStreamFlush(stream) == 0;
    Drain(stream, out);
    SDL_FreeAudioStream(stream);
    if (!ok) return {};
    // Cuts the result to the computed length, which drops the padding silence; the minimum keeps a
    // shorter result from being extended.
    out.resize(std::min(out.size(), static_cast<size_t>(frames) * static_cast<size_t>(outFrame)));
    return out;
}

void Work()
{
    DecoderState& s = State();
    std::unique_lock lock(s.mutex);
    for (;;) {
        s.changed.wait(lock, [&] { return !s.jobs.empty(); });
        Job job = std::move(s.jobs.front());
        s.jobs.pop_front();
        // Set under the same lock as the pop, so WaitIdle can't find an empty queue while this job
        // is still unfinished.
        s.busy = true;
        lock.unlock();
        // Runs unlocked, so other threads can queue more files meanwhile and the callback may
        // itself call Convert.
        job.done(ConvertFile(job.file, job.to));
        // Releases whatever the callback captured before the worker reports itself idle.
        job = {};
        lock.lock();
        s.busy = false;
        s.changed.notify_all();
    }
}
} // namespace

void AudioDecoder::Convert(std::string file, Format to, Done done)
{
    DecoderState& s = State();
    std::lock_guard lock(s.mutex);
    if (!s.started) {
        std::thread(Work).detach();
        s.started = true;
    }
    s.jobs.push_back({std::move(file), to, std::move(done)});
    s.changed.notify_all();
}

// Must not be called from a job's callback: busy stays set until that callback returns, so the
// wait would never end.
void AudioDecoder::WaitIdle()
{
    DecoderState& s = State();
    std::unique_lock lock(s.mutex);
    s.changed.wait(lock, [&] { return s.jobs.empty() && !s.busy; });
}

int AudioDecoder::ConversionsOn(std::thread::id thread)
{
    DecoderState& s = State();
    std::lock_guard lock(s.mutex);
    auto it = s.conversions.find(thread);
    return it == s.conversions.end() ? 0 : it->second;
}

} // namespace engine
