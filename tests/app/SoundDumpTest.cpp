/*
 * Dumps synthesized clips to disk and reads the raw bytes back to check them. The fixture refills
 * the shared clip library before each test, so the dumped files can be compared with the same
 * clips still in memory. One test covers header, loudest sample and table row for each take, the
 * other a destination that cannot be made.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "TempFolder.h"
#include "app/sound/ClipSynth.h"
#include "app/sound/SoundDump.h"
#include "engine/audio/AudioClip.h"

namespace {

// Joins bytes lowest first, as WAV stores them: 44 AC 00 00 gives 0xAC44, or 44100.
std::uint32_t Read(const std::vector<char>& b, std::size_t at, int bytes) {
  std::uint32_t v = 0;
  for (int i = 0; i < bytes; ++i) v |= std::uint32_t(static_cast<unsigned char>(b[at + i])) << (8 * i);
  return v;
}

class SoundDumpTest : public ::testing::Test {
 protected:
  void SetUp() override {
    AudioClipLibrary::ResetForProcessStart();
    GenerateGameClips();
  }
  void TearDown() override { AudioClipLibrary::ResetForProcessStart(); }
  TempFolder folder;
};

TEST_F(SoundDumpTest, EveryTakeBecomesAWavFileASoundEditorOpensAndARowOfLevels) {
  std::ostringstream table;
  std::string why;
  ASSERT_TRUE(DumpSounds({"click", "rifle_fire"}, folder.path() / "sounds", table, why)) << why;

  for (const char* file : {"click", "rifle_fire", "rifle_fire-2", "rifle_fire-3"}) {
    SCOPED_TRACE(file);
    std::ifstream in(folder.path() / "sounds" / (std::string(file) + ".wav"), std::ios::binary);
    const std::vector<char> b{std::istreambuf_iterator<char>(in), {}};
    // A missing file reads as empty, so this stops the test before the fixed header offsets are
    // read.
    ASSERT_GE(b.size(), 44u);
    EXPECT_EQ(std::string(b.data(), 4), "RIFF");
    EXPECT_EQ(std::string(b.data() + 8, 8), "WAVEfmt ");
    EXPECT_EQ(Read(b, 4, 4), b.size() - 8);
    EXPECT_EQ(Read(b, 20, 2), 1u) << "PCM";
    EXPECT_EQ(Read(b, 22, 2), 1u) << "mono";
    EXPECT_EQ(Read(b, 24, 4), 44100u);
    EXPECT_EQ(Read(b, 34, 2), 16u);
    EXPECT_EQ(std::string(b.data() + 36, 4), "data");

    // The clip itself is the first take, so "-2" means takes[0] and "-3" takes[1]; without a dash,
    // substr keeps the whole name.
    const auto clip = AudioClipLibrary::Get(std::string(file).substr(0, std::string(file).find('-')));
    const AudioClip& take = std::string(file).ends_with("-3") ? *clip->takes[1]
                            : std::string(file).ends_with("-2") ? *clip->takes[0]
                                                                : *clip;
    ASSERT_EQ(Read(b, 40, 4), take.samples.size() * 2);
    std::size_t loudest = 0;
    for (std::size_t i = 0; i < take.samples.size(); ++i)
      if (std::fabs(take.samples[i]) > std::fabs(take.samples[loudest])) loudest = i;
    // The narrowing restores the sign: 0xFFFF becomes -1.
    const auto written = static_cast<std::int16_t>(Read(b, 44 + 2 * loudest, 2));
    EXPECT_NEAR(written / 32767.f, take.samples[loudest], 1.f / 32767.f);
    // The trailing space keeps rifle_fire from matching the rifle_fire-2 row.
    EXPECT_NE(table.str().find(std::string("\n") + file + " "), std::string::npos) << table.str();
  }
}

TEST_F(SoundDumpTest, AFolderThatCannotBeMadeIsSaidSo) {
  // A plain file holds the path, so no folder can be created there.
  std::ofstream(folder.path() / "taken") << "a file, not a folder";
  std::ostringstream table;
  std::string why;
  EXPECT_FALSE(DumpSounds({"click"}, folder.path() / "taken", table, why));
  EXPECT_NE(why.find("taken"), std::string::npos) << why;
}

}  // namespace
