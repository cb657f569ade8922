#pragma once

#include <cstdint>
#include <random>

namespace jw {

// A uniform source of randomness, injected wherever the game draws, so that a seed makes a run exact.
class RandomSource {
  public:
    virtual ~RandomSource() = default;
    // An integer in [minInclusive, maxExclusive); minInclusive when the range is empty.
    virtual int Range(int minInclusive, int maxExclusive) = 0;
    // A float in [0, 1).
    virtual float Value() = 0;
};

class SeededRandom : public RandomSource {
  public:
    explicit SeededRandom(uint64_t seed) : engine_(seed) {}
    int Range(int minInclusive, int maxExclusive) override {
        if (maxExclusive <= minInclusive) return minInclusive;
        return std::uniform_int_distribution<int>(minInclusive, maxExclusive - 1)(engine_);
    }
    float Value() override { return std::uniform_real_distribution<float>(0.0f, 1.0f)(engine_); }
    void Reseed(uint64_t seed) { engine_.seed(seed); }

  private:
    std::mt19937_64 engine_;
};

}  // namespace jw
