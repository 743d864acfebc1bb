/*
 * Two checks guard the label: the store must have been written, then the amount must differ.
 */
#include "frontend/CashText.h"

#include <string>

#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/Text.h"
#include "game/StoredKeys.h"

void CashText::Update() {
  if (!amount) return;
  const PrefsStore* store = PlayerPrefs::Current();
  const std::uint64_t writes = store ? store->Writes() : 0;
  // Comparing the store too catches a replaced store whose count happens to match.
  if (shown_ && store == readFrom_ && writes == readAt_) return;
  readFrom_ = store;
  readAt_ = writes;
  const int cash = PlayerPrefs::GetInt(StoredKeys::LevelScore);
  if (shown_ == cash) return;
  shown_ = cash;
  amount->text = std::to_string(cash);
}
