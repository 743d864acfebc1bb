#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/sound/Mixer.h"
#include "engine/audio/Audio.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

namespace {

std::shared_ptr<AudioClip> MakeClip(std::vector<float> samples, int frequency = 44100,
                                    int channels = 1) {
  auto clip = std::make_shared<AudioClip>();
  clip->name = "test";
  clip->frequency = frequency;
  clip->channels = channels;
  clip->samples = std::move(samples);
  return clip;
}

std::shared_ptr<AudioClip> Constant(float value, int frames, int frequency = 44100) {
  return MakeClip(std::vector<float>(frames, value), frequency);
}

// Sources live on objects of a running scene, and reach the mixer the way the game's do: through
// the listener's backend.
class MixerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    AudioListener::ResetForProcessStart();
    AudioClipLibrary::ResetForProcessStart();
    engine.AddScene("Start", nullptr);
    engine.Boot();
    engine.Step(1.0 / 60);
    AudioListener::SetBackend(&mixer);
    speaker = GameObject::Create("Speaker")->AddComponent<AudioSource>();
  }
  void TearDown() override { AudioListener::ResetForProcessStart(); }

  // Left channel of the next `frames` frames; the right one is checked to match it.
  std::vector<float> Left(int frames) {
    std::vector<float> out(2 * frames, 99.f);
    mixer.Mix(out.data(), frames);
    std::vector<float> left;
    for (int f = 0; f < frames; ++f) {
      EXPECT_FLOAT_EQ(out[2 * f], out[2 * f + 1]) << "a mono clip plays on both sides";
      left.push_back(out[2 * f]);
    }
    return left;
  }
  AudioSource* Another(const std::string& name) {
    return GameObject::Create(name)->AddComponent<AudioSource>();
  }

  Mixer mixer;
  Engine engine;
  AudioSource* speaker = nullptr;
};

MATCHER_P(AllNear, value, "") {
  for (float v : arg)
    if (std::fabs(v - value) > 1e-5f) return false;
  return true;
}

TEST_F(MixerTest, OneShotIsHeardThenEnds) {
  speaker->PlayOneShot(Constant(0.5f, 100));
  EXPECT_EQ(mixer.voiceCount(), 1u);
  EXPECT_THAT(Left(64), AllNear(0.5f));
  const std::vector<float> rest = Left(64);
  EXPECT_THAT(std::vector<float>(rest.begin(), rest.begin() + 36), AllNear(0.5f));
  EXPECT_THAT(std::vector<float>(rest.begin() + 36, rest.end()), AllNear(0.f));
  EXPECT_EQ(mixer.voiceCount(), 0u);
}

TEST_F(MixerTest, LoopingClipWrapsWithoutAGap) {
  speaker->clip = MakeClip({0.f, 0.1f, 0.2f, 0.3f});
  speaker->loop = true;
  speaker->Play();
  const std::vector<float> out = Left(10);
  const float expected[] = {0.f, 0.1f, 0.2f, 0.3f, 0.f, 0.1f, 0.2f, 0.3f, 0.f, 0.1f};
  for (int i = 0; i < 10; ++i) EXPECT_NEAR(out[i], expected[i], 1e-6f) << i;
  EXPECT_EQ(mixer.voiceCount(), 1u);
}

TEST_F(MixerTest, PlayRestartsTheSourcesOwnClipWhileOneShotsStack) {
  speaker->clip = Constant(0.1f, 1000);
  speaker->Play();
  speaker->clip = Constant(0.2f, 1000);
  speaker->Play();
  speaker->PlayOneShot(Constant(0.05f, 1000));
  speaker->PlayOneShot(Constant(0.05f, 1000));
  EXPECT_EQ(mixer.voiceCount(), 3u);
  EXPECT_THAT(Left(8), AllNear(0.3f));

  // A clip with no samples (what a headless run holds) is silence, and still replaces.
  speaker->clip = AudioClipLibrary::Get("never_generated");
  speaker->Play();
  EXPECT_EQ(mixer.voiceCount(), 2u);
  EXPECT_THAT(Left(8), AllNear(0.1f));
}

TEST_F(MixerTest, AClipAtAnotherRateKeepsItsDuration) {
  struct Case {
    int frequency, frames, heardFrames;
  };
  for (const Case c : {Case{22050, 50, 100}, Case{44100, 50, 50}, Case{88200, 100, 50}}) {
    SCOPED_TRACE(c.frequency);
    speaker->PlayOneShot(Constant(0.25f, c.frames, c.frequency));
    const std::vector<float> out = Left(200);
    int heard = 0;
    for (float v : out) heard += v > 0.1f;
    EXPECT_NEAR(heard, c.heardFrames, 1);
    EXPECT_EQ(mixer.voiceCount(), 0u);
  }
  // Between two samples of a slower clip, the step lands halfway.
  speaker->PlayOneShot(MakeClip({0.f, 0.4f, 0.8f}, 22050));
  const std::vector<float> out = Left(4);
  EXPECT_NEAR(out[1], 0.2f, 1e-6f);
  EXPECT_NEAR(out[3], 0.6f, 1e-6f);
}

TEST_F(MixerTest, StereoClipKeepsItsSides) {
  speaker->PlayOneShot(MakeClip({0.3f, -0.3f, 0.3f, -0.3f}, 44100, 2));
  std::vector<float> out(4);
  mixer.Mix(out.data(), 2);
  EXPECT_EQ(out, (std::vector<float>{0.3f, -0.3f, 0.3f, -0.3f}));
}

TEST_F(MixerTest, StopSilencesTheSourceAndItsOneShotsOnly) {
  AudioSource* other = Another("Other");
  speaker->clip = Constant(0.1f, 1000);
  speaker->loop = true;
  speaker->Play();
  speaker->PlayOneShot(Constant(0.2f, 1000));
  other->PlayOneShot(Constant(0.05f, 1000));
  speaker->Stop();
  EXPECT_EQ(mixer.voiceCount(), 1u);
  EXPECT_THAT(Left(16), AllNear(0.05f));
}

TEST_F(MixerTest, PauseHoldsThePlaceAndIsSilent) {
  struct Case {
    const char* what;
    std::function<void(bool)> pause;
  };
  const Case cases[] = {
      {"the listener", [this](bool on) { mixer.SetMaster(1.f, on); }},
      {"the source", [this](bool on) { on ? speaker->Pause() : speaker->UnPause(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    speaker->clip = MakeClip({0.f, 0.1f, 0.2f, 0.3f, 0.4f, 0.5f});
    speaker->loop = false;
    speaker->Play();
    Left(2);
    c.pause(true);
    EXPECT_THAT(Left(50), AllNear(0.f));
    EXPECT_EQ(mixer.voiceCount(), 1u) << "a paused clip does not run out";
    c.pause(false);
    const std::vector<float> out = Left(4);
    EXPECT_NEAR(out[0], 0.2f, 1e-6f);
    EXPECT_NEAR(out[3], 0.5f, 1e-6f);
    EXPECT_EQ(mixer.voiceCount(), 0u);
  }
}

TEST_F(MixerTest, SourceAndListenerVolumeScale) {
  speaker->volume = 0.5f;
  speaker->PlayOneShot(Constant(0.8f, 100), 0.5f);
  mixer.SetMaster(0.5f, false);
  EXPECT_THAT(Left(4), AllNear(0.1f));
  mixer.SetMaster(3.f, false);
  EXPECT_THAT(Left(4), AllNear(0.2f)) << "the listener never amplifies";
  mixer.SetMaster(0.f, false);
  EXPECT_THAT(Left(4), AllNear(0.f));
}

TEST_F(MixerTest, ABurstOfOneShotsDropsTheOldestButNeverTheMusic) {
  speaker->clip = Constant(0.01f, 1000);
  speaker->loop = true;
  speaker->Play();
  speaker->PlayOneShot(Constant(0.2f, 1000));  // the oldest shot
  for (std::size_t i = 0; i < Mixer::kMaxVoices - 2; ++i)
    speaker->PlayOneShot(Constant(0.01f, 1000));
  EXPECT_EQ(mixer.voiceCount(), Mixer::kMaxVoices);
  EXPECT_THAT(Left(1), AllNear(0.2f + 0.01f * (Mixer::kMaxVoices - 1)));

  speaker->PlayOneShot(Constant(0.01f, 1000));
  EXPECT_EQ(mixer.voiceCount(), Mixer::kMaxVoices);
  EXPECT_THAT(Left(1), AllNear(0.01f * Mixer::kMaxVoices));
}

TEST_F(MixerTest, ALoudPileUpStaysWithinFullScale) {
  for (int i = 0; i < 10; ++i) speaker->PlayOneShot(MakeClip({0.9f, -0.9f, 0.9f, -0.9f}));
  const std::vector<float> out = Left(4);
  for (float v : out) {
    EXPECT_LE(std::fabs(v), 1.f);
    EXPECT_GT(std::fabs(v), 0.95f) << "still loud";
  }
  EXPECT_LT(out[1], 0.f);
}

TEST_F(MixerTest, AClipPlaysOnAfterEveryoneElseLetGoOfIt) {
  auto clip = Constant(0.5f, 100);
  AudioClipLibrary::Put(clip);
  speaker->PlayOneShot(clip);
  clip.reset();
  AudioClipLibrary::ResetForProcessStart();
  Object::Destroy(&speaker->gameObject());
  engine.Step(1.0 / 60);
  EXPECT_THAT(Left(50), AllNear(0.5f));
}

}  // namespace
