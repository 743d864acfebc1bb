#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

class GameObject;

// What one frame's UI pass draws, worked out with no window (UiDraw): every shown widget as a run
// of commands under its clip rectangle, in the order the widgets are drawn, then the game's own
// labels over everything. The window's UiPainter only replays it, command by command, so which
// widget is drawn where, clipped how, with what look, is decided here and tested headless.
//
// Everything is in drawable pixels, y down. Texts and weapon keys share one character buffer,
// and the lists keep their storage from frame to frame, so a steady frame allocates nothing.

// A rectangle by its corners.
struct UiBox {
  Vector2 min, max;
  float width() const { return max.x - min.x; }
  float height() const { return max.y - min.y; }
  Vector2 centre() const { return {(min.x + max.x) / 2, (min.y + max.y) / 2}; }
};

// The named pictures (game/SpriteNames), drawn by the window in the box they are given.
enum class UiSprite : std::uint8_t {
  Gun,       // a weapon's side outline, by its key
  Chevrons,  // a rank badge of `count` chevrons
  Ring,      // a ring drawn `amount` of the way round, from twelve o'clock clockwise
  Padlock,   // a padlock in the middle of the box
  Icon,      // a control's symbol (SpriteNames::Icon, in `count`), in the middle of the box
};

struct UiCommand {
  enum class Kind : std::uint8_t {
    Quad,    // a rectangle with rounded corners, filled or framed
    Disc,    // a filled circle: a slider's or a toggle's knob
    Sprite,  // a named picture
    Text,    // one line of text
  };
  Kind kind = Kind::Quad;
  Color color;
  UiBox box;           // Quad and Sprite: where; Text: `min` is the line's top left
  float rounding = 0;  // Quad: the corners' radius
  float stroke = 0;    // Quad: 0 fills it, else a frame this thick
  Vector2 centre{};    // Disc
  float radius = 0;    // Disc
  UiSprite sprite = UiSprite::Ring;
  float amount = 1;  // Ring
  int count = 0;     // Chevrons, 1 to 5; Icon: which symbol
  bool bold = false;  // Text: the font
  float size = 0;     // Text: pixels
  // Text: its characters; Gun: the weapon's key. In UiDrawList::chars.
  std::uint32_t first = 0, length = 0;
};

// One widget's commands and the area they may show in: nothing of them shows outside `clip`
// (the canvas, or the scroll view the widget sits in).
struct UiWidgetRun {
  const GameObject* widget = nullptr;
  UiBox clip;
  std::uint32_t first = 0;  // into UiDrawList::commands
  std::uint32_t count = 0;
};

// What the pass draws this frame. Each widget run is one clip rectangle.
struct UiDrawStats {
  int widgets = 0;  // runs, that is clip rectangles: widgets with something to show
  int quads = 0;
  int discs = 0;
  int sprites = 0;
  int texts = 0;   // lines of the widgets' texts, shadows included
  int labels = 0;  // the game's own labels
};

struct UiDrawList {
  std::vector<UiCommand> commands;  // every widget's, in drawing order
  std::vector<UiWidgetRun> widgets;
  std::vector<UiCommand> labels;  // texts over everything, unclipped
  std::string chars;
  UiDrawStats stats;

  std::string_view CharsOf(const UiCommand& c) const { return {chars.data() + c.first, c.length}; }
  // Empties it for the next frame, keeping the storage.
  void Clear();
};
