/*
 * Adds each frame's share of the fill to the image: a 0.09 s frame adds 0.09 / 18 = 0.005.
 */
#include "frontend/filler.h"

#include "engine/core/FieldTable.h"
#include "engine/core/Time.h"
#include "engine/ui/Image.h"

void filler::Update() {
  if (img) img->SetFillAmount(img->fillAmount() + Time::deltaTime / kSecondsToFill);
}

const FieldTable& filler::Fields() {
  using C = filler;
  static const FieldsOf<C> table = FieldsOf<C>()
      .Field("img", &C::img);
  return table;
}
