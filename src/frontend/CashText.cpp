#include "frontend/CashText.h"

#include <string>

#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/Text.h"
#include "frontend/StoredKeys.h"

void CashText::Update() {
  if (!amount) return;
  const int cash = PlayerPrefs::GetInt(StoredKeys::LevelScore);
  if (shown_ == cash) return;
  shown_ = cash;
  amount->text = std::to_string(cash);
}
