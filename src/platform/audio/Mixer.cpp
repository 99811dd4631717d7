/*
 * Turns control calls into queued commands and, on the audio side, into sound. Each call holds its
 * values to range and pushes a MixerCommand on the ring; Render pops them in order, and Apply
 * changes the voices and the bus and group tables. MixVoice then adds each voice in use to the
 * output, with Retarget setting the gain ramp and MixSpan reading the clip, and Limit scales the
 * sum last. A stopped voice goes from Playing through Releasing to Free, so its slot is reused
 * only after the fade unless Allocate needs it sooner.
 */
#include "platform/audio/Mixer.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {
namespace {

// 1.3 ms: short enough to keep a knock's edge, long enough not to click.
constexpr int kRampFrames = 64;
constexpr float kSampleScale = 1.0f / 32768.0f;
constexpr uint64_t kUnitStep = uint64_t{1} << 32;
constexpr float kFractionScale = 1.0f / 2147483648.0f;
// The limiter recovers with a 80 ms time constant.
const float kLimiterRelease = 1.0f - std::exp(-1.0f / (0.08f * Mixer::kSampleRate));

float Finite(float value, float fallback) { return std::isfinite(value) ? value : fallback; }

// std::clamp lets NaN through, because both its comparisons fail, so Finite has to run first.
// Infinity also takes the fallback, not the nearest limit: infinite volume becomes 0, not 4. An
// out-of-range group becomes -1, which Allocate never uses as an index.
PlayParams Sanitized(PlayParams p) {
    p.volume = std::clamp(Finite(p.volume, 0), 0.0f, 4.0f);
    p.pitch = std::clamp(Finite(p.pitch, 1), 0.05f, 8.0f);
    p.pan = std::clamp(Finite(p.pan, 0), -1.0f, 1.0f);
    p.delay = std::clamp(Finite(p.delay, 0), 0.0f, 10.0f);
    if (p.group < -1 || p.group >= Mixer::kGroups) p.group = -1;
    return p;
}

// Source samples read per output frame, in 32.32 fixed point: a 24000 Hz clip at pitch 1 has rate
// 0.5 and step 2147483648. The floor of 1 matters because MixSpan divides by the step.
uint64_t StepFor(const AudioClip& clip, float pitch) {
    const double rate = static_cast<double>(pitch) * clip.sampleRate / Mixer::kSampleRate;
    return std::max<uint64_t>(1, static_cast<uint64_t>(rate * 4294967296.0));
}

}  // namespace

Mixer::Mixer(int voices) : voiceCount_(std::clamp(voices, 1, kMaxVoices)) {
    busVolume_.fill(1);
    busPaused_.fill(false);
    groupLimit_.fill(0);
}

void Mixer::Send(const MixerCommand& command) { ring_.Push(command); }

// A handle means only that the command was queued; Start may still find no voice, and later calls
// then match nothing in Find. The voice reads the clip's samples in place, so they must stay alive
// and unmoved until it is done.
VoiceHandle Mixer::Play(const AudioClip& clip, const PlayParams& params) {
    // A length of 0 would wrap in MixSpan's length - 1 and make its loop modulo divide by zero.
    if (clip.samples.empty() || clip.sampleRate <= 0) return {};
    if (++nextId_ == 0) ++nextId_;
    MixerCommand c;
    c.type = MixerCommand::Type::Play;
    c.voice = nextId_;
    c.clip = &clip;
    c.params = Sanitized(params);
    if (!ring_.Push(c)) return {};
    return {nextId_};
}

void Mixer::Stop(VoiceHandle voice, float fadeSeconds) {
    if (!voice) return;
    MixerCommand c;
    c.type = MixerCommand::Type::Stop;
    c.voice = voice.id;
    c.value = std::clamp(Finite(fadeSeconds, 0), 0.0f, 10.0f);
    Send(c);
}

void Mixer::Update(VoiceHandle voice, float volume, float pan, float pitch) {
    if (!voice) return;
    MixerCommand c;
    c.type = MixerCommand::Type::Update;
    c.voice = voice.id;
    c.params.volume = volume;
    c.params.pan = pan;
    c.params.pitch = pitch;
    c.params = Sanitized(c.params);
    Send(c);
}

void Mixer::SetBusVolume(AudioBus bus, float volume) {
    MixerCommand c;
    c.type = MixerCommand::Type::BusVolume;
    c.index = static_cast<int>(bus);
    c.value = std::clamp(Finite(volume, 0), 0.0f, 1.0f);
    Send(c);
}

void Mixer::SetBusPaused(AudioBus bus, bool paused) {
    MixerCommand c;
    c.type = MixerCommand::Type::BusPaused;
    c.index = static_cast<int>(bus);
    c.value = paused ? 1.0f : 0.0f;
    Send(c);
}

void Mixer::SetGroupLimit(int group, int voices) {
    if (group < 0 || group >= kGroups) return;
    MixerCommand c;
    c.type = MixerCommand::Type::GroupLimit;
    c.index = group;
    c.value = static_cast<float>(std::max(0, voices));
    Send(c);
}

void Mixer::StopAll() {
    MixerCommand c;
    c.type = MixerCommand::Type::StopAll;
    Send(c);
}

void Mixer::DiscardPending() {
    MixerCommand c;
    while (ring_.Pop(c)) {
    }
}

void Mixer::Apply(const MixerCommand& c) {
    switch (c.type) {
        case MixerCommand::Type::Play: Start(c); break;
        case MixerCommand::Type::Stop:
            if (Voice* v = Find(c.voice)) {
                // A voice still in its delay has made no sound, so it needs no fade.
                if (v->delayFrames > 0) {
                    v->state = Voice::State::Free;
                } else {
                    v->state = Voice::State::Releasing;
                    v->releaseFrames = std::max(1, static_cast<int>(c.value * kSampleRate));
                }
            }
            break;
        case MixerCommand::Type::Update:
            if (Voice* v = Find(c.voice); v && v->state == Voice::State::Playing) {
                v->params.volume = c.params.volume;
                v->params.pan = c.params.pan;
                v->params.pitch = c.params.pitch;
                v->step = StepFor(*v->clip, c.params.pitch);
            }
            break;
        case MixerCommand::Type::BusVolume: busVolume_[c.index] = c.value; break;
        case MixerCommand::Type::BusPaused: busPaused_[c.index] = c.value != 0; break;
        case MixerCommand::Type::GroupLimit: groupLimit_[c.index] = static_cast<int>(c.value); break;
        case MixerCommand::Type::StopAll:
            for (int i = 0; i < voiceCount_; ++i) {
                Voice& v = voices_[i];
                if (v.state == Voice::State::Playing) {
                    v.state = Voice::State::Releasing;
                    v.releaseFrames = kRampFrames;
                }
            }
            break;
    }
}

Mixer::Voice* Mixer::Find(uint32_t id) {
    for (int i = 0; i < voiceCount_; ++i) {
        // A freed voice keeps its old id until Start reuses it, so the id alone is not enough.
        if (voices_[i].state != Voice::State::Free && voices_[i].id == id) return &voices_[i];
    }
    return nullptr;
}

// The first pass enforces the group's cap by releasing its oldest playing member; the second
// returns a free voice or the best one to take over. With priorities 5, 2 and 2 all playing, a new
// sound of priority 2 gets the older of the 2s, and one of priority 1 gets nullptr.
Mixer::Voice* Mixer::Allocate(int priority, int group) {
    if (group >= 0 && groupLimit_[group] > 0) {
        int count = 0;
        Voice* oldest = nullptr;
        for (int i = 0; i < voiceCount_; ++i) {
            Voice& v = voices_[i];
            if (v.state != Voice::State::Playing || v.params.group != group) continue;
            ++count;
            if (!oldest || v.serial < oldest->serial) oldest = &v;
        }
        if (count >= groupLimit_[group]) {
            oldest->state = Voice::State::Releasing;
            oldest->releaseFrames = kRampFrames;
            if (oldest->delayFrames > 0) oldest->state = Voice::State::Free;
        }
    }
    Voice* victim = nullptr;
    for (int i = 0; i < voiceCount_; ++i) {
        Voice& v = voices_[i];
        if (v.state == Voice::State::Free) return &v;
        // Fading voices are nearly gone: they go first, then the lowest priority, then the oldest.
        auto rank = [](const Voice& x) { return x.state == Voice::State::Releasing ? -1000000 : x.params.priority; };
        if (!victim || rank(v) < rank(*victim) || (rank(v) == rank(*victim) && v.serial < victim->serial)) victim = &v;
    }
    // Only a playing victim can turn the new sound away; a releasing one is taken whatever its
    // priority.
    if (victim && victim->state == Voice::State::Playing && victim->params.priority > priority) return nullptr;
    return victim;
}

void Mixer::Start(const MixerCommand& c) {
    Voice* v = Allocate(c.params.priority, c.params.group);
    if (!v) return;
    *v = Voice{};
    v->state = Voice::State::Playing;
    v->id = c.voice;
    v->serial = ++serial_;
    v->clip = c.clip;
    v->data = c.clip->samples.data();
    v->length = static_cast<uint32_t>(c.clip->samples.size());
    v->step = StepFor(*c.clip, c.params.pitch);
    v->delayFrames = static_cast<int>(c.params.delay * kSampleRate);
    v->params = c.params;
    // Gains are never negative: the first mix ramps up from silence.
    v->targetL = v->targetR = -1;
}

// Starts a ramp only when the wanted gains differ from the last targets, so a ramp spanning
// several blocks runs on undisturbed. Volume, pan, bus changes, pausing and release all arrive
// here as new targets.
void Mixer::Retarget(Voice& v) {
    const int bus = static_cast<int>(v.params.bus);
    const bool silent = v.state == Voice::State::Releasing || busPaused_[bus];
    const float gain = silent ? 0.0f : v.params.volume * busVolume_[bus];
    // Maps pan -1..1 to an angle of 0..pi/2. Centre is pi/4, about 0.707 on each side; the squares
    // of cosine and sine add up to 1, so the power stays constant.
    const float angle = (v.params.pan + 1) * std::numbers::pi_v<float> / 4;
    const float left = gain * std::cos(angle), right = gain * std::sin(angle);
    if (left == v.targetL && right == v.targetR) return;
    v.targetL = left;
    v.targetR = right;
    v.rampFrames = v.state == Voice::State::Releasing ? v.releaseFrames : kRampFrames;
    // Starts from the present gain, not the old target, so a change in mid-ramp makes no jump.
    // From 0 to 0.64 over 64 frames the step is 0.01.
    v.stepL = (left - v.gainL) / static_cast<float>(v.rampFrames);
    v.stepR = (right - v.gainR) / static_cast<float>(v.rampFrames);
}

// Adds up to `frames` frames to `out` and returns how many it wrote; fewer means the clip ended
// and the voice is Free. Before the last sample it interpolates, on the last it holds that sample,
// and past the end it wraps or finishes. With Ramp, `frames` must not exceed rampFrames, or the
// gain would overshoot its target.
template <bool Ramp>
int Mixer::MixSpan(Voice& v, float* out, int frames) {
    const int16_t* d = v.data;
    const uint64_t length = v.length;
    const uint64_t end = length << 32;
    const uint64_t last = (length - 1) << 32;
    uint64_t pos = v.position;
    const uint64_t step = v.step;
    float gl = v.gainL, gr = v.gainR;
    const float sl = v.stepL, sr = v.stepR;
    int done = 0;
    while (done < frames) {
        if (pos < last) {
            // Frames whose read position has a right-hand neighbour: no bounds checks inside.
            const uint64_t avail = (last - pos + step - 1) / step;
            // Rounded up, avail counts the reads that start before the last sample. With 4 samples
            // and a step of 1.5, last is 3.0 and avail is 2: reads at 0 and 1.5. The next, at 3.0,
            // belongs to the branch below.
            const int count = static_cast<int>(std::min<uint64_t>(avail, static_cast<uint64_t>(frames - done)));
            // The sample scale is folded into the gains: these loops are the whole cost of mixing.
            uint32_t index = static_cast<uint32_t>(pos >> 32);
            uint32_t frac = static_cast<uint32_t>(pos);
            float l = gl * kSampleScale, r = gr * kSampleScale;
            const float dl = sl * kSampleScale, dr = sr * kSampleScale;
            // Resample a block into mono first, then spread it over both channels: the spreading
            // (and the unpitched copy) vectorise, which one loop doing everything would not.
            float mono[256];
            for (int begin = 0; begin < count; begin += 256) {
                const int n = std::min(256, count - begin);
                // Each read position from the block's start, so no sample waits on the last.
                const uint64_t base = (static_cast<uint64_t>(index) << 32) | frac;
                if (step == kUnitStep && frac == 0) {
                    // Unpitched at the mixer's rate: the samples as they are.
                    for (int k = 0; k < n; ++k) mono[k] = d[index + static_cast<uint32_t>(k)];
                } else {
                    for (int k = 0; k < n; ++k) {
                        const uint64_t p = base + static_cast<uint64_t>(k) * step;
                        const uint32_t i = static_cast<uint32_t>(p >> 32);
                        // Halving the fraction to 31 bits makes it fit a signed int; the scale
                        // then brings it back to 0..1, so one half becomes 1073741824 and then
                        // 0.5.
                        const float f = static_cast<float>(static_cast<int32_t>(static_cast<uint32_t>(p) >> 1)) * kFractionScale;
                        const float a = d[i], b = d[i + 1];
                        mono[k] = a + (b - a) * f;
                    }
                }
                const uint64_t after = base + static_cast<uint64_t>(n) * step;
                index = static_cast<uint32_t>(after >> 32);
                frac = static_cast<uint32_t>(after);
                for (int k = 0; k < n; ++k) {
                    out[2 * k] += mono[k] * l;
                    out[2 * k + 1] += mono[k] * r;
                    if constexpr (Ramp) {
                        l += dl;
                        r += dr;
                    }
                }
                out += 2 * n;
            }
            pos = (static_cast<uint64_t>(index) << 32) | frac;
            if constexpr (Ramp) {
                gl += sl * static_cast<float>(count);
                gr += sr * static_cast<float>(count);
            }
            done += count;
        } else if (pos < end) {
            // There is no right-hand neighbour to blend with here, so the last sample is repeated
            // until the position passes the end.
            const float s = d[length - 1] * kSampleScale;
            out[0] += s * gl;
            out[1] += s * gr;
            if constexpr (Ramp) {
                gl += sl;
                gr += sr;
            }
            out += 2;
            pos += step;
            ++done;
        } else if (v.params.loop) {
            // Keeps the overshoot so the loop stays in time: with 4 samples and a step of 1.5, the
            // read after 3.0 falls at 4.5 and wraps to 0.5.
            pos %= end;
        } else {
            v.state = Voice::State::Free;
            break;
        }
    }
    v.position = pos;
    if constexpr (Ramp) {
        v.rampFrames -= done;
        // Summed steps carry rounding errors; landing exactly on the target is what lets MixVoice
        // compare the gains with 0.
        if (v.rampFrames <= 0) {
            v.rampFrames = 0;
            gl = v.targetL;
            gr = v.targetR;
        }
    }
    v.gainL = gl;
    v.gainR = gr;
    return done;
}

void Mixer::MixVoice(Voice& v, float* out, int frames) {
    int f = 0;
    // With 700 delay frames and blocks of 512, the first block is skipped whole and leaves 188;
    // the next starts sounding at frame 188, so starts are exact to the frame.
    if (v.delayFrames > 0) {
        f = std::min(v.delayFrames, frames);
        v.delayFrames -= f;
        if (f == frames) return;
    }
    Retarget(v);
    const bool paused = busPaused_[static_cast<int>(v.params.bus)];
    while (f < frames && v.state != Voice::State::Free) {
        if (v.rampFrames > 0) {
            f += MixSpan<true>(v, out + 2 * f, std::min(frames - f, v.rampFrames));
            continue;
        }
        // A silent voice is freed if releasing and holds its position if its bus is paused. One
        // merely at volume 0 is still mixed, which keeps its position moving in time.
        if (v.gainL == 0 && v.gainR == 0) {
            if (v.state == Voice::State::Releasing) v.state = Voice::State::Free;
            if (v.state == Voice::State::Free || paused) return;
        }
        f += MixSpan<false>(v, out + 2 * f, frames - f);
    }
}

// Both channels share one gain, so the stereo balance survives limiting. A summed sample of 2.8 is
// 1.96 after kMasterGain, and g drops to 0.5 in that same frame.
void Mixer::Limit(float* out, int frames) {
    float g = limiterGain_;
    for (int i = 0; i < frames; ++i) {
        const float l = out[2 * i] * kMasterGain, r = out[2 * i + 1] * kMasterGain;
        const float peak = std::max(std::fabs(l), std::fabs(r));
        if (peak * g > kCeiling) g = kCeiling / peak;
        out[2 * i] = l * g;
        out[2 * i + 1] = r * g;
        // Without new peaks, the distance to 1 shrinks to about 37 percent every 3840 frames.
        g += (1 - g) * kLimiterRelease;
    }
    limiterGain_ = g;
}

void Mixer::Render(float* stereo, int frames) {
    MixerCommand c;
    while (ring_.Pop(c)) Apply(c);
    if (frames <= 0) return;
    std::fill(stereo, stereo + 2 * static_cast<size_t>(frames), 0.0f);
    int active = 0;
    for (int i = 0; i < voiceCount_; ++i) {
        Voice& v = voices_[i];
        if (v.state == Voice::State::Free) continue;
        MixVoice(v, stereo, frames);
        if (v.state != Voice::State::Free) ++active;
    }
    Limit(stereo, frames);
    active_.store(active, std::memory_order_relaxed);
}

}  // namespace engine
