/*
 * Checks the plain UI controls, rectangle layout and audio timing. The control tests act through
 * Pointer calls that return an empty string on success or a readable refusal, and then look at
 * what the listeners stored in the fixture. The layout test runs one body over a table of anchors
 * and expected rectangles, and the audio test counts frames against clip lengths.
 */
#include "EngineFixture.h"
#include "engine/audio/AudioSource.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Pointer.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"

namespace {

class UiTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    engine.AddScene("Start", [this](Scene& s) {
      panel = s.CreateRoot("Panel");
      GameObject* b = panel->AddChild("Play");
      button = b->AddComponent<Button>();
      button->onClick.AddListener([this] { ++clicks; });
      GameObject* t = panel->AddChild("Sound");
      toggle = t->AddComponent<Toggle>();
      toggle->onValueChanged.AddListener([this](bool on) { lastToggle = on; });
      GameObject* sl = panel->AddChild("Sensitivity");
      slider = sl->AddComponent<Slider>();
      slider->onValueChanged.AddListener([this](float v) { lastSlide = v; });
    });
    engine.Boot();
    Frames(1);
  }
  GameObject* panel = nullptr;
  Button* button = nullptr;
  Toggle* toggle = nullptr;
  Slider* slider = nullptr;
  int clicks = 0;
  // Empty means the listener was not called, which a plain bool could not tell apart from a call
  // with false.
  std::optional<bool> lastToggle;
  std::optional<float> lastSlide;
};

TEST_F(UiTest, ClickReachesOnlyAButtonAPlayerCouldPress) {
  GameObject& play = *engine.Find("Play");
  EXPECT_EQ(Pointer::Click(play), "");
  EXPECT_EQ(clicks, 1);

  button->interactable = false;
  EXPECT_EQ(Pointer::Click(play), "the button of 'Play' is not interactable");
  button->interactable = true;

  // Only the parent is switched off; the button is refused because the whole chain above it
  // counts.
  panel->SetActive(false);
  EXPECT_EQ(Pointer::Click(play), "'Play' is not active in the hierarchy");
  panel->SetActive(true);

  EXPECT_EQ(Pointer::Click(*panel), "'Panel' has no button");
  // Still 1: none of the three refused clicks reached the listener.
  EXPECT_EQ(clicks, 1);
}

TEST_F(UiTest, ToggleAndSliderFireOnlyOnChangeAndHoldTheirRange) {
  EXPECT_EQ(Pointer::SetToggle(*engine.Find("Sound"), true), "");
  EXPECT_FALSE(lastToggle.has_value()) << "already on: no change, no call";
  EXPECT_EQ(Pointer::SetToggle(*engine.Find("Sound"), false), "");
  EXPECT_EQ(lastToggle, false);

  slider->minValue = 0.1f;
  slider->maxValue = 3.f;
  // 7 lies above the maximum of 3, so the slider holds 3 and the listener hears 3, not 7.
  EXPECT_EQ(Pointer::Slide(*engine.Find("Sensitivity"), 7.f), "");
  EXPECT_FLOAT_EQ(slider->value(), 3.f);
  EXPECT_EQ(lastSlide, 3.f);
  EXPECT_EQ(Pointer::Slide(*engine.Find("Play"), 1.f), "'Play' has no slider");
}

TEST(ImageTest, FillIsHeldWithinZeroAndOne) {
  Image img;
  img.SetFillAmount(1.7f);
  EXPECT_FLOAT_EQ(img.fillAmount(), 1.f);
  img.SetFillAmount(-0.2f);
  EXPECT_FLOAT_EQ(img.fillAmount(), 0.f);
}

struct RectCase {
  const char* what;
  Vector2 anchorMin, anchorMax, pivot, pos, size;
  UiRect expected;
};

class RectTest : public EngineTest, public ::testing::WithParamInterface<RectCase> {};

// The canvas is 1920 by 1080 with y growing downwards. Size is the span between the anchors plus
// sizeDelta, and the pivot says which point of the box sits on the anchor. Centred box: (960, 540)
// less half of 200 by 100 gives (860, 490). Stretched: 1920 - 40 = 1880 wide, inset 20 on each
// side. Bottom strip: with pivot y 1 the top is 1080 - 120 = 960.
TEST_P(RectTest, RectangleInTheReferenceCanvas) {
  const RectCase& c = GetParam();
  engine.AddScene("Start", nullptr);
  engine.Boot();
  Frames(1);
  GameObject* root = GameObject::Create("Canvas");
  root->AddComponent<RectTransform>()->Stretch();
  auto* rt = root->AddChild("W")->AddComponent<RectTransform>();
  rt->anchorMin = c.anchorMin;
  rt->anchorMax = c.anchorMax;
  rt->pivot = c.pivot;
  rt->anchoredPosition = c.pos;
  rt->sizeDelta = c.size;
  EXPECT_EQ(rt->CanvasRect(), c.expected) << c.what;
}

// Test names may not contain spaces, so they come from the index (case0, case1) and the
// description is used only in the failure message.
INSTANTIATE_TEST_SUITE_P(
    Cases, RectTest,
    ::testing::Values(
        RectCase{"centred box", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 100}, {860, 490, 200, 100}},
        RectCase{"top-left corner, pivot top-left", {0, 0}, {0, 0}, {0, 0}, {10, 20}, {50, 50}, {10, 20, 50, 50}},
        RectCase{"stretched with inset", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-40, -40}, {20, 20, 1880, 1040}},
        RectCase{"bottom strip", {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 120}, {0, 960, 1920, 120}}),
    [](const auto& info) { return "case" + std::to_string(info.index); });

TEST_F(EngineTest, AudioRecordsPlaysAndTimesClipsInRealTime) {
  engine.AddScene("Start", nullptr);
  engine.Boot();
  Frames(1);
  auto click = std::make_shared<AudioClip>();
  click->name = "Click";
  click->lengthSeconds = 0.5f;
  AudioClipLibrary::Put(click);
  GameObject* g = GameObject::Create("Speaker");
  auto* src = g->AddComponent<AudioSource>();
  src->clip = AudioClipLibrary::Get("MenuMusic");  // never generated: a silent second
  src->Play();
  src->PlayOneShot(AudioClipLibrary::Get("Click"));
  // Set after both sounds have started, so they must run on while game time stands still.
  Time::timeScale = 0;
  EXPECT_TRUE(src->isPlaying());
  // 59 frames of 1/60 s fall just short of the silent clip's one second, and the next frame
  // completes it. The half-second Click has ended by then and does not decide the answer.
  Frames(59);
  EXPECT_TRUE(src->isPlaying());
  Frames(1);
  EXPECT_FALSE(src->isPlaying()) << "one real second later, frozen game or not";
  std::size_t next = 0;
  // Names come in the order they were started, and next is the index just past the last one read.
  EXPECT_EQ(AudioListener::Played(0, &next), (std::vector<std::string>{"MenuMusic", "Click"}));
  EXPECT_EQ(next, 2u);
}

}  // namespace
