// The generator's own random numbers: a fixed sequence per seed on every
// machine and compiler, unlike the distributions of <random>.
#pragma once
#include <cstdint>

class Rng {
  public:
    explicit Rng(uint64_t seed) : state_(seed) {}

    uint32_t Next() {
        // splitmix64
        uint64_t z = (state_ += 0x9e3779b97f4a7c15ull);
        z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
        z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
        return static_cast<uint32_t>((z ^ (z >> 31)) >> 32);
    }
    // 0 .. n-1
    int Below(int n) { return static_cast<int>(Next() % static_cast<uint32_t>(n)); }
    // 0 .. 1
    double Unit() { return Next() / 4294967296.0; }
    double Signed() { return Unit() * 2.0 - 1.0; }

  private:
    uint64_t state_;
};
