/*
 * Slides the content sideways inside its viewport to match the scrollbar's value on each late
 * update, then sizes the bar's handle to the share of the strip in view.
 */
#include "engine/ui/ScrollRect.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Scrollbar.h"

float ScrollRect::ScrollRange() const {
  const auto* view = GetComponent<RectTransform>();
  const auto* inner = content ? content->GetComponent<RectTransform>() : nullptr;
  if (!view || !inner) return 0;
  const float viewWidth = view->CanvasRect().width;
  const float contentWidth = inner->CanvasRect().width;
  return std::max(0.f, contentWidth + 2 * padding - viewWidth);
}

void ScrollRect::LateUpdate() { Apply(); }

void ScrollRect::Apply() {
  auto* inner = content ? content->GetComponent<RectTransform>() : nullptr;
  auto* bar = horizontalScrollbar ? horizontalScrollbar->GetComponent<Scrollbar>() : nullptr;
  const auto* view = GetComponent<RectTransform>();
  if (!inner || !view) return;
  const float value = bar ? bar->value() : 0.f;
  const float width = inner->CanvasRect().width;
  // The content is anchored to the viewport's left edge; its pivot decides where x points.
  inner->anchorMin.x = inner->anchorMax.x = 0;
  // With content 1000 wide, padding 100 and a view of 400, the range is 800; at value 0.5 and
  // pivot 0, x becomes 100 - 400 = -300.
  inner->anchoredPosition.x = padding - value * ScrollRange() + width * inner->pivot.x;
  if (bar) {
    const float total = width + 2 * padding;
    // Very long content still leaves a handle of a twentieth of the track.
    bar->size = total > 0 ? std::clamp(view->CanvasRect().width / total, 0.05f, 1.f) : 1.f;
  }
}
