#include "placements/ADsIcon.h"

#include "engine/core/FieldTable.h"
#include "engine/ui/Image.h"
#include "sdk/Device.h"

ADsIcon::ADsIcon() {
  Expose("ChangeImage", &ADsIcon::ChangeImage);
  Expose("Btn_myCall", &ADsIcon::Btn_myCall);
}

void ADsIcon::OnEnable() {
  maxi = static_cast<int>(Image.size());
  // A change still pending from before the icon was hidden would run a second cycle beside the
  // new one, and the pictures would turn faster each time the icon came back.
  CancelInvoke("ChangeImage");
  ChangeImage();
}

void ADsIcon::ChangeImage() {
  // With no pictures (or a list emptied since the enabling) there is nothing to turn over, and
  // the cycle stops here rather than reading past the list.
  if (next < 0 || next >= static_cast<int>(Image.size())) return;
  Current = next;
  if (auto* picture = GetComponent<::Image>())
    picture->sprite = Image[static_cast<std::size_t>(Current)];
  next = next + 1 == maxi ? 0 : next + 1;
  Invoke("ChangeImage", tiMe);
}

void ADsIcon::Btn_myCall() { Device::OpenURL(Link); }

const FieldTable& ADsIcon::Fields() {
  using C = ADsIcon;
  static const FieldsOf<C> table = FieldsOf<C>()
      .Field("Link", &C::Link)
      .Field("Image", &C::Image)
      .Settable("tiMe", &C::tiMe)
      .Field("Current", &C::Current)
      .Field("next", &C::next)
      .Field("maxi", &C::maxi);
  return table;
}
