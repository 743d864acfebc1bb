/*
 * Calls go through one file-wide pointer, tested each time, so the store can change between calls.
 */
#include "engine/prefs/PlayerPrefs.h"

namespace {

PrefsStore* current = nullptr;

}  // namespace

void PlayerPrefs::Use(PrefsStore* store) {
  current = store;
}

PrefsStore* PlayerPrefs::Current() {
  return current;
}

int PlayerPrefs::GetInt(std::string_view key, int defaultValue) {
  // A value saved by SetFloat also gives the default: the store's query matches type 'int'.
  return current ? current->GetInt(key, defaultValue) : defaultValue;
}

float PlayerPrefs::GetFloat(std::string_view key, float defaultValue) {
  return current ? current->GetFloat(key, defaultValue) : defaultValue;
}

void PlayerPrefs::SetInt(std::string_view key, int value) {
  if (current) current->SetInt(key, value);
}

void PlayerPrefs::SetFloat(std::string_view key, float value) {
  if (current) current->SetFloat(key, value);
}

bool PlayerPrefs::HasKey(std::string_view key) {
  // True for either type, so GetInt may still return its default.
  return current && current->HasKey(key);
}

void PlayerPrefs::DeleteKey(std::string_view key) {
  if (current) current->DeleteKey(key);
}

void PlayerPrefs::DeleteAll() {
  if (current) current->DeleteAll();
}

void PlayerPrefs::ResetForProcessStart() {
  // Forgets the store without closing it; that stays with its owner.
  current = nullptr;
}
