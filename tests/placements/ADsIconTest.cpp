#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "AdTriggerFixture.h"
#include "engine/core/GameObject.h"
#include "engine/log/Logging.h"
#include "engine/ui/Image.h"
#include "placements/ADsIcon.h"
#include "sdk/Device.h"

namespace {

// A picture going up on the icon, `at` seconds of game time after it was first enabled.
struct Change {
  std::string sprite;
  double at;
  bool operator==(const Change& o) const {
    return sprite == o.sprite && std::abs(at - o.at) < 0.5 / 60;
  }
};
std::ostream& operator<<(std::ostream& out, const Change& c) {
  return out << c.sprite << " at " << c.at;
}
using Changes = std::vector<Change>;

const std::vector<std::string> kPictures = {"promo:0", "promo:1", "promo:2"};

// A menu with a cross-promotion icon, closed: an Image showing nothing, the three pictures.
class ADsIconTest : public AdTriggerTest {
 protected:
  ADsIconTest() {
    Scene("MainMenu", [this](::Scene& s) {
      GameObject* object = s.CreateRoot("ADsIcon");
      object->SetActive(false);
      picture = object->AddComponent<Image>();
      icon = object->AddComponent<ADsIcon>();
      icon->Image = kPictures;
      icon->Link = "https://redmarch.example/more-games";
    });
    Boot();
  }

  // Opens the icon and notes each picture it puts up for `seconds` of real time; `during` runs
  // after every frame with the game seconds since the opening.
  Changes Watch(double seconds, const std::function<void(double)>& during = nullptr) {
    Changes seen;
    const double opened = Time::time;
    std::string shown = picture->sprite;
    auto look = [&] {
      if (picture->sprite == shown) return;
      shown = picture->sprite;
      seen.push_back({shown, Time::time - opened});
    };
    icon->gameObject().SetActive(true);
    look();
    Seconds(seconds, [&] {
      if (during) during(Time::time - opened);
      look();
    });
    return seen;
  }

  Image* picture = nullptr;
  ADsIcon* icon = nullptr;
};

TEST_F(ADsIconTest, ThreePicturesTakeTurnsEveryFourSecondsStartingAtOnce) {
  const Changes seen = Watch(17);
  EXPECT_EQ(
      seen,
      (Changes{{"promo:0", 0}, {"promo:1", 4}, {"promo:2", 8}, {"promo:0", 12}, {"promo:1", 16}}));
  EXPECT_EQ(icon->maxi, 3);
  EXPECT_EQ(icon->Current, 1);
  EXPECT_EQ(icon->next, 2);
}

// Closing the icon stops no delayed call, so its pictures turn over behind the closed panel;
// opening it again turns one over at once and starts a second cycle beside the first.
// Hidden, the icon's pending change still comes (delayed calls outlive a disable); shown again,
// it starts its cycle afresh instead of adding a second one beside the first.
TEST_F(ADsIconTest, AClosedIconKeepsTurningAndReopeningStartsItsCycleAfresh) {
  GameObject& object = icon->gameObject();
  const Changes seen = Watch(17.5, [&](double at) {
    if (object.activeSelf() && at >= 1 - 1e-6 && at < 2) object.SetActive(false);
    if (!object.activeSelf() && at >= 9 - 1e-6) object.SetActive(true);
  });
  EXPECT_EQ(seen, (Changes{{"promo:0", 0},
                           {"promo:1", 4},
                           {"promo:2", 8},  // closed from 1 s
                           {"promo:0", 9},  // open again: the change due at 12 is dropped
                           {"promo:1", 13},
                           {"promo:2", 17}}));
}

TEST_F(ADsIconTest, AnIconWithoutPicturesShowsNothingAndAsksForNoChange) {
  icon->Image.clear();
  const Changes seen = Watch(10);
  EXPECT_TRUE(seen.empty());
  EXPECT_EQ(picture->sprite, "");
  EXPECT_EQ(icon->maxi, 0);
  EXPECT_FALSE(icon->IsInvoking("ChangeImage"));
}

// The tap as its button makes it, through the named operation: only a web address reaches the
// browser.
TEST_F(ADsIconTest, ATapOpensItsLinkAndABadLinkIsRefused) {
  struct Case {
    std::string link;
    bool opens;
  };
  const Case cases[] = {
      {"https://redmarch.example/more-games", true},
      {"http://redmarch.example/more-games?from=menu", true},
      {"", false},                              // left unset in the scene
      {"market://details?id=redmarch", false},  // a store address, not a web one
      {"javascript:alert(1)", false},
      {"https://redmarch.example/more games", false},  // a blank inside
  };
  icon->gameObject().SetActive(true);
  const Operation* tap = icon->FindOperation("Btn_myCall");
  ASSERT_NE(tap, nullptr);
  for (const Case& c : cases) {
    Device::ResetForProcessStart();
    icon->Link = c.link;
    std::size_t linesBefore = 0;
    Logging::Lines(0, &linesBefore);
    EXPECT_EQ(tap->Call(OperationArg{}), "") << c.link;
    EXPECT_EQ(Device::lastOpenedUrl(), c.opens ? c.link : "") << c.link;
    const std::vector<std::string> refusal = {"Refused to open \"" + c.link +
                                              "\": only http and https addresses are opened"};
    EXPECT_EQ(Logging::Lines(linesBefore), c.opens ? std::vector<std::string>{} : refusal)
        << c.link;
  }
}

}  // namespace
