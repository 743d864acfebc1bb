/*
 * Checks the UI pass end to end without a window: a real scene is stepped, laid out and turned
 * into draw commands, and the tests read those commands instead of pixels. Draw does this whole
 * path and leaves its results in the fixture's fit, items and list; the lookup helpers then answer
 * questions about the last Draw only, so a test must draw before it asks. Text is measured with
 * made-up even metrics, which lets expected positions be worked out by hand. Most tests repeat at
 * two window shapes, scaling design sizes by the fit to get drawable pixels.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "../scenes/MissionScene.h"
#include "app/CanvasFit.h"
#include "app/render/UiDraw.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/ProcessStart.h"
#include "engine/ui/Image.h"
#include "engine/ui/Pointer.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiLayout.h"
#include "scenes/UiKit.h"

namespace {

// The tests count time in frames of this length, so Frames(300) is five seconds of play and
// Frames(30) half a second.
constexpr double kFrame = 1.0 / 60;
namespace Palette = UiKit::Palette;
using Kind = UiCommand::Kind;

// Every byte is half a text's size wide, and lines break after the last word that fits.
class EvenMetrics : public UiTextMetrics {
 public:
  // Bold is ignored, so both weights measure the same. At size 40 a byte is 20 wide and "one two"
  // comes to 140.
  float Width(bool, float size, std::string_view text) const override {
    return 0.5f * size * static_cast<float>(text.size());
  }
  std::size_t LineLength(bool, float size, std::string_view text, float width) const override {
    // Whole bytes that fit, rounded down: width 200 at size 40 gives 200 / 20 = 10.
    const auto fits = static_cast<std::size_t>(width / (0.5f * size));
    if (text.size() <= fits) return text.size();
    // The search starts at index fits itself, since a space just past the edge still lets the word
    // before it fit whole. For "one two three" with 10 bytes fitting, the space found is at 7 and
    // the result is 8, the space counted with its line. With no space to break at the result is 0.
    const std::size_t space = text.rfind(' ', fits);
    return space == std::string_view::npos ? 0 : space + 1;
  }
};

struct Size {
  int width, height;
};
// The window's shapes the game is checked at: the desktop's 16:9 and a tall phone's 20:9.
constexpr Size kSizes[] = {{1280, 720}, {2400, 1080}};

// A shipped scene from a fresh launch, and its UI pass as a window of a given size draws it.
class UiDrawTest : public ::testing::Test {
 protected:
  UiDrawTest() {
    // Process-wide state outlives a test, so it is reset before anything else here. The store
    // member already exists when this body runs, so the preferences can be pointed at it.
    ProcessStart::ResetAll();
    PlayerPrefs::Use(store.get());
  }
  // Runs before the members are destroyed, so the global preferences let go of the store while it
  // still exists.
  ~UiDrawTest() override { PlayerPrefs::Use(nullptr); }

  // Index 1 is used for the main menu and 2 for the shop. The scenes have to be registered before
  // Boot can start one by its index.
  void Open(int index) {
    RegisterScenes(engine, std::make_shared<const GameContent>(Content()));
    engine.Boot(index);
  }

  void Frames(int n) {
    // Steps the fixture's own engine, not the one drawn points to; a test with another engine has
    // to step that itself.
    for (int i = 0; i < n; ++i) engine.Step(kFrame);
  }
  GameObject& Object(const std::string& path) {
    GameObject* g = engine.FindPath(path);
    // Throwing ends the whole test at a mistyped path, which an ASSERT could not do from a helper
    // that returns a reference.
    if (!g) throw std::runtime_error("no object " + path);
    return *g;
  }
  // The layout is collected afresh for each click, so the pointer meets the widgets as they stand
  // now. A failed ASSERT leaves only this helper; the calling test carries on.
  void Click(const std::string& path) { ASSERT_EQ(Pointer::Click(Object(path), CollectUi(engine)), "") << path; }

  // The canvas takes the window's shape, as the window sets it before every frame.
  const UiDrawList& Draw(Size size, UiLook look = {}) {
    fit = CanvasFit::For(static_cast<float>(size.width), static_cast<float>(size.height));
    CanvasSize::Set(fit.width, fit.height);
    // The new canvas size is set before this step and the layout collected after it, so the scene
    // has had one frame at that size. Each Draw therefore also moves the game on by a frame.
    drawn->Step(kFrame);
    items = CollectUi(*drawn);
    draw.Build(items, fit, look, list);
    return list;
  }

  // The run of a widget, or null when it has nothing drawn.
  const UiWidgetRun* RunOf(const GameObject& g) const {
    // Widgets are matched by address. The result points into list, so it is good only until the
    // next Draw rebuilds it.
    for (const UiWidgetRun& run : list.widgets)
      if (run.widget == &g) return &run;
    return nullptr;
  }
  std::vector<UiCommand> CommandsOf(const GameObject& g) const {
    const UiWidgetRun* run = RunOf(g);
    if (!run) return {};
    // Copies the run's slice of the shared command array: first 4 and count 2 give commands 4 and
    // 5. A widget that drew nothing gives an empty vector, so callers assert the size before
    // indexing.
    return {list.commands.begin() + run->first, list.commands.begin() + run->first + run->count};
  }
  // The widget's rectangle in drawable pixels.
  UiBox BoxOf(const GameObject& g) const {
    for (const UiItem& item : items)
      if (item.object == &g) {
        // Items are laid out in canvas units while commands are in drawable pixels; the fit
        // converts one to the other so the two can be compared.
        const UiRect r = fit.ToWindow(item.rect);
        return {{r.x, r.y}, {r.x + r.width, r.y + r.height}};
      }
    // Marks the test failed but lets it go on with an empty box, so later box checks may fail as
    // well.
    ADD_FAILURE() << g.name << " is not laid out";
    return {};
  }
  // One entry for each text command, so a wrapped text gives one per line and a text with a shadow
  // gives its line twice.
  std::vector<std::string> TextsOf(const GameObject& g) const {
    std::vector<std::string> texts;
    for (const UiCommand& c : CommandsOf(g))
      if (c.kind == Kind::Text) texts.emplace_back(list.CharsOf(c));
    return texts;
  }
  // The place in drawing order: a higher index is drawn later, over the lower ones. A widget with
  // nothing drawn gives -1.
  int IndexOf(const GameObject& g) const {
    const UiWidgetRun* run = RunOf(g);
    return run ? static_cast<int>(run - list.widgets.data()) : -1;
  }

  // Held in memory, so nothing a test saves reaches the disk or the next test. Declared first, it
  // is destroyed last, after the engine.
  std::unique_ptr<PrefsStore> store = PrefsStore::OpenInMemory();
  Engine engine;
  Engine* drawn = &engine;  // the engine whose screen Draw draws
  // Must stay above draw, which is built from it: members are initialised in the order they are
  // declared.
  EvenMetrics metrics;
  UiDraw draw{metrics};
  UiDrawList list;
  CanvasFit fit;
  std::vector<UiItem> items;
};

// The tolerance is a hundredth of a pixel on each side, enough to absorb float rounding from the
// scaling.
void ExpectSameBox(const UiBox& a, const UiBox& b, const std::string& what) {
  EXPECT_NEAR(a.min.x, b.min.x, 0.01f) << what;
  EXPECT_NEAR(a.min.y, b.min.y, 0.01f) << what;
  EXPECT_NEAR(a.max.x, b.max.x, 0.01f) << what;
  EXPECT_NEAR(a.max.y, b.max.y, 0.01f) << what;
}

// The runs follow the layout's order, which is what is drawn over what; the counts add up.
void ExpectInLayoutOrderWithCounts(const UiDrawList& list, const std::vector<UiItem>& items) {
  // Walks both lists once, and next never goes back. Items may be skipped, as not every laid-out
  // widget draws: items A, B, C with runs A, C pass. Runs C, A fail, because finding C uses up the
  // items before A is looked for.
  std::size_t next = 0;
  for (const UiWidgetRun& run : list.widgets) {
    while (next < items.size() && items[next].object != run.widget) ++next;
    ASSERT_LT(next, items.size()) << run.widget->name << " is drawn out of the layout's order";
    ++next;
  }
  UiDrawStats counted;
  for (const UiCommand& c : list.commands) {
    counted.quads += c.kind == Kind::Quad;
    counted.discs += c.kind == Kind::Disc;
    counted.sprites += c.kind == Kind::Sprite;
    counted.texts += c.kind == Kind::Text;
  }
  EXPECT_EQ(list.stats.widgets, static_cast<int>(list.widgets.size()));
  EXPECT_EQ(list.stats.quads, counted.quads);
  EXPECT_EQ(list.stats.discs, counted.discs);
  EXPECT_EQ(list.stats.sprites, counted.sprites);
  EXPECT_EQ(list.stats.texts, counted.texts);
  // Each run has to start where the one before ended: counts 2, 2, 1 need starts 0, 2, 4. The
  // total is then compared with the commands, so none is left outside a run.
  std::uint32_t first = 0;
  for (const UiWidgetRun& run : list.widgets) {
    EXPECT_EQ(run.first, first) << run.widget->name << ": the runs tile the commands in order";
    EXPECT_GT(run.count, 0u) << run.widget->name;
    first += run.count;
  }
  EXPECT_EQ(first, list.commands.size());
}

TEST_F(UiDrawTest, TheMainMenuDrawsItsTitleThenItsButtonsTopDownEachUnderItsCaption) {
  Open(1);
  Frames(300);  // past the menu's opening
  // Listed from the top of the menu down; the loop below relies on this order when it compares
  // each button with the one before.
  const char* const buttons[] = {"Play", "StoreButton", "TrainingButton", "SettingsButton", "ExitButton"};
  for (const Size size : kSizes) {
    SCOPED_TRACE(std::to_string(size.width) + "x" + std::to_string(size.height));
    Draw(size);
    ExpectInLayoutOrderWithCounts(list, items);
    // Nothing on the menu scrolls: every widget may show anywhere in the window.
    for (const UiWidgetRun& run : list.widgets)
      ExpectSameBox(run.clip, {{0, 0}, {static_cast<float>(size.width), static_cast<float>(size.height)}},
                    run.widget->name + "'s clip");

    // The title is big enough to throw a shadow, drawn first, down and to the right of it.
    const GameObject& title = Object("Canvas/mainMenu/Title");
    const std::vector<UiCommand> titleLines = CommandsOf(title);
    ASSERT_EQ(titleLines.size(), 2u);
    EXPECT_EQ(list.CharsOf(titleLines[0]), "REDMARCH");
    EXPECT_EQ(list.CharsOf(titleLines[1]), "REDMARCH");
    EXPECT_EQ(titleLines[0].color.a, 0.55f) << "the shadow";
    EXPECT_EQ(titleLines[1].color.r, Palette::kAccent.r);
    EXPECT_GT(titleLines[0].box.min.x, titleLines[1].box.min.x);
    EXPECT_GT(titleLines[0].box.min.y, titleLines[1].box.min.y);
    EXPECT_TRUE(titleLines[1].bold);
    EXPECT_FLOAT_EQ(titleLines[1].size, 140 * fit.scale);

    // Starts from the window's top edge and the title, so the first button is held to the same
    // rules as the rest.
    float above = 0;
    int before = IndexOf(title);
    for (const char* name : buttons) {
      SCOPED_TRACE(name);
      const GameObject& button = Object(std::string("Canvas/mainMenu/") + name);
      const UiBox box = BoxOf(button);
      // The button's face, then its light rim; its caption, a widget of its own, right after.
      const std::vector<UiCommand> face = CommandsOf(button);
      ASSERT_EQ(face.size(), 2u);
      EXPECT_EQ(face[0].kind, Kind::Quad);
      EXPECT_EQ(face[0].stroke, 0.f);
      ExpectSameBox(face[0].box, box, "the face");
      EXPECT_EQ(face[1].kind, Kind::Quad);
      // The rim is two design pixels wide but never thinner than one drawable pixel: at a scale of
      // 0.4 it would be 0.8, and is raised to 1.
      EXPECT_FLOAT_EQ(face[1].stroke, std::max(1.f, 2 * fit.scale)) << "the rim";
      const GameObject& caption = Object(std::string("Canvas/mainMenu/") + name + "/Text");
      EXPECT_EQ(IndexOf(caption), IndexOf(button) + 1);
      const std::vector<UiCommand> line = CommandsOf(caption);
      ASSERT_EQ(line.size(), 1u);
      EXPECT_EQ(list.CharsOf(line[0]), caption.GetComponent<Text>()->text);
      // The line's box starts at the text's left edge, so its middle is found by adding half the
      // measured width.
      const float middle = line[0].box.min.x + metrics.Width(false, line[0].size, list.CharsOf(line[0])) / 2;
      EXPECT_NEAR(middle, box.centre().x, 0.01f) << "centred on its button";
      EXPECT_GT(IndexOf(button), before);
      EXPECT_GT(box.min.y, above);
      // The next button must come after this caption, not just after this button.
      before = IndexOf(caption);
      above = box.min.y;
    }
    EXPECT_EQ(CommandsOf(Object("Canvas/mainMenu/Play"))[0].color.r, Palette::kAccent.r) << "play stands out";
  }
}

TEST_F(UiDrawTest, AButtonLightensUnderThePointerDarkensWhileHeldAndLosesItsRimThen) {
  Open(1);
  Frames(300);
  const GameObject& play = Object("Canvas/mainMenu/Play");
  // A look names the widget under the pointer, then the one held. The row with both set to the
  // same button shows that holding wins over hovering.
  const struct {
    const char* what;
    UiLook look;
    bool lighter, darker, rim;
  } cases[] = {
      {"at rest", {}, false, false, true},
      {"under the pointer", {&play, nullptr}, true, false, true},
      {"held down", {&play, &play}, false, true, false},
      {"another button held", {nullptr, &Object("Canvas/mainMenu/ExitButton")}, false, false, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Draw(kSizes[0], c.look);
    const std::vector<UiCommand> face = CommandsOf(play);
    ASSERT_FALSE(face.empty());
    // Each flag is checked both ways, so a row with neither set demands exactly the accent's
    // green.
    EXPECT_EQ(face[0].color.g > Palette::kAccent.g, c.lighter);
    EXPECT_EQ(face[0].color.g < Palette::kAccent.g, c.darker);
    EXPECT_EQ(face.size() == 2 && face[1].stroke > 0, c.rim);
  }
}

TEST_F(UiDrawTest, TheModePanelWearsARankBadgeOfOneToFourChevronsAndPadlocksOnTheModesStillShut) {
  Open(1);
  Frames(300);
  Click("Canvas/mainMenu/Play");
  Frames(30);
  Draw(kSizes[1]);
  ExpectInLayoutOrderWithCounts(list, items);
  int padlocks = 0, shut = 0;
  // Counts padlocks over the whole screen, so that one drawn anywhere but on a shut mode upsets
  // the comparison at the end.
  for (const UiCommand& c : list.commands) padlocks += c.kind == Kind::Sprite && c.sprite == UiSprite::Padlock;
  for (int i = 0; i < 4; ++i) {
    const std::string mode = "Canvas/modePanel/modes/Mode" + std::to_string(i + 1);
    SCOPED_TRACE(mode);
    const GameObject& badge = Object(mode + "/Badge");
    const std::vector<UiCommand> drawn = CommandsOf(badge);
    ASSERT_EQ(drawn.size(), 1u);
    EXPECT_EQ(drawn[0].kind, Kind::Sprite);
    EXPECT_EQ(drawn[0].sprite, UiSprite::Chevrons);
    EXPECT_EQ(drawn[0].count, i + 1);
    ExpectSameBox(drawn[0].box, BoxOf(badge), "the badge");
    EXPECT_GT(IndexOf(badge), IndexOf(Object(mode))) << "over its button";
    // A shut mode's padlock: the lock's own colour, then the padlock over it.
    GameObject* lock = engine.FindPath(mode + "/Lock");
    // A mode with no lock object, or with an inactive one, is open and must add no padlock.
    if (!lock || !lock->activeInHierarchy()) continue;
    const std::vector<UiCommand> locked = CommandsOf(*lock);
    ASSERT_EQ(locked.size(), 2u);
    EXPECT_EQ(locked[0].kind, Kind::Quad);
    EXPECT_EQ(locked[1].sprite, UiSprite::Padlock);
    ++shut;
  }
  // Without this, a panel with no locks at all would pass the next check as 0 == 0.
  EXPECT_GT(shut, 0) << "a new player has modes still to open";
  EXPECT_EQ(padlocks, shut) << "padlocks only on the modes still shut";
}

// The strip scrolls: every thumbnail is clipped to it, those scrolled out of view too, which
// then show nothing.
TEST_F(UiDrawTest, TheShopsWeaponStripShowsItsThumbnailsOnlyInsideTheStrip) {
  Open(2);
  Frames(180);
  for (const Size size : kSizes) {
    SCOPED_TRACE(std::to_string(size.width) + "x" + std::to_string(size.height));
    Draw(size);
    ExpectInLayoutOrderWithCounts(list, items);
    const UiBox strip = BoxOf(Object("Canvas/GunStrip"));
    int outside = 0;
    for (const auto& thumb : Object("Canvas/GunStrip/StripContent").children()) {
      const GameObject& picture = *thumb->FindChild("Picture");
      // Even a picture scrolled out of view must have a run: the clip is what hides it, not its
      // absence from the list.
      const UiWidgetRun* run = RunOf(picture);
      ASSERT_NE(run, nullptr) << thumb->name;
      ExpectSameBox(run->clip, strip, thumb->name + " is cut off at the strip's edges");
      const UiBox box = BoxOf(picture);
      // Counts pictures wholly left or right of the strip, touching edges included. With a strip
      // from 100 to 900, a picture at 900 to 1000 counts and one at 850 to 950 does not.
      outside += box.max.x <= strip.min.x || box.min.x >= strip.max.x;
      const std::vector<UiCommand> gun = CommandsOf(picture);
      ASSERT_EQ(gun.size(), 1u);
      EXPECT_EQ(gun[0].sprite, UiSprite::Gun);
      // A gun sprite carries its weapon's key as its characters, so the key plus "Thumb" has to
      // give the thumbnail's own name.
      EXPECT_EQ(thumb->name, std::string(list.CharsOf(gun[0])) + "Thumb") << "the outline of its own weapon";
    }
    EXPECT_GT(outside, 0) << "the strip holds more than it shows";
    // Outside the strip, the screen's own widgets show anywhere in the window.
    ExpectSameBox(RunOf(Object("Canvas/GunStrip"))->clip,
                  {{0, 0}, {static_cast<float>(size.width), static_cast<float>(size.height)}}, "the strip's clip");
  }
}

TEST_F(UiDrawTest, TheMissionHudDrawsTheHeaderMidTopAndThePauseButtonInTheTopRightCorner) {
  Mission mission(4, 0);
  Engine& e = mission.engine;
  // From here Draw steps and lays out the mission's engine. Objects must be looked up through e as
  // well, since Object searches the fixture's own engine.
  drawn = &e;
  ASSERT_EQ(Pointer::Click(*e.FindAny("PlayBtn"), CollectUi(e)), "");
  // One second for the briefing to go after the click, stepped directly because Frames would move
  // the other engine.
  for (int i = 0; i < 60; ++i) e.Step(kFrame);
  for (const Size size : kSizes) {
    SCOPED_TRACE(std::to_string(size.width) + "x" + std::to_string(size.height));
    Draw(size);
    ExpectInLayoutOrderWithCounts(list, items);
    const float w = static_cast<float>(size.width);

    // The briefing is gone; nothing that wants an answer is drawn over the fight.
    for (const UiWidgetRun& run : list.widgets)
      for (const GameObject* g = run.widget; g; g = g->parent())
        EXPECT_NE(g->name, "missionPanel") << run.widget->name;

    const GameObject& header = *e.FindAny("HeaderThingsCanvas");
    const std::vector<UiCommand> plate = CommandsOf(header);
    ASSERT_EQ(plate.size(), 1u);
    EXPECT_EQ(plate[0].color.r, Palette::kHud.r);
    EXPECT_NEAR(plate[0].box.centre().x, w / 2, 0.01f);
    // Below the small banner's strip.
    EXPECT_NEAR(plate[0].box.min.y, (UiKit::kTopBannerStrip + 4) * fit.scale, 0.01f);
    // Its four texts over it, left column then right, each label above its value.
    std::vector<std::string> names;
    for (const UiWidgetRun& run : list.widgets)
      if (run.widget->parent() == &header) names.push_back(run.widget->name);
    // The names are gathered in drawing order, so this checks the order as well as which texts are
    // there.
    EXPECT_EQ(names, (std::vector<std::string>{"TimeLabel", "timecounterText", "EnemiesLabel", "texttarget"}));
    EXPECT_EQ(TextsOf(*e.FindAny("texttarget")).size(), 1u);
    EXPECT_GT(IndexOf(*e.FindAny("texttarget")), IndexOf(header));

    // Pinned to the corner: 24 design pixels in from the right edge however wide the window.
    const GameObject& pause = *e.FindAny("PauseBtn");
    const std::vector<UiCommand> face = CommandsOf(pause);
    ASSERT_FALSE(face.empty());
    EXPECT_NEAR(face[0].box.max.x, w - 24 * fit.scale, 0.01f);
    EXPECT_NEAR(face[0].box.min.y, (UiKit::kTopBannerStrip + 6) * fit.scale, 0.01f);
    const GameObject& caption = *pause.FindChild("Text");
    EXPECT_EQ(TextsOf(caption), (std::vector<std::string>{"II"}));
    EXPECT_EQ(IndexOf(caption), IndexOf(pause) + 1);
    for (const UiWidgetRun& run : list.widgets)
      ExpectSameBox(run.clip, {{0, 0}, {w, static_cast<float>(size.height)}}, run.widget->name + "'s clip");
  }
}

// A text breaks into lines between words, keeps its empty lines' height, and sits in its box by
// its alignment; the game's labels go over everything, unclipped, where they were laid out.
TEST_F(UiDrawTest, TextsWrapBetweenWordsAndAlignInTheirBoxLabelsGoOnTop) {
  engine.AddScene("Start", [](Scene& s) {
    GameObject* canvas = s.CreateRoot("Canvas");
    canvas->AddComponent<RectTransform>()->Stretch();
    // The box is centred on (960, 540), so it spans 860 to 1060 across and 340 to 740 down. At 20
    // a byte, ten bytes fit on a line.
    Text* text = UiKit::Label(canvas, "Note", {960, 540}, {200, 400}, "one two three\n\nfour", 40);
    text->alignment = TextAnchor::LowerRight;
  });
  engine.Boot();
  Draw({1920, 1080});
  const std::vector<UiCommand> lines = CommandsOf(Object("Canvas/Note"));
  // Four lines are laid out but the empty one gets no command; it shows only as the double gap
  // checked below.
  ASSERT_EQ(lines.size(), 3u) << "one two | three | (empty) | four";
  EXPECT_EQ(list.CharsOf(lines[0]), "one two");
  EXPECT_EQ(list.CharsOf(lines[1]), "three");
  EXPECT_EQ(list.CharsOf(lines[2]), "four");
  // A line takes 47.2 and its characters 40, leaving 3.6 above and below. Set from the bottom, the
  // last line's slot is 692.8 to 740, so its text starts at 696.4.
  const float lineHeight = 40 * 1.18f, lift = (lineHeight - 40) / 2;
  EXPECT_NEAR(lines[1].box.min.y - lines[0].box.min.y, lineHeight, 0.01f);
  EXPECT_NEAR(lines[2].box.min.y - lines[1].box.min.y, 2 * lineHeight, 0.01f) << "the empty line between";
  EXPECT_NEAR(lines[2].box.min.y + 40 + lift, 740, 0.01f) << "the last line on the box's bottom";
  for (const UiCommand& line : lines)
    EXPECT_NEAR(line.box.min.x + metrics.Width(false, 40, list.CharsOf(line)), 1060, 0.01f) << "flush right";

  const std::vector<GUILabel> labels{{{12, 30, 200, 20}, "16.7 ms", {14, Color::white()}}};
  // Labels are added to the list Draw has already built, in an array of their own, apart from the
  // widgets' commands and runs.
  draw.AddLabels(labels, list);
  ASSERT_EQ(list.labels.size(), 1u);
  EXPECT_EQ(list.stats.labels, 1);
  EXPECT_EQ(list.CharsOf(list.labels[0]), "16.7 ms");
  EXPECT_EQ(list.labels[0].box.min.x, 12.f);
  EXPECT_EQ(list.labels[0].box.min.y, 30.f);
  EXPECT_EQ(list.labels[0].size, 14.f);
}

}  // namespace
