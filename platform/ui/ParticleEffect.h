#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/Geometry.h"

namespace jw {

// Sprite particles thrown from the centre of its object: a burst when it starts and a steady rate while it
// emits. Every draw of chance comes from the engine's random source, so a seed replays the same effect.
// Its object destroys itself `destroyTime` seconds after the effect starts (effects are fire and forget).
class ParticleEffect : public Component {
  public:
    std::string sprite;  // resource path without extension; empty draws squares of the colour
    int burstCount = 12;
    float emissionRate = 0;      // particles per second while emitting
    float emissionDuration = 1;  // seconds of emission at `emissionRate`
    float lifetime = 1;          // seconds
    float minSpeed = 80;         // canvas units per second
    float maxSpeed = 160;
    float directionDegrees = -90;  // 0 is to the right, -90 straight up the screen
    float spreadDegrees = 360;     // the cone around the direction
    Vec2 gravity{0, 0};            // canvas units per second squared, y down
    float startSize = 16;          // canvas units
    float endSize = 0;
    Color startColor = Color::White();
    Color endColor = Color::White().WithAlpha(0);
    size_t maxParticles = 500;
    float destroyTime = 7;  // seconds; 0 or less keeps the object

    size_t ParticleCount() const { return particles_.size(); }

    void Start() override;
    void Update(float deltaSeconds) override;
    void Render(Renderer& renderer) override;

  private:
    struct Particle {
        Vec2 offset;    // canvas units from the object's centre
        Vec2 velocity;  // canvas units per second
        float age = 0;
    };
    void Emit(int count);

    std::vector<Particle> particles_;
    float emittingFor_ = 0;
    float emissionDebt_ = 0;
};

}  // namespace jw
