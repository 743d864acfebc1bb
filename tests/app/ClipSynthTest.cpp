#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "app/sound/ClipSynth.h"
#include "engine/audio/AudioClip.h"

namespace {

class ClipSynthTest : public ::testing::Test {
 protected:
  void SetUp() override { AudioClipLibrary::ResetForProcessStart(); }
  void TearDown() override { AudioClipLibrary::ResetForProcessStart(); }

  static std::map<std::string, std::vector<float>> Snapshot() {
    std::map<std::string, std::vector<float>> out;
    for (const auto& name : GameClipNames()) out[name] = AudioClipLibrary::Get(name)->samples;
    return out;
  }
};

float Peak(const std::vector<float>& s) {
  float p = 0.f;
  for (float v : s) p = std::max(p, std::fabs(v));
  return p;
}

float Rms(const std::vector<float>& s, std::size_t from, std::size_t count) {
  double sum = 0;
  for (std::size_t i = from; i < from + count; ++i) sum += double(s[i]) * s[i];
  return static_cast<float>(std::sqrt(sum / count));
}

struct Expected {
  const char* name;
  float minSeconds, maxSeconds;
};

// Every clip the scenes ask for, with the length a player would recognise it by.
constexpr Expected kClips[] = {
    {"click", 0.03f, 0.1f},          {"typing", 0.03f, 0.08f},
    {"menu_music", 15.f, 17.f},      {"explosion", 1.2f, 1.8f},
    {"reload", 0.5f, 0.7f},          {"dry_fire", 0.05f, 0.12f},
    {"headshot", 0.2f, 0.4f},        {"pistol_fire", 0.15f, 0.8f},
    {"deagle_fire", 0.15f, 0.8f},    {"shotgun_fire", 0.15f, 0.8f},
    {"rifle_fire", 0.15f, 0.8f},     {"heavyRifle_fire", 0.15f, 0.8f},
    {"sniper_fire", 0.15f, 0.8f},    {"countdown_beep", 0.05f, 0.5f},
    {"mission_complete", 0.5f, 4.f}, {"mission_failed", 0.5f, 4.f},
    {"pickup", 0.05f, 0.5f},         {"player_hit", 0.05f, 0.6f},
    {"enemy_fire", 0.1f, 0.8f},      {"alarm", 1.f, 1.5f},
    {"weapon_switch", 0.2f, 0.5f},
};

TEST_F(ClipSynthTest, EveryClipTheScenesAskForIsAudibleInRangeAndOfItsLength) {
  GenerateGameClips();
  std::vector<std::string> expectedNames;
  for (const auto& e : kClips) expectedNames.emplace_back(e.name);
  std::vector<std::string> names = GameClipNames();
  std::sort(expectedNames.begin(), expectedNames.end());
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, expectedNames);

  for (const auto& e : kClips) {
    SCOPED_TRACE(e.name);
    const auto clip = AudioClipLibrary::Get(e.name);
    ASSERT_FALSE(clip->samples.empty()) << "only a silent stand-in";
    EXPECT_EQ(clip->name, e.name);
    EXPECT_EQ(clip->channels, 1);
    EXPECT_EQ(clip->frequency, 44100);
    EXPECT_GE(clip->length(), e.minSeconds);
    EXPECT_LE(clip->length(), e.maxSeconds);
    EXPECT_FLOAT_EQ(clip->lengthSeconds, clip->length()) << "headless timing reads lengthSeconds";
    EXPECT_TRUE(std::all_of(clip->samples.begin(), clip->samples.end(),
                            [](float v) { return std::isfinite(v) && v >= -1.f && v <= 1.f; }));
    EXPECT_GT(Peak(clip->samples), 0.3f);
    if (std::string(e.name) != "menu_music") {
      EXPECT_EQ(clip->samples.front(), 0.f) << "starts from silence";
      EXPECT_EQ(clip->samples.back(), 0.f) << "fades out to silence";
    }
  }
}

TEST_F(ClipSynthTest, EveryRunSynthesisesTheSameSamples) {
  GenerateGameClips();
  const auto first = Snapshot();
  AudioClipLibrary::ResetForProcessStart();
  GenerateGameClips();
  EXPECT_TRUE(first == Snapshot());
}

TEST_F(ClipSynthTest, AnotherSampleRateKeepsEveryLength) {
  GenerateGameClips(44100);
  std::map<std::string, float> lengths;
  for (const auto& name : GameClipNames()) lengths[name] = AudioClipLibrary::Get(name)->length();
  GenerateGameClips(22050);
  for (const auto& name : GameClipNames()) {
    const auto clip = AudioClipLibrary::Get(name);
    EXPECT_EQ(clip->frequency, 22050) << name;
    EXPECT_NEAR(clip->length(), lengths[name], 0.002f) << name;
    EXPECT_LE(Peak(clip->samples), 1.f) << name;
  }
}

TEST_F(ClipSynthTest, MenuMusicRunsOnFromItsEndIntoItsStart) {
  GenerateGameClips();
  const std::vector<float>& s = AudioClipLibrary::Get("menu_music")->samples;
  const std::size_t n = s.size();
  float biggestStep = 0.f;
  for (std::size_t i = 1; i < n; ++i)
    biggestStep = std::max(biggestStep, std::fabs(s[i] - s[i - 1]));
  const float seam = std::fabs(s.front() - s.back());
  EXPECT_LT(seam, 0.05f);
  EXPECT_LE(seam, biggestStep) << "the join jumps further than any two neighbours inside the loop";
  // Not solved by fading out and in: the music is still playing on both sides of the join.
  const std::size_t tenth = 44100 / 10;
  EXPECT_GT(Rms(s, 0, tenth), 0.03f);
  EXPECT_GT(Rms(s, n - tenth, tenth), 0.03f);
}

TEST_F(ClipSynthTest, ReloadIsTwoSeparateClicks) {
  GenerateGameClips();
  const std::vector<float>& s = AudioClipLibrary::Get("reload")->samples;
  const std::size_t window = 44100 / 200;  // 5 ms
  std::vector<float> level;
  for (std::size_t i = 0; i + window <= s.size(); i += window) level.push_back(Rms(s, i, window));
  const float loudest = *std::max_element(level.begin(), level.end());
  int bursts = 0;
  bool inBurst = false;
  for (float l : level) {
    if (!inBurst && l > 0.3f * loudest) ++bursts;
    if (l > 0.3f * loudest) inBurst = true;
    if (l < 0.05f * loudest) inBurst = false;
  }
  EXPECT_EQ(bursts, 2);
}

}  // namespace
