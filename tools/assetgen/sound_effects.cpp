#include "tools/assetgen/sound_effects.h"

#include <algorithm>
#include <cmath>

#include "tools/assetgen/rng.h"
#include "tools/assetgen/wav.h"

namespace {

enum class Wave { Sine, Square, Saw, Triangle };

class Synth {
  public:
    explicit Synth(double seconds) : buf_(static_cast<size_t>(seconds * kSampleRate), 0.0f) {}

    // A tone gliding from f0 to f1 (exponentially), with an attack and an exponential decay
    // whose time constant is decay seconds.
    void Tone(double start, double length, double f0, double f1, Wave wave, double amp,
              double attack, double decay, double vibrato = 0.0) {
        double phase = 0;
        const size_t from = Index(start), count = static_cast<size_t>(length * kSampleRate);
        for (size_t i = 0; i < count && from + i < buf_.size(); ++i) {
            const double t = static_cast<double>(i) / kSampleRate;
            const double f =
                f0 * std::pow(f1 / f0, t / length) * (1 + vibrato * std::sin(2 * M_PI * 5.5 * t));
            phase += f / kSampleRate;
            phase -= std::floor(phase);
            double v = 0;
            switch (wave) {
            case Wave::Sine: v = std::sin(2 * M_PI * phase); break;
            case Wave::Square: v = phase < 0.5 ? 0.6 : -0.6; break;
            case Wave::Saw: v = 2 * phase - 1; break;
            case Wave::Triangle: v = 4 * std::fabs(phase - 0.5) - 1; break;
            }
            buf_[from + i] += static_cast<float>(v * amp * Envelope(t, length, attack, decay));
        }
    }

    // Noise through a one-pole low-pass whose cut-off glides from c0 to c1 (0..1).
    void Noise(double start, double length, double amp, double c0, double c1, double attack,
               double decay, uint64_t seed) {
        Rng rng(seed);
        double low = 0;
        const size_t from = Index(start), count = static_cast<size_t>(length * kSampleRate);
        for (size_t i = 0; i < count && from + i < buf_.size(); ++i) {
            const double t = static_cast<double>(i) / kSampleRate;
            const double cut = c0 + (c1 - c0) * t / length;
            low += (rng.Signed() - low) * cut;
            buf_[from + i] += static_cast<float>(low * amp * Envelope(t, length, attack, decay));
        }
    }

    // Scales the sound to the given peak and fades its last milliseconds, so it never clicks.
    std::vector<float> Finish(double peak) {
        float top = 0;
        for (float s : buf_) top = std::max(top, std::fabs(s));
        const double scale = top > 0 ? peak / top : 0;
        const size_t fade = std::min<size_t>(buf_.size(), kSampleRate / 200);
        for (size_t i = 0; i < buf_.size(); ++i) {
            const double tail = i + fade >= buf_.size() ? static_cast<double>(buf_.size() - i) /
                                                              static_cast<double>(fade)
                                                        : 1.0;
            buf_[i] = static_cast<float>(buf_[i] * scale * tail);
        }
        return buf_;
    }

  private:
    static double Envelope(double t, double length, double attack, double decay) {
        const double rise = attack > 0 ? std::min(1.0, t / attack) : 1.0;
        const double fall = decay > 0 ? std::exp(-std::max(0.0, t - attack) / decay) : 1.0;
        const double end = std::min(1.0, (length - t) * 400.0); // no step at the note's end
        return rise * fall * end;
    }
    size_t Index(double t) const { return static_cast<size_t>(t * kSampleRate); }
    std::vector<float> buf_;
};

double Note(int midi) { return 440.0 * std::pow(2.0, (midi - 69) / 12.0); }

// A brass-like voice: a saw with a softer octave, swelling in.
void Horn(Synth& s, double start, double length, int midi, double amp) {
    s.Tone(start, length, Note(midi), Note(midi), Wave::Saw, amp, 0.025, length * 1.5, 0.006);
    s.Tone(start, length, Note(midi + 12), Note(midi + 12), Wave::Triangle, amp * 0.3, 0.03,
           length);
}

std::vector<float> ActClick() { // pointer: an order to act, bright and decided
    Synth s(0.12);
    s.Tone(0, 0.05, 1320, 1320, Wave::Square, 0.5, 0.002, 0.03);
    s.Tone(0.045, 0.07, 1760, 1760, Wave::Square, 0.5, 0.002, 0.04);
    return s.Finish(0.6);
}

std::vector<float> WalkClick() { // pointer: a walk order or a selection, soft
    Synth s(0.09);
    s.Noise(0, 0.01, 0.4, 0.8, 0.6, 0.0005, 0.004, 11);
    s.Tone(0, 0.08, 980, 700, Wave::Sine, 0.8, 0.002, 0.03);
    return s.Finish(0.55);
}

std::vector<float> CoinPickup() { // two rising notes of a coin
    Synth s(0.4);
    s.Tone(0, 0.07, Note(83), Note(83), Wave::Square, 0.45, 0.002, 0.2);
    s.Tone(0.065, 0.33, Note(88), Note(88), Wave::Square, 0.45, 0.002, 0.12);
    s.Tone(0.065, 0.33, Note(100), Note(100), Wave::Sine, 0.15, 0.002, 0.08);
    return s.Finish(0.6);
}

std::vector<float> PopSparkle() { // an item taken, or an enemy gone: a pop and a shimmer
    Synth s(0.45);
    s.Noise(0, 0.06, 0.7, 0.5, 0.05, 0.001, 0.02, 21);
    s.Tone(0, 0.08, 600, 180, Wave::Sine, 0.8, 0.001, 0.03);
    const int arp[4] = {84, 88, 91, 96};
    for (int i = 0; i < 4; ++i)
        s.Tone(0.05 + i * 0.055, 0.25, Note(arp[i]), Note(arp[i]), Wave::Triangle, 0.35, 0.002,
               0.07);
    return s.Finish(0.6);
}

std::vector<float> EnemyPoof() { // an enemy falls: a burst of smoke and a sinking tone
    Synth s(0.6);
    s.Noise(0, 0.5, 0.9, 0.6, 0.02, 0.004, 0.12, 31);
    s.Tone(0, 0.45, 420, 70, Wave::Square, 0.45, 0.002, 0.15);
    return s.Finish(0.65);
}

std::vector<float> SmallFanfare() { // a banner: a kill milestone or a class wiped out
    Synth s(0.95);
    const int notes[4] = {67, 72, 76, 79};
    for (int i = 0; i < 3; ++i) Horn(s, i * 0.1, 0.12, notes[i], 0.5);
    Horn(s, 0.3, 0.6, notes[3], 0.55);
    Horn(s, 0.3, 0.6, notes[1], 0.3);
    return s.Finish(0.7);
}

std::vector<float> VictoryFanfare() { // a banner: every enemy wiped out
    Synth s(1.9);
    const int lead[6] = {72, 72, 72, 72, 68, 70};
    const double at[6] = {0, 0.11, 0.22, 0.34, 0.62, 0.82};
    const double len[6] = {0.1, 0.1, 0.1, 0.26, 0.18, 0.18};
    for (int i = 0; i < 6; ++i) Horn(s, at[i], len[i], lead[i], 0.45);
    for (int n : {72, 76, 79, 84}) Horn(s, 1.0, 0.85, n, 0.3);
    s.Noise(1.0, 0.6, 0.15, 0.9, 0.3, 0.005, 0.25, 41); // a cymbal
    return s.Finish(0.75);
}

std::vector<float> MetalHit() { // a unit of ours takes a blow: struck armour
    Synth s(0.5);
    s.Noise(0, 0.03, 0.8, 0.9, 0.7, 0.0005, 0.008, 51);
    s.Tone(0, 0.12, 160, 90, Wave::Sine, 0.6, 0.001, 0.04);
    const double partials[5] = {523, 1347, 2213, 3461, 4702};
    for (int i = 0; i < 5; ++i)
        s.Tone(0, 0.48, partials[i], partials[i] * 0.995, Wave::Sine, 0.35 / (1 + i * 0.4), 0.0008,
               0.16 - i * 0.02);
    return s.Finish(0.7);
}

std::vector<float> LootDrop() { // loot falls out and bounces: clink, clink, clink
    Synth s(0.55);
    const double at[4] = {0, 0.17, 0.29, 0.37};
    for (int i = 0; i < 4; ++i) {
        const double amp = 0.6 * std::pow(0.65, i);
        s.Tone(at[i], 0.15, 2350, 2330, Wave::Sine, amp, 0.0005, 0.035);
        s.Tone(at[i], 0.15, 3720, 3700, Wave::Sine, amp * 0.6, 0.0005, 0.025);
        s.Noise(at[i], 0.01, amp * 0.4, 0.9, 0.8, 0.0003, 0.003, 61 + static_cast<uint64_t>(i));
    }
    return s.Finish(0.6);
}

std::vector<float> Shot() { // a shot: a falling zap
    Synth s(0.25);
    s.Tone(0, 0.2, 1800, 260, Wave::Square, 0.5, 0.001, 0.08);
    s.Noise(0, 0.08, 0.3, 0.7, 0.2, 0.001, 0.03, 71);
    return s.Finish(0.55);
}

} // namespace

std::vector<SoundEffect> MakeSoundEffects() {
    return {{"on03.wav", ActClick()},        {"on04.wav", WalkClick()},
            {"pi07.wav", CoinPickup()},      {"push21.wav", PopSparkle()},
            {"push22.wav", EnemyPoof()},     {"push23.wav", SmallFanfare()},
            {"puu13.wav", VictoryFanfare()}, {"metal36_a.wav", MetalHit()},
            {"coin07.wav", LootDrop()},      {"shoot10.wav", Shot()}};
}
