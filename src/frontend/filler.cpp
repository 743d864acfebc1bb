/*
 * Each frame adds deltaTime / 18 to the image's fill amount.
 */
#include "frontend/filler.h"

#include "engine/core/Time.h"
#include "engine/ui/Image.h"

void filler::Update() {
  if (img) img->SetFillAmount(img->fillAmount() + Time::deltaTime / kSecondsToFill);
}
