#include "EngineFixture.h"
#include "engine/audio/AudioSource.h"

namespace {

using Strings = std::vector<std::string>;

// Notes the application pause as it hears it.
class PauseEar : public Component {
 public:
  explicit PauseEar(Strings* journal) : journal_(journal) {}
  void OnApplicationPause(bool paused) override {
    journal_->push_back(std::string(paused ? "paused" : "resumed") + "@" + std::to_string(Time::frameCount));
  }
  void Update() override { journal_->push_back("Update"); }

 private:
  Strings* journal_;
};

class ApplicationPauseTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    engine.AddScene("Start", [this](Scene& s) {
      speaker = s.CreateRoot("Speaker")->AddComponent<AudioSource>();
      s.CreateRoot("Ear")->AddComponent<PauseEar>(&journal);
    });
    engine.Boot();
    Frames(1);
    journal.clear();
  }
  std::shared_ptr<AudioClip> Clip(const std::string& name, float seconds) {
    auto clip = std::make_shared<AudioClip>();
    clip->name = name;
    clip->lengthSeconds = seconds;
    return clip;
  }
  AudioSource* speaker = nullptr;
};

// The platform's word comes after its clock moved (what fell due is delivered) and before the
// frame takes the answers handed over: an ad's closing handler runs with the game already back.
TEST_F(ApplicationPauseTest, ThePlatformsEventsComeAfterItsClockAndBeforeTheHandedOverWork) {
  engine.SetPlatformClock([this](double) { journal.push_back("clock"); });
  engine.SetPlatformEvents([this] {
    journal.push_back("events");
    engine.SendApplicationPause(true);
  });
  engine.mainThread().Post([this] { journal.push_back("answer"); });
  Frames(1);
  EXPECT_EQ(journal, (Strings{"clock", "events", "paused@2", "answer", "Update"}));
  EXPECT_TRUE(engine.applicationPaused());
}

// 2 s of sound, paused 1 s in for five seconds: it still has its second to play afterwards, and
// a clip started meanwhile starts at the resume.
TEST_F(ApplicationPauseTest, EverySoundStandsStillUnderTheApplicationsPauseAndGoesOnAtTheResume) {
  speaker->clip = Clip("Ambience", 2.f);
  speaker->Play();
  Frames(60);
  engine.SendApplicationPause(true);
  EXPECT_TRUE(AudioListener::applicationPaused());
  EXPECT_TRUE(AudioListener::paused()) << "the device goes silent";
  GameObject* late = GameObject::Create("Late");
  auto* lateSource = late->AddComponent<AudioSource>();
  lateSource->clip = Clip("Voice", 1.f);
  lateSource->Play();
  Frames(300);
  EXPECT_TRUE(speaker->isPlaying()) << "held where it was, not run out";
  EXPECT_TRUE(lateSource->isPlaying());

  engine.SendApplicationPause(false);
  EXPECT_FALSE(AudioListener::paused());
  Frames(54);  // 0.9 s
  EXPECT_TRUE(speaker->isPlaying());
  EXPECT_TRUE(lateSource->isPlaying()) << "its whole second is still ahead";
  Frames(12);  // 1.1 s
  EXPECT_FALSE(speaker->isPlaying()) << "two seconds heard in all";
  EXPECT_FALSE(lateSource->isPlaying());
}

// A second pause event without a resume between (as a console may send) changes nothing, and
// the resume leaves the game's own pause of the listener as the game set it.
TEST_F(ApplicationPauseTest, TheResumeKeepsTheGamesOwnPauseAndARepeatedPauseCountsOnce) {
  speaker->clip = Clip("Ambience", 2.f);
  speaker->Play();
  AudioListener::pause = true;
  engine.SendApplicationPause(true);
  Frames(30);
  engine.SendApplicationPause(true);
  Frames(30);
  engine.SendApplicationPause(false);
  EXPECT_FALSE(AudioListener::applicationPaused());
  EXPECT_TRUE(AudioListener::paused()) << "the game's pause stays";
  Frames(114);  // 1.9 s after the resume
  EXPECT_TRUE(speaker->isPlaying()) << "the whole second stood still, not half of it";
  Frames(12);
  EXPECT_FALSE(speaker->isPlaying());
}

// A scene built while the application is paused (the listener not told yet by any source) plays
// its sounds held, until the resume.
TEST_F(EngineTest, ASourceThatComesWhileTheApplicationIsPausedStartsHeld) {
  engine.AddScene("Start", nullptr);
  engine.Boot();
  Frames(1);
  engine.SendApplicationPause(true);
  EXPECT_FALSE(AudioListener::applicationPaused());
  GameObject* g = GameObject::Create("Speaker2");
  auto* source = g->AddComponent<AudioSource>();
  EXPECT_TRUE(AudioListener::applicationPaused()) << "told on its enabling";
  auto clip = std::make_shared<AudioClip>();
  clip->name = "Music";
  clip->lengthSeconds = 0.5f;
  source->clip = clip;
  source->Play();
  Frames(120);
  EXPECT_TRUE(source->isPlaying());
  engine.SendApplicationPause(false);
  Frames(36);
  EXPECT_FALSE(source->isPlaying());
}

}  // namespace
