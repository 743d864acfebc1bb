/*
 * Resets hasCamera, the instances, the batches and the stats; the other fields keep their last
 * values.
 */
#include "app/render/DrawList.h"

void DrawList::Clear() {
  hasCamera = false;
  instances.clear();
  for (auto* batches : {&shadow, &opaque, &alpha, &additive, &viewModel}) batches->clear();
  stats = {};
}
