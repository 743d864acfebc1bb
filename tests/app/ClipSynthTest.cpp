/*
 * Synthesises the game's sound clips into the shared clip library and measures the samples:
 * length, range, loudness, repeatability, the loop of the music, the timing of reload clicks and
 * how far the guns differ. Each test generates the clips it needs and fetches them by name. Small
 * analysis helpers turn samples into levels over time or per octave, and the checks compare those
 * figures rather than stored audio.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "app/sound/Biquad.h"
#include "app/sound/ClipLevelling.h"
#include "app/sound/ClipSynth.h"
#include "app/sound/Loudness.h"
#include "engine/audio/AudioClip.h"

namespace {

// The library is static and shared by the whole process, so it is reset on both sides of each
// test: no clip from an earlier test can stand in for one that was not generated.
class ClipSynthTest : public ::testing::Test {
 protected:
  void SetUp() override { AudioClipLibrary::ResetForProcessStart(); }
  void TearDown() override { AudioClipLibrary::ResetForProcessStart(); }

  // Copies the samples out, so the result survives a reset of the library and can be compared with
  // a later run.
  static std::map<std::string, std::vector<float>> Snapshot() {
    std::map<std::string, std::vector<float>> out;
    for (const auto& name : GameClipNames(kReloads)) out[name] = AudioClipLibrary::Get(name)->samples;
    return out;
  }

  // The quickest and the slowest reloads the game tunes, and one of every other kind of gun.
  inline static const std::vector<ReloadSound> kReloads = {
      {"PistolM1911", "pistol", 1.4f}, {"Deagle", "deagle", 1.7f},  {"M4", "rifle", 2.0f},
      {"AK47", "heavyRifle", 2.3f},    {"ShotGun", "shotgun", 2.8f}, {"Snipper", "sniper", 3.0f},
  };
};

float Peak(const std::vector<float>& s) {
  float p = 0.f;
  for (float v : s) p = std::max(p, std::fabs(v));
  return p;
}

// The caller must keep from + count within the clip and count above zero. The sum is a double so
// that many small squares are not lost to rounding.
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
    {"dry_fire", 0.05f, 0.12f},
    {"headshot", 0.2f, 0.4f},        {"pistol_fire", 0.15f, 0.8f},
    {"deagle_fire", 0.15f, 0.8f},    {"shotgun_fire", 0.15f, 0.8f},
    {"rifle_fire", 0.15f, 0.8f},     {"heavyRifle_fire", 0.15f, 0.8f},
    {"sniper_fire", 0.15f, 1.2f},    {"countdown_beep", 0.05f, 0.5f},
    {"mission_complete", 0.5f, 4.f}, {"mission_failed", 0.5f, 4.f},
    {"pickup", 0.05f, 0.5f},         {"player_hit", 0.05f, 0.6f},
    {"enemy_fire", 0.1f, 0.8f},      {"alarm", 1.f, 1.5f},
    {"weapon_switch", 0.2f, 0.5f},
};

TEST_F(ClipSynthTest, EveryClipTheScenesAskForIsAudibleInRangeAndOfItsLength) {
  GenerateGameClips();
  std::vector<std::string> expectedNames;
  for (const auto& e : kClips) expectedNames.emplace_back(e.name);
  // Called without reloads, so no reload clip is listed. Both lists are sorted because only the
  // set of names matters: a clip added to the game without a row in kClips fails here.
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
    EXPECT_GT(PhoneLoudness(clip->samples, 44100), -35.f) << "heard on a phone";
    // The music loops, so it is exempt from starting and ending in silence; its join has a test of
    // its own. For the others a first or last sample away from zero would be heard as a click.
    if (std::string(e.name) != "menu_music") {
      EXPECT_EQ(clip->samples.front(), 0.f) << "starts from silence";
      EXPECT_EQ(clip->samples.back(), 0.f) << "fades out to silence";
    }
  }
}

TEST_F(ClipSynthTest, EveryRunSynthesisesTheSameSamples) {
  GenerateGameClips(kReloads);
  const auto first = Snapshot();
  // Without this the second snapshot could simply read the first run's clips again. The comparison
  // after it is exact, sample for sample.
  AudioClipLibrary::ResetForProcessStart();
  GenerateGameClips(kReloads);
  EXPECT_TRUE(first == Snapshot());
}

TEST_F(ClipSynthTest, AnotherSampleRateKeepsEveryLength) {
  GenerateGameClips(kReloads, 44100);
  std::map<std::string, float> lengths;
  for (const auto& name : GameClipNames(kReloads)) lengths[name] = AudioClipLibrary::Get(name)->length();
  // Generated over the first set without a reset: the lengths were saved above, and the frequency
  // check shows the clips were replaced. The 2 ms tolerance is about 44 samples at this rate.
  GenerateGameClips(kReloads, 22050);
  for (const auto& name : GameClipNames(kReloads)) {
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
  // When the clip loops, the last sample is followed by the first, so this is the step heard at
  // the join. It is held to a fixed limit and to the largest step found inside the music.
  const float seam = std::fabs(s.front() - s.back());
  EXPECT_LT(seam, 0.05f);
  EXPECT_LE(seam, biggestStep) << "the join jumps further than any two neighbours inside the loop";
  // Not solved by fading out and in: the music is still playing on both sides of the join.
  const std::size_t tenth = 44100 / 10;
  EXPECT_GT(Rms(s, 0, tenth), 0.03f);
  EXPECT_GT(Rms(s, n - tenth, tenth), 0.03f);
}

// The RMS level of each `window` frames of the clip above `highPassHz`, one after another.
std::vector<float> WindowLevels(const std::vector<float>& s, int sr, double highPassHz, std::size_t window) {
  // One filter runs through the whole clip, so its state carries over from window to window and no
  // window starts with a jump. Samples left over after the last full window are dropped.
  Biquad hp = Biquad::HighPass(highPassHz, 0.7071, sr);
  std::vector<float> level;
  for (std::size_t i = 0; i + window <= s.size(); i += window) {
    double e = 0;
    for (std::size_t k = i; k < i + window; ++k) {
      const float y = hp(s[k]);
      e += double(y) * y;
    }
    level.push_back(static_cast<float>(std::sqrt(e / window)));
  }
  return level;
}

// Where each click starts: the 2 ms level of everything above 1 kHz rising past a quarter of
// the clip's loudest after having fallen under a tenth of it.
std::vector<float> ClickTimes(const std::vector<float>& s, int sr) {
  // 44100 / 500 gives 88 samples, so click times are only as fine as about 2 ms.
  const std::size_t window = sr / 500;
  const std::vector<float> level = WindowLevels(s, sr, 1000, window);
  const float loudest = *std::max_element(level.begin(), level.end());
  std::vector<float> at;
  // Starts out true so that a click in the very first window is counted.
  bool quiet = true;
  for (std::size_t i = 0; i < level.size(); ++i) {
    // Two thresholds keep one ringing click from being counted twice. With a loudest level of 0.4,
    // a click starts above 0.1, and another can start only once the level has fallen below 0.04.
    if (quiet && level[i] > 0.25f * loudest) {
      at.push_back(static_cast<float>(i * window) / sr);
      quiet = false;
    }
    if (level[i] < 0.1f * loudest) quiet = true;
  }
  return at;
}

TEST_F(ClipSynthTest, EachWeaponsReloadSaysReadyWhenItsReloadEnds) {
  GenerateGameClips(kReloads);
  for (const ReloadSound& r : kReloads) {
    SCOPED_TRACE(r.weapon);
    const auto clip = AudioClipLibrary::Get("reload_" + r.weapon);
    ASSERT_FALSE(clip->samples.empty());
    EXPECT_GT(clip->length(), r.seconds) << "rings on past the reload, never cut off by its end";
    const std::vector<float> clicks = ClickTimes(clip->samples, clip->frequency);
    // Asserted because the second-last click is indexed below.
    ASSERT_GE(clicks.size(), 3u);
    // For the M4's 2.0 s the last click must fall between 1.95 and 2.05 s, and the one before it
    // between 1.80 and 1.90 s.
    EXPECT_NEAR(clicks.back(), r.seconds, 0.05f) << "the slide, bolt or pump going home";
    EXPECT_NEAR(clicks[clicks.size() - 2], r.seconds - 0.15f, 0.05f) << "the magazine or last shell seating";
  }
}

TEST_F(ClipSynthTest, EveryClipIsAsLoudOnAPhoneAsItsKindOfSoundAndPeaksUnderTheCeiling) {
  GenerateGameClips(kReloads);
  for (const std::string& name : GameClipNames(kReloads)) {
    const auto clip = AudioClipLibrary::Get(name);
    // A clip can carry alternative takes. Each is measured along with the clip itself, so no
    // variant stands out in loudness or passes the ceiling.
    std::vector<std::shared_ptr<const AudioClip>> takes = {clip};
    takes.insert(takes.end(), clip->takes.begin(), clip->takes.end());
    for (const auto& take : takes) {
      SCOPED_TRACE(name);
      const ClipLevels levels = MeasureClip(take->samples, take->frequency);
      EXPECT_NEAR(levels.phoneLoudness, CategoryOf(name).phoneLoudness, 2.f) << CategoryOf(name).name;
      EXPECT_LE(levels.peakDb, kClipCeilingDb);
    }
  }
  // The order a player should hear them in, loudest first.
  EXPECT_GT(CategoryOf("explosion").phoneLoudness, CategoryOf("rifle_fire").phoneLoudness);
  EXPECT_GT(CategoryOf("rifle_fire").phoneLoudness, CategoryOf("headshot").phoneLoudness);
  EXPECT_GT(CategoryOf("rifle_fire").phoneLoudness, CategoryOf("enemy_fire").phoneLoudness);
  EXPECT_GT(CategoryOf("headshot").phoneLoudness, CategoryOf("click").phoneLoudness);
  EXPECT_GT(CategoryOf("mission_complete").phoneLoudness, CategoryOf("menu_music").phoneLoudness);
}

// The level of each octave a phone plays, against the loudest of them.
std::vector<float> PhoneBands(const std::vector<float>& s, int sr) {
  std::vector<float> bands;
  for (double hz : {300.0, 600.0, 1200.0, 2400.0}) {
    // Two equal filters in series give steeper sides, so less of the neighbouring octaves leaks
    // in. They are made afresh for each band, with no state left from the last.
    Biquad a = Biquad::BandPass(hz, 1.41, sr), b = Biquad::BandPass(hz, 1.41, sr);
    // The tiny start value keeps the logarithm finite for a silent band, which then reads -120 dB.
    double e = 1e-12;
    for (float v : s) {
      const float y = b(a(v));
      e += double(y) * y;
    }
    bands.push_back(static_cast<float>(10 * std::log10(e)));
  }
  const float loudest = *std::max_element(bands.begin(), bands.end());
  // The loudest band becomes 0 and the others negative, so clips of different loudness or length
  // compare by tone alone: -20, -14, -17, -26 turns into -6, 0, -3, -12.
  for (float& b : bands) b -= loudest;
  return bands;
}

// How long the shot rings above 500 Hz: 10 ms steps from its loudest until 20 dB under it.
float RingSeconds(const std::vector<float>& s, int sr) {
  std::vector<float> level = WindowLevels(s, sr, 500, sr / 100);
  // The small offset keeps silent windows from giving minus infinity.
  for (float& l : level) l = 20.f * std::log10(l + 1e-9f);
  const auto loudest = std::max_element(level.begin(), level.end());
  // If the level never drops 20 dB, this is the end of the list and the ring counts to the clip's
  // end. With the loudest at window 2 and the first quiet one at window 17, the result is 15 *
  // 0.01 = 0.15 s.
  const auto under = std::find_if(loudest, level.end(), [&](float l) { return l < *loudest - 20.f; });
  return static_cast<float>(under - loudest) * 0.01f;
}

TEST_F(ClipSynthTest, ThePlayersGunsSoundApartOnAPhone) {
  GenerateGameClips();
  const char* guns[] = {"pistol_fire",     "deagle_fire", "shotgun_fire",
                        "heavyRifle_fire", "rifle_fire",  "sniper_fire"};
  for (const char* a : guns)
    for (const char* b : guns) {
      // Comparing the names as text visits each pair once and skips a gun against itself.
      if (std::string(a) >= b) continue;
      SCOPED_TRACE(std::string(a) + " / " + b);
      const auto& sa = AudioClipLibrary::Get(a)->samples;
      const auto& sb = AudioClipLibrary::Get(b)->samples;
      const std::vector<float> ba = PhoneBands(sa, 44100), bb = PhoneBands(sb, 44100);
      float widest = 0.f;
      for (std::size_t i = 0; i < ba.size(); ++i) widest = std::max(widest, std::fabs(ba[i] - bb[i]));
      const float ra = RingSeconds(sa, 44100), rb = RingSeconds(sb, 44100);
      // The longer ring must be at least one and a half times the shorter: 0.16 s against 0.10 s
      // is apart, 0.14 s is not. Either this or a 3 dB difference in one octave is enough for a
      // pair to pass.
      const bool ringsApart = std::max(ra, rb) >= 1.5f * std::min(ra, rb);
      EXPECT_TRUE(widest >= 3.f || ringsApart)
          << "octaves differ by " << widest << " dB at most; ring " << ra << " s against " << rb << " s";
    }
}

}  // namespace
