#include "mission/fpsDisplay.h"

#include <cstdio>
#include <limits>

#include "engine/core/FieldTable.h"
#include "engine/core/Time.h"

namespace {
constexpr float kSmoothing = 0.1f;
}  // namespace

// Real time: while a dialog freezes the game the overlay still says how fast frames come.
void fpsDisplay::Update() { deltaTime += (Time::unscaledDeltaTime - deltaTime) * kSmoothing; }

GUIRect fpsDisplay::LabelRect(int screenWidth, int screenHeight) {
  return {0, 0, static_cast<float>(screenWidth), static_cast<float>(screenHeight * 2 / 100)};
}

int fpsDisplay::FontSize(int screenHeight) { return screenHeight * 2 / 20; }

std::string fpsDisplay::Format(float smoothedSeconds) {
  // Before the first frame is timed there is no rate to speak of: it reads as infinite.
  const double fps = smoothedSeconds > 0 ? 1.0 / smoothedSeconds : std::numeric_limits<double>::infinity();
  char text[64];
  std::snprintf(text, sizeof text, "%.1f ms (%.0f fps)", smoothedSeconds * 1000.0, fps);
  return text;
}

void fpsDisplay::OnGUI() {
  GUI::Label(LabelRect(Screen::width, Screen::height), Format(deltaTime),
             {FontSize(Screen::height), Color::white()});
}

const FieldTable& fpsDisplay::Fields() {
  using C = fpsDisplay;
  static const FieldsOf<C> table = FieldsOf<C>()
      .Field("deltaTime", &C::deltaTime);
  return table;
}
