/*
 * Sets up common placements and resolves a widget's rectangle on the canvas, working from the
 * outermost parent inwards.
 */
#include "engine/ui/RectTransform.h"

#include "engine/ui/UiLayout.h"

void RectTransform::SetCentered(Vector2 center, Vector2 size) {
  // Equal anchors leave no anchored span, so sizeDelta is the whole size.
  anchorMin = anchorMax = {0, 0};
  pivot = {0.5f, 0.5f};
  anchoredPosition = center;
  sizeDelta = size;
}

void RectTransform::Stretch(float inset) {
  anchorMin = {0, 0};
  anchorMax = {1, 1};
  pivot = {0.5f, 0.5f};
  anchoredPosition = {0, 0};
  // The inset comes off both sides: 10 inside a parent 300 wide leaves 280.
  sizeDelta = {-2 * inset, -2 * inset};
}

UiRect RectTransform::CanvasRect() const {
  UiRect parent = CanvasSize::Rect();
  for (GameObject* p = gameObject().parent(); p; p = p->parent())
    if (const auto* pr = p->GetComponent<RectTransform>()) {
      // The nearest parent with a RectTransform resolves its own parents by recursion, so the loop
      // stops; parents without one are skipped.
      parent = pr->CanvasRect();
      break;
    }
  return LayoutIn(*this, parent);
}
