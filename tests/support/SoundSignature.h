#pragma once
#include <algorithm>
#include <cmath>
#include <complex>
#include <cstdint>
#include <vector>

namespace testing_support {

// What a sound is, roughly: how long, how loud, and which octave band carries most of its
// energy (band k spans 62.5 * 2^k .. 125 * 2^k Hz; band 4 is 1-2 kHz).
struct SoundSignature {
    float seconds = 0;
    float peak = 0;
    // RMS level in dB below full scale, over the whole sound.
    float rmsDb = -200;
    int band = -1;
};

inline void Fft(std::vector<std::complex<float>>& a) {
    const size_t n = a.size();
    for (size_t i = 1, j = 0; i < n; ++i) {
        size_t bit = n >> 1;
        for (; j & bit; bit >>= 1) j ^= bit;
        j ^= bit;
        if (i < j) std::swap(a[i], a[j]);
    }
    for (size_t len = 2; len <= n; len <<= 1) {
        const float angle = -2 * 3.14159265f / static_cast<float>(len);
        const std::complex<float> w(std::cos(angle), std::sin(angle));
        for (size_t i = 0; i < n; i += len) {
            std::complex<float> x(1);
            for (size_t k = 0; k < len / 2; ++k) {
                const auto u = a[i + k], v = a[i + k + len / 2] * x;
                a[i + k] = u + v;
                a[i + k + len / 2] = u - v;
                x *= w;
            }
        }
    }
}

// Mono float samples at `rate`. The band is taken over Hann-windowed 4096-sample blocks.
inline SoundSignature Analyse(const std::vector<float>& samples, int rate) {
    SoundSignature s;
    s.seconds = static_cast<float>(samples.size()) / static_cast<float>(rate);
    double sum = 0;
    for (float v : samples) {
        sum += static_cast<double>(v) * v;
        s.peak = std::max(s.peak, std::fabs(v));
    }
    if (samples.empty() || sum <= 0) return s;
    s.rmsDb = static_cast<float>(10 * std::log10(sum / static_cast<double>(samples.size())));
    constexpr size_t kBlock = 4096;
    std::vector<double> bands(10, 0.0);
    for (size_t start = 0; start < samples.size(); start += kBlock) {
        std::vector<std::complex<float>> block(kBlock);
        for (size_t i = 0; i < kBlock && start + i < samples.size(); ++i) {
            const float hann = 0.5f - 0.5f * std::cos(2 * 3.14159265f * static_cast<float>(i) / kBlock);
            block[i] = samples[start + i] * hann;
        }
        Fft(block);
        for (size_t k = 1; k < kBlock / 2; ++k) {
            const float hz = static_cast<float>(k) * static_cast<float>(rate) / kBlock;
            const int band = static_cast<int>(std::floor(std::log2(hz / 62.5f)));
            if (band >= 0 && band < 10) bands[static_cast<size_t>(band)] += std::norm(block[k]);
        }
    }
    s.band = static_cast<int>(std::max_element(bands.begin(), bands.end()) - bands.begin());
    return s;
}

inline SoundSignature Analyse(const std::vector<int16_t>& samples, int rate) {
    std::vector<float> f(samples.size());
    for (size_t i = 0; i < samples.size(); ++i) f[i] = samples[i] / 32768.0f;
    return Analyse(f, rate);
}

}  // namespace testing_support
