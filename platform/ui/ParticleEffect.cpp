/*
 * Simulates and draws a short-lived spray of particles. Start throws the burst and schedules the
 * object's destruction; after that each Update moves the particles, drops the expired ones and
 * emits new ones at a steady rate. Offsets and velocities stay in canvas units relative to the
 * object, and Render alone turns them into pixels, so particles in flight follow an object that
 * moves or scales.
 */
#include "platform/ui/ParticleEffect.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/Engine.h"
#include "platform/GameObject.h"

namespace jw {

namespace {

Color Mix(Color from, Color to, float t) {
    return {from.r + (to.r - from.r) * t, from.g + (to.g - from.g) * t, from.b + (to.b - from.b) * t,
            from.a + (to.a - from.a) * t};
}

}  // namespace

void ParticleEffect::Start() {
    Emit(burstCount);
    if (destroyTime > 0) Invoke(destroyTime, [this] { gameObject().Destroy(); });
}

// Particles beyond `maxParticles` are dropped, not postponed. Each one takes two random values,
// angle first and then speed; changing that order changes what a seed replays.
void ParticleEffect::Emit(int count) {
    RandomSource& random = engine().random();
    for (int i = 0; i < count && particles_.size() < maxParticles; ++i) {
        float degrees = directionDegrees + (random.Value() - 0.5f) * spreadDegrees;
        float radians = degrees * std::numbers::pi_v<float> / 180;
        float speed = minSpeed + (maxSpeed - minSpeed) * random.Value();
        particles_.push_back({{0, 0}, Vec2{std::cos(radians), std::sin(radians)} * speed, 0});
    }
}

void ParticleEffect::Update(float deltaSeconds) {
    for (auto& particle : particles_) {
        particle.age += deltaSeconds;
        particle.velocity = particle.velocity + gravity * deltaSeconds;
        particle.offset = particle.offset + particle.velocity * deltaSeconds;
    }
    // Expired particles go before the new ones come, which frees room under the cap and leaves the
    // new ones at age 0 for their first drawing.
    std::erase_if(particles_, [this](const Particle& p) { return p.age >= lifetime; });
    const bool emits = emissionRate > 0 && emittingFor_ < emissionDuration;
    if (emits || !particles_.empty()) engine().RequestFrame();
    if (!emits) return;
    // The last step counts only the time left of `emissionDuration`, so a long frame does not emit
    // too much.
    float emitting = std::min(deltaSeconds, emissionDuration - emittingFor_);
    emittingFor_ += emitting;
    emissionDebt_ += emitting * emissionRate;
    // Only whole particles can be emitted; the fraction is carried over. At 10 per second and
    // steps of 0.25 s the debt is 2.5, giving 2 particles, then 0.5 + 2.5 = 3, giving 3.
    int due = static_cast<int>(emissionDebt_);
    emissionDebt_ -= static_cast<float>(due);
    Emit(due);
}

void ParticleEffect::Render(Renderer& renderer) {
    if (particles_.empty()) return;
    TextureHandle texture = sprite.empty() ? TextureHandle{} : renderer.LoadTexture(sprite);
    // A sprite that is named but has no valid texture draws nothing, rather than the plain squares
    // meant for an empty name.
    if (!sprite.empty() && !texture.valid()) return;
    float scale = gameObject().PixelScale();
    float alpha = gameObject().InheritedAlpha();
    Vec2 centre = gameObject().ScreenRect().Center();
    for (const auto& particle : particles_) {
        float t = lifetime > 0 ? particle.age / lifetime : 1;
        float size = (startSize + (endSize - startSize) * t) * scale;
        Color color = Mix(startColor, endColor, t);
        color.a *= alpha;
        if (size <= 0 || color.a <= 0) continue;
        Vec2 at = centre + particle.offset * scale;
        Rect area{at.x - size / 2, at.y - size / 2, size, size};
        if (texture.valid()) {
            renderer.DrawTexture(texture, area, color);
        } else {
            renderer.FillRect(area, color);
        }
    }
}

}  // namespace jw
