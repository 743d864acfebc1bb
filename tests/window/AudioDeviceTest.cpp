/*
 * Opens the audio device against SDL drivers picked through the environment, once with one that
 * works without hardware and once with one that cannot exist. The first test follows a clip from
 * the mixer until the device's thread has used it up; the second checks that a failed open logs
 * one line and leaves no backend.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <thread>

#include "app/window/SdlAudioDevice.h"
#include "engine/audio/Audio.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/ProcessStart.h"
#include "engine/log/Logging.h"

namespace {

class AudioDeviceTest : public ::testing::Test {
 protected:
  void SetUp() override { ProcessStart::ResetAll(); }
  void TearDown() override {
    unsetenv("SDL_AUDIODRIVER");
    ProcessStart::ResetAll();
  }
};

TEST_F(AudioDeviceTest, OpensAndItsThreadPlaysTheMixer) {
  // SDL reads this variable when audio starts, so it must be set before open().
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  {
    // The inner scope destroys the device before the backend is checked for null.
    SdlAudioDevice device;
    ASSERT_TRUE(device.open()) << SDL_GetError();
    EXPECT_EQ(AudioListener::backend(), &device.mixer());
    EXPECT_EQ(Logging::LineCount(), 0u);

    auto clip = std::make_shared<AudioClip>();
    clip->name = "tick";
    clip->samples.assign(2205, 0.5f);  // 50 ms
    AudioSource key;                   // the mixer only tells sources apart by address
    device.mixer().Play(key, clip, 1.f, true);
    device.Sync();
    // Only the device's own thread can run the voice out; give it ample time.
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    // The deadline turns a stalled device into a failed expectation instead of a hang.
    while (device.mixer().voiceCount() > 0 && std::chrono::steady_clock::now() < giveUp)
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    EXPECT_EQ(device.mixer().voiceCount(), 0u) << "the device never pulled the clip through";
  }
  EXPECT_EQ(AudioListener::backend(), nullptr) << "a closed device is unplugged";
}

TEST_F(AudioDeviceTest, WithoutSoundTheGameSaysSoOnceAndCarriesOnSilent) {
  setenv("SDL_AUDIODRIVER", "nonexistent", 1);
  SdlAudioDevice device;
  EXPECT_FALSE(device.open());
  const auto lines = Logging::Lines(0);
  // Asserted, not expected, because lines[0] is read next.
  ASSERT_EQ(lines.size(), 1u);
  // rfind from position 0 can match only at the start, making this a prefix test.
  EXPECT_EQ(lines[0].rfind("Sound is off: ", 0), 0u) << lines[0];
  EXPECT_NE(lines[0].find("nonexistent"), std::string::npos)
      << "SDL's reason is kept: " << lines[0];
  EXPECT_EQ(AudioListener::backend(), nullptr);

  device.Sync();  // the window loop still calls it every frame
  EXPECT_EQ(Logging::LineCount(), 1u);
}

}  // namespace
