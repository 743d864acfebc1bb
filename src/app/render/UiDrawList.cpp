/*
 * Empties the frame's lists together, because runs and commands index into them.
 */
#include "app/render/UiDrawList.h"

void UiDrawList::Clear() {
  commands.clear();
  widgets.clear();
  labels.clear();
  chars.clear();
  stats = {};
}
