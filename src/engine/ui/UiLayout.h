#pragma once

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

class Engine;

// One widget as the player sees it this frame: where it is on the canvas after its own and its
// parents' scale, and the area it may show in (a scroll view cuts off what lies outside).
struct UiItem {
  GameObject* object = nullptr;
  UiRect rect;
  UiRect clip = CanvasSize::Rect();
  float scale = 1.f;  // accumulated scale, for text and borders
};

// The widget of type W on `g` when it is there and enabled, else null.
template <class W>
const W* LiveWidget(const GameObject& g) {
  const W* w = g.GetComponent<W>();
  return w && w->enabled() ? w : nullptr;
}

// Every active widget of the loaded scenes in drawing order (the touch controls only while
// they are shown, see TouchOnly): parents before their children,
// siblings in order, the active scene before the objects kept across loads. The painter draws
// this list front to back and the pointer hits it back to front, so what is drawn on top is
// what a click reaches.
std::vector<UiItem> CollectUi(Engine& engine);

// The rectangle a widget is laid out in inside its parent's, before any scale.
UiRect LayoutIn(const RectTransform& rt, const UiRect& parent);

// The last item whose visible rectangle holds `p` and that takes pointer input (a picture or
// any control, a PointerHandler among them; texts let clicks through). Returns its index or -1.
int HitTest(const std::vector<UiItem>& items, Vector2 p);

// The control a point reaches: the nearest control at or above the item hit there, so a
// button's caption, icon or badge is the button. Null where no control takes the point.
GameObject* ControlAt(const std::vector<UiItem>& items, Vector2 p);

// Whether a player could put the pointer on `control` on the screen `items` shows. Empty when
// some point of its visible rectangle reaches it; else one sentence saying why not: what is
// drawn over it ("'BackButton' is covered by 'Loading'"), or that it is not on screen at all.
// The window's clicks hit-test every press, so only callers that name a control rather than a
// point (the console, the back key) need to ask.
std::string WhyOutOfReach(const std::vector<UiItem>& items, const GameObject& control);

// Whether a panel the player must answer with the pointer is up: a widget spread over the whole
// canvas that takes the pointer, with a control on it (a briefing, a pause card, a result
// dialog, a picker). A cover with nothing to press on it, such as a fade or a loading bar, is
// not one: the player has nothing to point at there.
bool ModalShown(const std::vector<UiItem>& items);
