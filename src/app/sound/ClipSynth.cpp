/*
 * Synthesises the game's sounds as mono clips and puts each into AudioClipLibrary under the name
 * it is looked up by. A builder yields raw samples, LevelClip brings them to the loudness of their
 * category, and MakeClip wraps them for the library. Effects and reloads also get their edges
 * faded on the way, while music and gun shots skip that step. GameClipNames walks the same tables
 * as GenerateGameClips, so the two must change together.
 */
#include "app/sound/ClipSynth.h"

#include <memory>
#include <stdexcept>

#include "app/sound/ClipLevelling.h"
#include "app/sound/EffectClips.h"
#include "app/sound/GunClips.h"
#include "app/sound/MenuMusic.h"
#include "engine/audio/AudioClip.h"

namespace {

// clang-format off
constexpr SoundCategory kGuns{"guns", -18.f};
constexpr SoundCategory kExplosion{"explosion", -16.f};
constexpr SoundCategory kDistantGuns{"distant guns", -23.f};
constexpr SoundCategory kHeadShot{"head shot", -21.f};
constexpr SoundCategory kHurt{"hurt", -20.f};
constexpr SoundCategory kHandling{"weapon handling", -26.f};
constexpr SoundCategory kInterface{"interface", -27.f};
constexpr SoundCategory kAlarm{"alarm", -24.f};
constexpr SoundCategory kJingles{"jingles", -21.f};
constexpr SoundCategory kMusic{"music", -25.f};
// clang-format on

using Builder = std::vector<float> (*)(int, Noise&);

// One row is enough to add an effect: naming, category lookup and generation all loop over the
// table.
struct Effect {
  const char* name;
  Builder build;
  const SoundCategory* category;
};

// Every clip the scenes ask for that is not a gun, a reload or the music.
constexpr Effect kEffects[] = {
    {"click", ClickClip, &kInterface},
    {"typing", TypingClip, &kInterface},
    {"explosion", ExplosionClip, &kExplosion},
    {"dry_fire", DryFireClip, &kHandling},
    {"headshot", HeadshotClip, &kHeadShot},
    {"countdown_beep", CountdownBeepClip, &kInterface},
    {"mission_complete", MissionCompleteClip, &kJingles},
    {"mission_failed", MissionFailedClip, &kJingles},
    {"pickup", PickupClip, &kInterface},
    {"player_hit", PlayerHitClip, &kHurt},
    {"alarm", AlarmClip, &kAlarm},
    {"weapon_switch", WeaponSwitchClip, &kHandling},
};

// How far each playing of a gun strays, so a burst never sounds like one shot copied.
constexpr float kShotPitchVariation = 0.03f;
constexpr float kShotLevelVariationDb = 1.5f;

// The length is taken before the samples are moved out, since afterwards the vector's size no
// longer counts them. With one channel, 22050 samples at 44100 Hz give 0.5 s.
std::shared_ptr<AudioClip> MakeClip(std::string name, int sampleRate, std::vector<float> samples) {
  auto clip = std::make_shared<AudioClip>();
  clip->name = std::move(name);
  clip->frequency = sampleRate;
  clip->channels = 1;
  clip->lengthSeconds = static_cast<float>(samples.size()) / static_cast<float>(sampleRate);
  clip->samples = std::move(samples);
  return clip;
}

// Sound effects share one finishing step: soft edges, then the category's loudness.
void PublishEffect(const std::string& name, int sr, std::vector<float> samples) {
  // The last length is 20 ms, or a fifth of the clip when that is shorter: 2205 samples at 44100
  // Hz last 50 ms, so it becomes 10 ms. Fading comes before levelling so that the loudness is
  // measured on the faded clip.
  FadeEdges(samples, sr, 0.001f, std::min(0.02f, static_cast<float>(samples.size()) * 0.2f / sr));
  LevelClip(samples, sr, CategoryOf(name).phoneLoudness);
  AudioClipLibrary::Put(MakeClip(name, sr, std::move(samples)));
}

}  // namespace

// The first match wins, and an unknown name throws, so a new kind of clip needs a rule here before
// it can be published.
const SoundCategory& CategoryOf(const std::string& name) {
  for (const Effect& e : kEffects)
    if (name == e.name) return *e.category;
  if (name == "menu_music") return kMusic;
  if (name == "enemy_fire") return kDistantGuns;
  // Reload clips are known by this prefix alone, so ReloadClipName has to keep producing it.
  if (name.starts_with("reload_")) return kHandling;
  for (const GunSound& gun : GunSounds())
    if (name == gun.name) return kGuns;
  throw std::invalid_argument("no sound category for " + name);
}

std::vector<std::string> GameClipNames(const std::vector<ReloadSound>& reloads) {
  std::vector<std::string> names = {"menu_music"};
  for (const Effect& e : kEffects) names.emplace_back(e.name);
  for (const GunSound& gun : GunSounds()) names.push_back(gun.name);
  for (const ReloadSound& r : reloads) names.push_back(ReloadClipName(r.weapon));
  return names;
}

void GenerateGameClips(const std::vector<ReloadSound>& reloads, int sampleRate) {
  // A zero or negative rate falls back to 44100 Hz.
  const int sr = sampleRate > 0 ? sampleRate : 44100;
  {
    Noise noise("menu_music");
    std::vector<float> music = MenuMusicClip(sr, noise);  // no fades: it has to loop
    LevelClip(music, sr, kMusic.phoneLoudness);
    AudioClipLibrary::Put(MakeClip("menu_music", sr, std::move(music)));
  }
  for (const Effect& e : kEffects) {
    Noise noise(e.name);
    PublishEffect(e.name, sr, e.build(sr, noise));
  }
  for (const GunSound& gun : GunSounds()) {
    const float target = CategoryOf(gun.name).phoneLoudness;
    std::vector<std::shared_ptr<AudioClip>> takes;
    for (int t = 0; t < gun.takes; ++t) {
      std::vector<float> s = GunShot(gun.name, t, sr);
      // Each take is levelled by itself, so the takes of a gun come out about equally loud.
      LevelClip(s, sr, target);
      takes.push_back(MakeClip(gun.name, sr, std::move(s)));
    }
    std::shared_ptr<AudioClip> first = takes.front();
    // The first take carries the others and leaves itself out, as holding itself would be a
    // reference cycle. With three takes it holds the second and third. A gun needs at least one
    // take for front() to be valid.
    first->takes.assign(takes.begin() + 1, takes.end());
    first->pitchVariation = kShotPitchVariation;
    first->levelVariationDb = kShotLevelVariationDb;
    AudioClipLibrary::Put(std::move(first));
  }
  for (const ReloadSound& r : reloads) PublishEffect(ReloadClipName(r.weapon), sr, ReloadClip(r, sr));
}
