#include "engine/ui/RectTransform.h"

void RectTransform::SetCentered(Vector2 center, Vector2 size) {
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
  sizeDelta = {-2 * inset, -2 * inset};
}

UiRect RectTransform::CanvasRect() const {
  UiRect parent{0, 0, kCanvasWidth, kCanvasHeight};
  for (GameObject* p = gameObject().parent(); p; p = p->parent())
    if (const auto* pr = p->GetComponent<RectTransform>()) {
      parent = pr->CanvasRect();
      break;
    }
  const float ax0 = parent.x + parent.width * anchorMin.x, ay0 = parent.y + parent.height * anchorMin.y;
  const float ax1 = parent.x + parent.width * anchorMax.x, ay1 = parent.y + parent.height * anchorMax.y;
  const float w = (ax1 - ax0) + sizeDelta.x, h = (ay1 - ay0) + sizeDelta.y;
  const float px = ax0 + (ax1 - ax0) * pivot.x + anchoredPosition.x;
  const float py = ay0 + (ay1 - ay0) * pivot.y + anchoredPosition.y;
  return {px - w * pivot.x, py - h * pivot.y, w, h};
}
