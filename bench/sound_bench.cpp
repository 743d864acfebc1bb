// What sound costs. The device's thread must fill each 1024-frame buffer well inside the 23.2 ms
// it lasts at 44.1 kHz; the busiest buffer is a full firefight: 32 voices of guns, their takes
// and strays, the music under them and the limiter over it all. Budget: a tenth of the buffer's
// length, 2.32 ms (budget_ratio = time per buffer / 2.32 ms). Building every clip happens once,
// at start, before the first scene: budget 150 ms (budget_ratio = time / 150 ms).
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "app/sound/ClipSynth.h"
#include "app/sound/Mixer.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"

namespace {

double BudgetRatio(double secondsEach, double budgetSeconds) { return secondsEach / budgetSeconds; }

const std::vector<ReloadSound>& Reloads() {
  static const std::vector<ReloadSound> reloads = {
      {"PistolM1911", "pistol", 1.4f}, {"Deagle", "deagle", 1.7f},     {"AK47", "heavyRifle", 2.3f},
      {"AK47_b", "heavyRifle", 2.2f},  {"Snipper", "sniper", 3.0f},    {"ShotGun", "shotgun", 2.8f},
      {"ShotGun_b", "shotgun", 2.5f},  {"M4", "rifle", 2.0f},          {"M4_b", "rifle", 1.9f},
      {"Scar", "heavyRifle", 2.4f},    {"M416", "rifle", 2.0f},
  };
  return reloads;
}

void BM_BusiestBuffer(benchmark::State& state) {
  GenerateGameClips(Reloads());
  double fakeNow = 0;
  Mixer mixer(44100, [&] { return fakeNow; });
  AudioSource music, guns;
  music.clip = AudioClipLibrary::Get("menu_music");
  music.loop = true;
  mixer.Play(music, music.clip, 1.f, false);
  const char* shots[] = {"rifle_fire",   "heavyRifle_fire", "enemy_fire", "pistol_fire",
                         "shotgun_fire", "sniper_fire",     "explosion",  "deagle_fire"};
  std::vector<std::shared_ptr<const AudioClip>> clips;
  for (const char* name : shots) clips.push_back(AudioClipLibrary::Get(name));
  std::vector<float> out(2 * 1024);
  std::size_t next = 0;
  double busy = 0;
  for (auto _ : state) {
    state.PauseTiming();
    // Every clip at its four copies, and the voice cap full.
    while (mixer.voiceCount() < Mixer::kMaxVoices) {
      mixer.Play(guns, clips[next % clips.size()], 1.f, true);
      ++next;
    }
    state.ResumeTiming();
    const auto start = std::chrono::steady_clock::now();
    mixer.Mix(out.data(), 1024);
    busy += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    benchmark::DoNotOptimize(out.data());
    fakeNow += 1024.0 / 44100;
  }
  state.counters["budget_ratio"] = BudgetRatio(busy / static_cast<double>(state.iterations()), 2.32e-3);
}
BENCHMARK(BM_BusiestBuffer)->Unit(benchmark::kMicrosecond);

void BM_BuildEveryClip(benchmark::State& state) {
  double busy = 0;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    AudioClipLibrary::ResetForProcessStart();
    GenerateGameClips(Reloads());
    busy += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  }
  state.counters["budget_ratio"] = BudgetRatio(busy / static_cast<double>(state.iterations()), 0.150);
}
BENCHMARK(BM_BuildEveryClip)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
