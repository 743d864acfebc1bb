#pragma once

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Operation.h"

class Component;
class Scene;
class Image;
class Slider;
class Text;
class Toggle;

// Small helpers the scene builders use to place widgets. Rectangles are given by their centre and
// size against the parent's top-left corner, as designed on the 1920×1080 canvas.
//
// The screen may be wider or taller than the design (see CanvasSize). A widget placed straight on
// something that fills the screen (the canvas, a full-screen panel) is therefore held by the
// screen's middle, at its designed distance from it: the design stays whole and centred on any
// shape. `Pin` holds one by an edge or corner of the screen instead, for headers and corner
// buttons. On a 1920×1080 screen both land exactly where the design put them. Inside a card or
// any other widget of fixed size, places are simply against its top-left corner.
namespace UiKit {

// The menus' one palette.
namespace Palette {
inline constexpr Color kBackdrop{0.07f, 0.08f, 0.10f, 1.f};
inline constexpr Color kPanel{0.13f, 0.14f, 0.17f, 0.96f};
inline constexpr Color kShade{0.f, 0.f, 0.f, 0.6f};
// In play: a see-through strip behind the head-up counters, and the opaque card a dialog opens
// on, so the banners and flashes under it do not show through.
inline constexpr Color kHud{0.f, 0.f, 0.f, 0.45f};
inline constexpr Color kCard{kPanel.r, kPanel.g, kPanel.b, 1.f};
inline constexpr Color kAccent{0.78f, 0.16f, 0.12f, 1.f};  // march red
inline constexpr Color kAccentDark{0.45f, 0.09f, 0.07f, 1.f};
inline constexpr Color kButton{0.22f, 0.24f, 0.28f, 1.f};
inline constexpr Color kText{0.94f, 0.93f, 0.90f, 1.f};
inline constexpr Color kMuted{0.62f, 0.63f, 0.66f, 1.f};
inline constexpr Color kGold{0.95f, 0.74f, 0.22f, 1.f};
inline constexpr Color kTrack{0.05f, 0.05f, 0.06f, 1.f};
inline constexpr Color kLocked{0.04f, 0.04f, 0.05f, 0.9f};
inline constexpr Color kClear{0.f, 0.f, 0.f, 0.f};
}  // namespace Palette

// A root filling the canvas.
GameObject* Canvas(GameObject* root);

// Where on the screen a widget on a full-screen parent is held.
enum class Edge { Middle, Top, Bottom, Left, Right, TopLeft, TopRight, BottomLeft, BottomRight };
// Holds `widget` by that edge or corner of its full-screen parent, keeping its designed place.
GameObject* Pin(GameObject* widget, Edge edge);
// Whether `g` covers the whole screen: its own and every parent's rectangle stretched edge to
// edge.
bool FillsScreen(const GameObject* g);

// A child with a RectTransform and a coloured Image.
GameObject* Panel(GameObject* parent, std::string name, Vector2 center, Vector2 size, Color color,
                  bool active = true);
// A panel stretched over its parent.
GameObject* Cover(GameObject* parent, std::string name, Color color, bool active = true);

Text* Label(GameObject* parent, std::string name, Vector2 center, Vector2 size, std::string text,
            int fontSize = 36, Color color = Palette::kText);
// A label covering its parent, e.g. a button's caption.
Text* Caption(GameObject* parent, std::string text, int fontSize = 36, Color color = Palette::kText);

// A button whose press calls the named public operation of `target`, as the scene's wiring
// would. Throws std::logic_error at build time when the operation does not exist or the
// argument does not fit, so a wiring mistake fails the first test that builds the scene.
GameObject* ButtonTo(GameObject* parent, std::string name, Vector2 center, Vector2 size, Component* target,
                     const std::string& operation, OperationArg arg = {}, Color color = Palette::kButton);
// Makes the back key (Android back, Esc) press this button while it is shown.
GameObject* OnBackKey(GameObject* button);
// A lock icon over a locked item.
GameObject* Lock(GameObject* parent, Vector2 center, Vector2 size);
// Adds one more bound operation to an existing button.
void AlsoCall(GameObject* button, Component* target, const std::string& operation, OperationArg arg = {});

// A progress bar the player cannot drag, values 0 to 1; the window draws its fill from the value.
Slider* Bar(GameObject* parent, std::string name, Vector2 center, Vector2 size, float value = 0);
// A fill-only image (horizontal or radial).
Image* Fill(GameObject* parent, std::string name, Vector2 center, Vector2 size, Color color, bool radial,
            float amount = 0);

// Room the ads take on the 1080-high canvas of a landscape screen, where the screen's shorter side
// is 400 of the ad SDK's density-independent pixels: the small banner is 50 dp high across the
// whole top, the medium banner 300 × 250 dp in the bottom-left corner. Once the main menu has put
// the small banner up it stays for the session, so every screen after it keeps the top strip
// clear; the screens that show the medium banner keep its corner clear.
inline constexpr float kTopBannerStrip = 140;  // 135, and a little air
inline constexpr Vector2 kMediumBannerRoom{810, 675};

inline constexpr Vector2 kCashBadgeSize{360, 84};
// The player's cash in a small box: `caption` on the left, the amount on the right, kept up to
// date by CashText.
GameObject* CashBadge(GameObject* parent, std::string name, Vector2 center, const std::string& caption);

// The menus' looping music on a root named "GameMusic", which the screens find by that name.
void MenuMusic(Scene& scene);

}  // namespace UiKit
