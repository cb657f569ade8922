/*
 * Checks how many particles an effect throws, when it removes its own object, and that its
 * randomness follows the engine's seed. Each test sets up the effect before the first frame and
 * then steps the engine by fixed times.
 */
#include "platform/FileIO.h"
#include "platform/ui/ParticleEffect.h"
#include "widgets_Fixture.h"

namespace jw {
namespace {

class ParticleEffectTest : public WidgetsTest {
  protected:
    ParticleEffect& Effect() {
        ParticleEffect& effect = Widget("Effect", {100, 100, 10, 10}).AddComponent<ParticleEffect>();
        effect.burstCount = 5;
        effect.emissionRate = 10;
        effect.emissionDuration = 1;
        effect.lifetime = 2;
        effect.destroyTime = 1.5f;
        return effect;
    }
};

TEST_F(ParticleEffectTest, BurstsEmitsAtItsRateAndDestroysItsObjectOnTime) {
    ParticleEffect& effect = Effect();
    Frames(1, 0.25f);
    EXPECT_EQ(effect.ParticleCount(), 5u + 2u) << "the burst and a quarter second at ten a second";
    // Four frames make 1 s: the burst of 5 and ten emitted. Each frame is worth 2.5 particles, so
    // the half has to carry over, or only 8 would be emitted. None has died yet, as they live 2 s.
    Frames(3, 0.25f);
    EXPECT_EQ(effect.ParticleCount(), 15u);
    Frames(1, 0.25f);
    EXPECT_EQ(effect.ParticleCount(), 15u) << "emission ends after its duration";
    Frames(1, 0.25f);
    EXPECT_NE(engine.Find("Canvas/Effect"), nullptr) << "1.25 s after it started";
    Frames(1, 0.25f);
    EXPECT_EQ(engine.Find("Canvas/Effect"), nullptr) << "gone 1.5 s after it started";
}

TEST_F(ParticleEffectTest, TheSameSeedThrowsTheSameParticles) {
    auto firstFrameAfter = [&](uint64_t seed) {
        engine.ReseedRandom(seed);
        ParticleEffect& effect = Effect();
        effect.minSpeed = 50;
        effect.maxSpeed = 100;
        Frames(1, 0.5f);
        renderer.BeginFrame(Color::Black());
        effect.Render(renderer);
        renderer.EndFrame();
        auto file = WidgetsFolder("shots") / ("seed" + std::to_string(seed) + ".png");
        renderer.SaveScreenshot(file);
        // Removes the effect so that it is gone before the next run.
        effect.gameObject().Destroy();
        Frames(1);
        return ReadWholeFile(file).value_or("");
    };
    std::string first = firstFrameAfter(3);
    // Two unreadable files would both give "" and pass as equal, so this check has to come first.
    EXPECT_FALSE(first.empty());
    EXPECT_EQ(firstFrameAfter(3), first);
    EXPECT_NE(firstFrameAfter(4), first);
}

}  // namespace
}  // namespace jw
