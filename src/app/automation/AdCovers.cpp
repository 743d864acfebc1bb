#include "app/automation/AdCovers.h"

#include <string>

#include "app/AdOverlayLayout.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Image.h"

namespace {

// Stand-ins that take the pointer, belonging to no scene. Never freed: they are asked for until
// the process ends.
GameObject& StandIn(const char* name) {
  auto* g = new GameObject(name, nullptr, nullptr);
  g->AddComponent<Image>();
  return *g;
}

}  // namespace

void AddAdCovers(std::vector<UiItem>& items, const ads::OnScreen& screen) {
  static GameObject& banner = StandIn("banner ad");
  static GameObject& fullScreen = StandIn("full-screen ad");
  // The canvas has the window's shape and a uniform scale, so the layout in canvas units is the
  // layout in the window's, scaled.
  const UiRect canvas = CanvasSize::Rect();
  for (const ads::ShownBanner& b : screen.banners)
    if (b.visible) items.push_back({&banner, AdOverlayLayout::BannerRect(b, canvas.width, canvas.height), canvas});
  if (screen.fullscreen) items.push_back({&fullScreen, canvas, canvas});
}
