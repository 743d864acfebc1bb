/*
 * Checks the static preferences front against an in-memory store: calls are forwarded while a
 * store is set with Use, answered with defaults when none is, and a reset returns to that state.
 * Each test body owns its store and hands over only a raw pointer, so TearDown resets the front
 * once that store is already gone.
 */
#include <gtest/gtest.h>

#include "engine/core/ProcessStart.h"
#include "engine/log/Logging.h"
#include "engine/prefs/PlayerPrefs.h"

namespace {

class PlayerPrefsTest : public ::testing::Test {
 protected:
  // A fresh launch per test is what lets the storeless case expect a null store and an empty log.
  void SetUp() override { ProcessStart::ResetAll(); }
  void TearDown() override { PlayerPrefs::ResetForProcessStart(); }
};

TEST_F(PlayerPrefsTest, ForwardsToTheStoreInUse) {
  auto store = PrefsStore::OpenInMemory();
  PlayerPrefs::Use(store.get());
  EXPECT_EQ(PlayerPrefs::Current(), store.get());

  PlayerPrefs::SetInt("Coins", 250);
  PlayerPrefs::SetFloat("Sensitivity", 1.25f);
  PlayerPrefs::Save();
  EXPECT_EQ(store->GetInt("Coins"), 250);
  EXPECT_EQ(PlayerPrefs::GetInt("Coins"), 250);
  EXPECT_EQ(PlayerPrefs::GetFloat("Sensitivity"), 1.25f);
  // A key that was never written gives back the caller's default.
  EXPECT_EQ(PlayerPrefs::GetInt("Missing", 3), 3);
  EXPECT_EQ(PlayerPrefs::GetFloat("Missing", 0.5f), 0.5f);
  EXPECT_TRUE(PlayerPrefs::HasKey("Coins"));

  PlayerPrefs::DeleteKey("Coins");
  EXPECT_FALSE(PlayerPrefs::HasKey("Coins"));
  PlayerPrefs::DeleteAll();
  EXPECT_TRUE(store->Keys().empty());
}

TEST_F(PlayerPrefsTest, WithoutAStoreGetsReadDefaultsAndSetsAreDroppedQuietly) {
  EXPECT_EQ(PlayerPrefs::Current(), nullptr);
  PlayerPrefs::SetInt("Coins", 250);
  PlayerPrefs::SetFloat("Sensitivity", 1.25f);
  PlayerPrefs::DeleteKey("Coins");
  PlayerPrefs::DeleteAll();
  PlayerPrefs::Save();
  EXPECT_EQ(PlayerPrefs::GetInt("Coins"), 0);
  EXPECT_EQ(PlayerPrefs::GetInt("Coins", 7), 7);
  EXPECT_EQ(PlayerPrefs::GetFloat("Sensitivity", 2.f), 2.f);
  EXPECT_FALSE(PlayerPrefs::HasKey("Coins"));
  // Running without a store is a normal state, so the dropped writes may not even log a warning.
  EXPECT_EQ(Logging::LineCount(), 0u);
}

TEST_F(PlayerPrefsTest, ResetForProcessStartForgetsTheStore) {
  auto store = PrefsStore::OpenInMemory();
  PlayerPrefs::Use(store.get());
  PlayerPrefs::SetInt("Coins", 1);
  PlayerPrefs::ResetForProcessStart();
  EXPECT_EQ(PlayerPrefs::Current(), nullptr);
  EXPECT_EQ(PlayerPrefs::GetInt("Coins"), 0);
  EXPECT_EQ(store->GetInt("Coins"), 1) << "the store itself keeps its values";
}

}  // namespace
