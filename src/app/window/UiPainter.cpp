/*
 * Runs the ImGui side of the UI: it owns the context, loads the fonts, and replays a recorded list
 * of UI commands as ImGui drawing. Create comes first; then each frame goes BeginFrame, Replay,
 * EndFrame, and anything drawn through under() or over() must fall between the first and the last.
 * Measuring and drawing choose their font through the same FontFor, so layout widths agree with
 * the text on screen.
 */
#include "app/window/UiPainter.h"

#include <imgui.h>

#include <algorithm>
#include <cfloat>
#include <filesystem>

#include "app/window/ImGuiRenderer.h"
#include "app/window/SpritePainter.h"
#include "engine/log/Logging.h"

namespace {

// Pixel sizes the atlas holds; a text is drawn from the nearest size at or above its own, so it
// is only ever scaled down.
constexpr float kFontSizes[] = {16, 24, 36, 54, 80, 120};

const char* const kFontFolders[] = {"/usr/share/fonts/truetype/dejavu", "/usr/share/fonts/TTF",
                                    "/usr/share/fonts/dejavu"};

ImU32 Col(Color c) { return ImGui::ColorConvertFloat4ToU32({c.r, c.g, c.b, std::clamp(c.a, 0.f, 1.f)}); }
ImVec2 V(Vector2 v) { return {v.x, v.y}; }

// Segments of a knob's circle.
constexpr int kKnobSegments = 32;

}  // namespace

std::unique_ptr<UiPainter> UiPainter::Create(std::string& why) {
  // Owned from the start, so a failed renderer returns through the destructor, which also destroys
  // the context made below.
  std::unique_ptr<UiPainter> p(new UiPainter);
  IMGUI_CHECKVERSION();
  ImGui::CreateContext();
  ImGuiIO& io = ImGui::GetIO();
  io.IniFilename = nullptr;  // nothing of ImGui's own is saved
  io.LogFilename = nullptr;
  p->LoadFonts();
  p->renderer_ = ImGuiRenderer::Create(why);
  if (!p->renderer_) return nullptr;
  return p;
}

UiPainter::~UiPainter() {
  // The renderer must go while the context still exists; left to member destruction, it would go
  // after DestroyContext.
  renderer_.reset();
  ImGui::DestroyContext();
}

void UiPainter::LoadFonts() {
  ImGuiIO& io = ImGui::GetIO();
  io.Fonts->TexDesiredWidth = 4096;
  std::string regular, bold;
  for (const char* folder : kFontFolders) {
    const std::filesystem::path dir(folder);
    std::error_code ec;
    // Both weights must be in the same folder, or the next one is tried. The error_code form
    // reports an unreadable folder as not found instead of throwing.
    if (std::filesystem::exists(dir / "DejaVuSans.ttf", ec) && std::filesystem::exists(dir / "DejaVuSans-Bold.ttf", ec)) {
      regular = (dir / "DejaVuSans.ttf").string();
      bold = (dir / "DejaVuSans-Bold.ttf").string();
      break;
    }
  }
  if (regular.empty()) {
    Logging::Log("The DejaVu font was not found; texts use the built-in font");
    ImFont* f = io.Fonts->AddFontDefault();
    // Every size gets an entry, all sharing one font, so FontFor works the same way and its back()
    // has something to return.
    for (float s : kFontSizes) {
      regular_.push_back({s, f});
      bold_.push_back({s, f});
    }
    return;
  }
  // Inclusive pairs ended by a zero; a single character is a pair of equal values. Static because
  // ImGui keeps the pointer, not a copy, until the atlas is built.
  static const ImWchar ranges[] = {0x0020, 0x00FF, 0x2010, 0x205E, 0x20AC, 0x20AC, 0};
  for (float s : kFontSizes) {
    ImFontConfig config;
    config.OversampleH = s < 40 ? 2 : 1;  // large sizes are sharp enough without, and keep the atlas small
    config.OversampleV = 1;
    regular_.push_back({s, io.Fonts->AddFontFromFileTTF(regular.c_str(), s, &config, ranges)});
    bold_.push_back({s, io.Fonts->AddFontFromFileTTF(bold.c_str(), s, &config, ranges)});
  }
  fontFile_ = regular;
}

ImFont* UiPainter::FontFor(bool bold, float pixels) const {
  const auto& set = bold ? bold_ : regular_;
  // Relies on the sizes being in ascending order: 30 takes the 36 font, and 200 finds none and
  // takes the largest, 120.
  for (const Sized& s : set)
    if (s.pixels >= pixels) return s.font;
  return set.back().font;
}

float UiPainter::Width(bool bold, float size, std::string_view text) const {
  return FontFor(bold, size)->CalcTextSizeA(size, FLT_MAX, 0, text.data(), text.data() + text.size()).x;
}

// Returns how many bytes of `text` fit on one line of `width`. ImGui wants a scale, not a size: 30
// pixels from the 36 font is about 0.83.
std::size_t UiPainter::LineLength(bool bold, float size, std::string_view text, float width) const {
  ImFont* font = FontFor(bold, size);
  const char* cut =
      font->CalcWordWrapPositionA(size / font->FontSize, text.data(), text.data() + text.size(), width);
  return static_cast<std::size_t>(cut - text.data());
}

void UiPainter::BeginFrame(int drawableWidth, int drawableHeight, float realDt) {
  ImGuiIO& io = ImGui::GetIO();
  io.DisplaySize = {static_cast<float>(drawableWidth), static_cast<float>(drawableHeight)};
  // ImGui requires a time step above zero, so a frame with none still passes a tiny one.
  io.DeltaTime = std::max(realDt, 1e-4f);
  ImGui::NewFrame();
}

ImDrawList& UiPainter::under() const { return *ImGui::GetBackgroundDrawList(); }
ImDrawList& UiPainter::over() const { return *ImGui::GetForegroundDrawList(); }

void UiPainter::Replay(const UiDrawList& list) const {
  ImDrawList& dl = under();
  for (const UiWidgetRun& run : list.widgets) {
    // False means the run's clip replaces the current one rather than being intersected with it.
    dl.PushClipRect(V(run.clip.min), V(run.clip.max), false);
    for (std::uint32_t i = run.first; i < run.first + run.count; ++i) Paint(dl, list, list.commands[i]);
    dl.PopClipRect();
  }
  // Labels go to the foreground list without a run's clip, so they lie above all the widgets
  // whatever their order in the list.
  for (const UiCommand& label : list.labels) Paint(over(), list, label);
}

// A quad with a positive stroke is an outline, otherwise it is filled. The command's characters
// are the text for a Text and the key for a Sprite.
void UiPainter::Paint(ImDrawList& dl, const UiDrawList& list, const UiCommand& c) const {
  switch (c.kind) {
    case UiCommand::Kind::Quad:
      if (c.stroke > 0) dl.AddRect(V(c.box.min), V(c.box.max), Col(c.color), c.rounding, 0, c.stroke);
      else dl.AddRectFilled(V(c.box.min), V(c.box.max), Col(c.color), c.rounding);
      return;
    case UiCommand::Kind::Disc: dl.AddCircleFilled(V(c.centre), c.radius, Col(c.color), kKnobSegments); return;
    case UiCommand::Kind::Sprite: PaintSprite(dl, c, list.CharsOf(c)); return;
    case UiCommand::Kind::Text: {
      const std::string_view text = list.CharsOf(c);
      dl.AddText(FontFor(c.bold, c.size), c.size, V(c.box.min), Col(c.color), text.data(), text.data() + text.size());
      return;
    }
  }
}

void UiPainter::EndFrame() {
  // Closes the frame's draw lists and makes the draw data that the next line reads, so nothing may
  // be added for this frame afterwards.
  ImGui::Render();
  renderer_->Render(*ImGui::GetDrawData());
}
