#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <iostream>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/sound/ClipSynth.h"
#include "app/sound/Mixer.h"
#include "engine/audio/Audio.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/ProcessStart.h"

namespace {

constexpr float kBus = Mixer::kMixBusGain;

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

// A rifle-like shot: low-passed noise with a sharp attack and a quick decay, 200 ms, peaking 0.95.
std::shared_ptr<AudioClip> Shot(std::uint32_t seed = 0x2545F491u, int frames = 8820) {
  std::vector<float> s(frames);
  std::uint32_t noise = seed;
  float low = 0.f, peak = 0.f;
  for (int i = 0; i < frames; ++i) {
    noise ^= noise << 13;
    noise ^= noise >> 17;
    noise ^= noise << 5;
    const float white = static_cast<float>(noise) / 2147483648.f - 1.f;
    low += 0.35f * (white - low);
    s[i] = low * std::exp(-static_cast<float>(i) / (0.035f * 44100.f));
    peak = std::max(peak, std::fabs(s[i]));
  }
  for (float& v : s) v *= 0.95f / peak;
  return MakeClip(std::move(s));
}

std::vector<float> LeftOf(const std::vector<float>& stereo) {
  std::vector<float> left;
  for (std::size_t i = 0; i < stereo.size(); i += 2) left.push_back(stereo[i]);
  return left;
}

// Sources live on objects of a running scene, and reach the mixer the way the game's do: through
// the listener's backend. The mixer's clock stands still unless a test moves it, so every Play
// lands on the next frame mixed.
class MixerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ProcessStart::ResetAll();
    engine.AddScene("Start", nullptr);
    engine.Boot();
    engine.Step(1.0 / 60);
    AudioListener::SetBackend(&mixer);
    speaker = GameObject::Create("Speaker")->AddComponent<AudioSource>();
  }
  void TearDown() override { AudioListener::ResetForProcessStart(); }

  // Interleaved stereo of the next `frames` frames as mixed from this moment on. The limiter lets
  // its output out latencyFrames() late, so what it still holds from before is let out first.
  std::vector<float> Heard(int frames) {
    std::vector<float> before(2 * mixer.latencyFrames());
    mixer.Mix(before.data(), mixer.latencyFrames());
    std::vector<float> out(2 * frames, 99.f);
    mixer.Mix(out.data(), frames);
    return out;
  }
  // Its left channel; the right one is checked to match it.
  std::vector<float> Left(int frames) {
    const std::vector<float> out = Heard(frames);
    for (int f = 0; f < frames; ++f)
      EXPECT_FLOAT_EQ(out[2 * f], out[2 * f + 1]) << "a mono clip plays on both sides";
    return LeftOf(out);
  }
  // Straight from the device's side: no lead-in.
  std::vector<float> Raw(Mixer& m, int frames) {
    std::vector<float> out(2 * frames, 99.f);
    m.Mix(out.data(), frames);
    return out;
  }
  AudioSource* Another(const std::string& name) {
    return GameObject::Create(name)->AddComponent<AudioSource>();
  }

  double now = 0;
  Mixer mixer{44100, [this] { return now; }};
  Engine engine;
  AudioSource* speaker = nullptr;
};

MATCHER_P(AllNear, value, "") {
  for (float v : arg)
    if (std::fabs(v - value) > 1e-5f) return false;
  return true;
}

std::vector<float> Part(const std::vector<float>& v, std::size_t from, std::size_t to) {
  return std::vector<float>(v.begin() + from, v.begin() + to);
}

// The longest run of neighbouring samples that are equal while loud: a flattened top.
int LongestFlatRun(const std::vector<float>& x, float peak) {
  int longest = 1, run = 1;
  for (std::size_t i = 1; i < x.size(); ++i) {
    const bool flat = std::fabs(x[i]) > peak / 2 && std::fabs(x[i] - x[i - 1]) <= 1e-6f;
    run = flat ? run + 1 : 1;
    longest = std::max(longest, run);
  }
  return longest;
}

float Peak(const std::vector<float>& x) {
  float peak = 0.f;
  for (float v : x) peak = std::max(peak, std::fabs(v));
  return peak;
}

TEST_F(MixerTest, OneShotIsHeardThenEnds) {
  speaker->PlayOneShot(Constant(0.5f, 100));
  EXPECT_EQ(mixer.voiceCount(), 1u);
  const std::vector<float> out = Left(128);
  EXPECT_THAT(Part(out, 0, 100), AllNear(0.5f * kBus));
  EXPECT_THAT(Part(out, 100, 128), AllNear(0.f));
  EXPECT_EQ(mixer.voiceCount(), 0u);
}

TEST_F(MixerTest, LoopingClipWrapsWithoutAGap) {
  speaker->clip = MakeClip({0.f, 0.1f, 0.2f, 0.3f});
  speaker->loop = true;
  speaker->Play();
  const std::vector<float> out = Left(10);
  const float expected[] = {0.f, 0.1f, 0.2f, 0.3f, 0.f, 0.1f, 0.2f, 0.3f, 0.f, 0.1f};
  for (int i = 0; i < 10; ++i) EXPECT_NEAR(out[i], expected[i] * kBus, 1e-6f) << i;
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
  EXPECT_THAT(Left(8), AllNear(0.3f * kBus));

  // A clip with no samples (what a headless run holds) is silence, and still replaces.
  speaker->clip = AudioClipLibrary::Get("never_generated");
  speaker->Play();
  EXPECT_EQ(mixer.voiceCount(), 2u);
  EXPECT_THAT(Left(8), AllNear(0.1f * kBus));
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
  EXPECT_NEAR(out[1], 0.2f * kBus, 1e-6f);
  EXPECT_NEAR(out[3], 0.6f * kBus, 1e-6f);
}

TEST_F(MixerTest, StereoClipKeepsItsSides) {
  speaker->PlayOneShot(MakeClip({0.3f, -0.3f, 0.3f, -0.3f}, 44100, 2));
  const float side = 0.3f * kBus;
  EXPECT_THAT(Heard(2),
              testing::Pointwise(testing::FloatEq(), std::vector<float>{side, -side, side, -side}));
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
  EXPECT_THAT(Left(16), AllNear(0.05f * kBus));
}

TEST_F(MixerTest, PauseHoldsThePlaceAndIsSilent) {
  struct Case {
    const char* what;
    std::function<void(bool)> pause;
    bool silentAtOnce;  // even what the limiter still holds is not let out
  };
  const Case cases[] = {
      {"the listener", [this](bool on) { mixer.SetMaster(1.f, on); }, true},
      {"the source", [this](bool on) { on ? speaker->Pause() : speaker->UnPause(); }, false},
  };
  std::vector<float> ramp;
  for (int i = 0; i < 200; ++i) ramp.push_back(0.002f * static_cast<float>(i + 1));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    speaker->clip = MakeClip(ramp);
    speaker->loop = false;
    speaker->Play();
    const std::vector<float> before = Left(2);
    EXPECT_NEAR(before[1], ramp[1] * kBus, 1e-6f);
    // The mix runs ahead of what is heard by the limiter's latency: that is where it was held.
    const int heldAt = 2 + mixer.latencyFrames();
    c.pause(true);
    if (c.silentAtOnce) {
      EXPECT_THAT(Raw(mixer, 8), AllNear(0.f));
    }
    EXPECT_THAT(Left(50), AllNear(0.f));
    EXPECT_EQ(mixer.voiceCount(), 1u) << "a paused clip does not run out";
    c.pause(false);
    const std::vector<float> out = Left(200);
    EXPECT_NEAR(out[0], ramp[heldAt] * kBus, 1e-6f);
    EXPECT_NEAR(out[3], ramp[heldAt + 3] * kBus, 1e-6f);
    EXPECT_EQ(mixer.voiceCount(), 0u);
  }
}

TEST_F(MixerTest, SourceAndListenerVolumeScale) {
  speaker->volume = 0.5f;
  speaker->PlayOneShot(Constant(0.8f, 1000), 0.5f);
  mixer.SetMaster(0.5f, false);
  EXPECT_THAT(Left(4), AllNear(0.1f * kBus));
  mixer.SetMaster(3.f, false);
  EXPECT_THAT(Left(4), AllNear(0.2f * kBus)) << "the listener never amplifies";
  mixer.SetMaster(0.f, false);
  EXPECT_THAT(Left(4), AllNear(0.f));
}

TEST_F(MixerTest, AFullMixMakesRoomWithItsQuietestShotButNeverTheMusic) {
  speaker->clip = Constant(0.001f, 1000);  // quieter than any shot, and still kept
  speaker->loop = true;
  speaker->Play();
  speaker->PlayOneShot(Constant(0.02f, 1000));   // the oldest shot
  speaker->PlayOneShot(Constant(0.005f, 1000));  // the quietest
  for (std::size_t i = 0; i < Mixer::kMaxVoices - 3; ++i)
    speaker->PlayOneShot(Constant(0.02f, 1000));
  EXPECT_EQ(mixer.voiceCount(), Mixer::kMaxVoices);
  EXPECT_THAT(Left(1), AllNear((0.001f + 0.005f + 0.02f * (Mixer::kMaxVoices - 2)) * kBus));

  speaker->PlayOneShot(Constant(0.02f, 1000));
  EXPECT_EQ(mixer.voiceCount(), Mixer::kMaxVoices);
  const std::vector<float> out = Left(400);  // long enough for the quiet one to fade out
  EXPECT_NEAR(out.back(), (0.001f + 0.02f * (Mixer::kMaxVoices - 1)) * kBus, 1e-5f);
}

TEST_F(MixerTest, AStolenVoiceFadesOutInsteadOfStopping) {
  // A full mix whose quietest shot is a loud steady one: every other shot is louder still, in
  // pairs that cancel, so what is heard is the steady one alone. The music is silent and kept.
  speaker->clip = Constant(0.f, 20000);
  speaker->loop = true;
  speaker->Play();
  speaker->PlayOneShot(Constant(0.8f, 20000));
  for (std::size_t i = 0; i < (Mixer::kMaxVoices - 2) / 2; ++i) {
    speaker->PlayOneShot(Constant(0.9f, 20000));
    speaker->PlayOneShot(Constant(-0.9f, 20000));
  }
  ASSERT_EQ(mixer.voiceCount(), Mixer::kMaxVoices);
  std::vector<float> out = LeftOf(Raw(mixer, 256));
  ASSERT_NEAR(out.back(), 0.8f * kBus, 1e-5f);

  speaker->PlayOneShot(Constant(0.f, 20000));
  EXPECT_EQ(mixer.voiceCount(), Mixer::kMaxVoices);
  const std::vector<float> after = LeftOf(Raw(mixer, 1024));
  out.insert(out.end(), after.begin(), after.end());
  float largestStep = 0.f;
  for (std::size_t i = 256; i < out.size(); ++i)
    largestStep = std::max(largestStep, std::fabs(out[i] - out[i - 1]));
  EXPECT_LT(largestStep, 0.05f);
  EXPECT_NEAR(out.back(), 0.f, 1e-5f) << "it is gone all the same";
}

TEST_F(MixerTest, ALoudPileUpStaysUnderTheCeiling) {
  for (int i = 0; i < 10; ++i) speaker->PlayOneShot(MakeClip({0.9f, -0.9f, 0.9f, -0.9f}));
  const std::vector<float> out = Left(4);
  for (float v : out) {
    EXPECT_LE(std::fabs(v), Mixer::kCeiling);
    EXPECT_GT(std::fabs(v), 0.85f) << "still loud";
  }
  EXPECT_LT(out[1], 0.f);
}

TEST_F(MixerTest, TwentyRifleShotsInOneFrameNeitherClipNorFlatten) {
  GenerateGameClips();
  const std::pair<const char*, std::shared_ptr<AudioClip>> shots[] = {
      {"a bare burst of noise", Shot()},
      {"the game's rifle, with its takes and strays", AudioClipLibrary::Get("rifle_fire")},
  };
  for (const auto& [what, shot] : shots) {
    SCOPED_TRACE(what);
    Mixer fresh(44100, [] { return 0.0; });
    AudioListener::SetBackend(&fresh);
    for (int i = 0; i < 20; ++i) speaker->PlayOneShot(shot);
    std::vector<float> out;
    for (int buffer = 0; buffer < 12; ++buffer) {
      const std::vector<float> left = LeftOf(Raw(fresh, 1024));
      out.insert(out.end(), left.begin(), left.end());
    }
    AudioListener::SetBackend(&mixer);
    const float peak = Peak(out);
    const int flat = LongestFlatRun(out, peak);
    std::cout << "20 shots of " << what << " in one frame: peak " << 20.f * std::log10(peak)
              << " dBFS, longest flat run " << flat << " samples\n";
    EXPECT_LE(peak, Mixer::kCeiling);
    EXPECT_GT(peak, 0.9f * Mixer::kCeiling) << "a volley is still loud";
    EXPECT_LE(flat, 4);
  }
  AudioClipLibrary::ResetForProcessStart();
}

TEST_F(MixerTest, AFifthCopyAtOnceIsLouderNotAnotherVoice) {
  // Its takes count as the clip.
  auto clip = Constant(0.1f, 2000);
  clip->takes = {Constant(0.1f, 2000), Constant(0.1f, 2000)};
  for (std::size_t i = 0; i < Mixer::kMaxCopies; ++i) speaker->PlayOneShot(clip);
  EXPECT_EQ(mixer.voiceCount(), Mixer::kMaxCopies);
  speaker->PlayOneShot(clip);
  EXPECT_EQ(mixer.voiceCount(), Mixer::kMaxCopies);
  EXPECT_THAT(Left(8), AllNear((0.1f * (Mixer::kMaxCopies - 1) + 0.1f * std::sqrt(2.f)) * kBus))
      << "added by power, to one copy";

  // Well after them, another copy fades the oldest one (the louder one) out and starts.
  Left(300);
  speaker->PlayOneShot(clip);
  EXPECT_EQ(mixer.voiceCount(), Mixer::kMaxCopies);
  const std::vector<float> out = Left(400);
  EXPECT_NEAR(out.back(), 0.1f * Mixer::kMaxCopies * kBus, 1e-5f);
}

TEST_F(MixerTest, TakesTakeTurnsNeverTheSameTwiceInARow) {
  auto clip = Constant(0.1f, 100);
  // An empty take holds no sound and is never picked.
  clip->takes = {Constant(0.2f, 100), MakeClip({}), Constant(0.3f, 100)};
  std::vector<int> heard;
  for (int i = 0; i < 30; ++i) {
    speaker->PlayOneShot(clip);
    heard.push_back(static_cast<int>(std::lround(Left(128)[0] / kBus * 10.f)));
  }
  for (int i = 0; i < 30; ++i) {
    SCOPED_TRACE(i);
    EXPECT_TRUE(heard[i] >= 1 && heard[i] <= 3) << heard[i];
    if (i > 0) {
      EXPECT_NE(heard[i], heard[i - 1]);
    }
  }
  for (int take : {1, 2, 3}) EXPECT_NE(std::count(heard.begin(), heard.end(), take), 0) << take;
}

TEST_F(MixerTest, EveryShotOfAGunDiffersYetEveryRunIsTheSame) {
  auto gun = Shot(0x1234567u, 2000);
  gun->takes = {Shot(0x7654321u, 2000)};
  gun->pitchVariation = 0.04f;
  gun->levelVariationDb = 1.5f;
  // Six shots, each heard out on its own.
  const auto run = [&](Mixer& m) {
    std::vector<std::vector<float>> shots;
    for (int i = 0; i < 6; ++i) {
      m.Play(*speaker, gun, 1.f, true);
      shots.push_back(Raw(m, 2304));
    }
    return shots;
  };
  Mixer first(44100, [] { return 0.0; }), second(44100, [] { return 0.0; });
  const auto a = run(first), b = run(second);
  for (std::size_t i = 1; i < a.size(); ++i) EXPECT_NE(a[i], a[i - 1]) << i;
  // Shots two apart play the same take: only the stray tells them apart.
  EXPECT_NE(a[0], a[2]);
  EXPECT_EQ(a, b);
}

TEST_F(MixerTest, PlaysKeepTheirSpacingWhateverTheBuffers) {
  for (const int buffer : {1024, 512, 441, 1000, 256}) {
    SCOPED_TRACE(buffer);
    double clock = 0;
    Mixer m(44100, [&] { return clock; });
    const auto blip = Constant(0.5f, 1);
    AudioSource key;  // the mixer only tells sources apart by address
    // The device asks every `buffer` frames; the game plays every 100 ms in between.
    std::vector<double> plays;
    for (int i = 0; i < 5; ++i) plays.push_back(0.0123 + 0.1 * i);
    std::vector<float> out;
    std::size_t next = 0;
    for (int k = 0; k * buffer < 30000; ++k) {
      const double mixAt = static_cast<double>(k) * buffer / 44100;
      for (; next < plays.size() && plays[next] < mixAt; ++next) {
        clock = plays[next];
        m.Play(key, blip, 1.f, true);
      }
      clock = mixAt;
      const std::vector<float> left = LeftOf(Raw(m, buffer));
      out.insert(out.end(), left.begin(), left.end());
    }
    std::vector<int> onsets;
    for (std::size_t i = 0; i < out.size(); ++i)
      if (out[i] > 0.1f) onsets.push_back(static_cast<int>(i));
    ASSERT_EQ(onsets.size(), plays.size());
    for (std::size_t i = 1; i < onsets.size(); ++i) EXPECT_EQ(onsets[i] - onsets[i - 1], 4410) << i;
    // Heard a constant time late: one buffer, and the limiter's look-ahead.
    EXPECT_NEAR(onsets[0] - plays[0] * 44100, buffer + m.latencyFrames(), 1.0);

    // A device that stalls does not push a sound further out than two of its buffers.
    clock += 5.0;
    m.Play(key, blip, 1.f, true);
    const std::vector<float> late = LeftOf(Raw(m, 3 * buffer + m.latencyFrames()));
    const auto heard = std::find_if(late.begin(), late.end(), [](float v) { return v > 0.1f; });
    EXPECT_EQ(heard - late.begin(), 2 * buffer + m.latencyFrames());
  }
}

TEST_F(MixerTest, AClipPlaysOnAfterEveryoneElseLetGoOfIt) {
  auto clip = Constant(0.5f, 100);
  AudioClipLibrary::Put(clip);
  speaker->PlayOneShot(clip);
  clip.reset();
  AudioClipLibrary::ResetForProcessStart();
  Object::Destroy(&speaker->gameObject());
  engine.Step(1.0 / 60);
  EXPECT_THAT(Left(50), AllNear(0.5f * kBus));
}

}  // namespace
