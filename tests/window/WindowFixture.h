#pragma once

// What the window tests share: the fixture with its X server and game, reading the pictures
// taken, and the SDL events a desktop would send.

#include <gtest/gtest.h>

#include <SDL.h>
#include <stb_image.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "../app/TempFolder.h"
#include "XServer.h"
#include "app/Game.h"
#include "engine/core/Math.h"
#include "engine/ui/RectTransform.h"

class WindowTest : public ::testing::Test {
 protected:
  // The game in this process, on a fresh data folder.
  std::unique_ptr<Game> StartGame() {
    Options options;
    options.dataDir = data.path();
    if (const char* content = std::getenv("REDMARCH_CONTENT_DIR")) options.contentDir = content;
    return std::make_unique<Game>(options);
  }
  TempFolder data;

  void SetUp() override {
    std::string why;
    if (!XServer::Get().Ready(why)) GTEST_SKIP() << why;
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);  // build machines have no sound card
    // The game processes started here inherit this (see LeakCheck.cpp).
    const char* asan = std::getenv("ASAN_OPTIONS");
    ::setenv("ASAN_OPTIONS", (std::string(asan ? asan : "") + ":detect_leaks=0").c_str(), 1);
  }
};

struct Picture {
  int width = 0, height = 0;
  std::size_t colours = 0;  // distinct colours seen on a sample grid
};

inline Picture Read(const std::string& file) {
  Picture p;
  int channels = 0;
  unsigned char* pixels = stbi_load(file.c_str(), &p.width, &p.height, &channels, 3);
  if (!pixels) return p;
  std::vector<unsigned> seen;
  for (int y = 0; y < p.height; y += 7)
    for (int x = 0; x < p.width; x += 7) {
      const unsigned char* px = pixels + (static_cast<std::size_t>(y) * p.width + x) * 3;
      const unsigned rgb = px[0] << 16 | px[1] << 8 | px[2];
      if (std::find(seen.begin(), seen.end(), rgb) == seen.end()) seen.push_back(rgb);
    }
  stbi_image_free(pixels);
  p.colours = seen.size();
  return p;
}

// The colour at a pixel of a picture file as 0xRRGGBB; 0xFF000000 when it cannot be read.
inline unsigned PixelAt(const std::string& file, Vector2 at) {
  int width = 0, height = 0, channels = 0;
  unsigned char* pixels = stbi_load(file.c_str(), &width, &height, &channels, 3);
  if (!pixels) return 0xFF000000u;
  const int x = static_cast<int>(at.x), y = static_cast<int>(at.y);
  unsigned rgb = 0xFF000000u;
  if (x >= 0 && y >= 0 && x < width && y < height) {
    const unsigned char* px = pixels + (static_cast<std::size_t>(y) * width + x) * 3;
    rgb = px[0] << 16 | px[1] << 8 | px[2];
  }
  stbi_image_free(pixels);
  return rgb;
}

// How many pixels of a picture file inside `area` have exactly the colour 0xRRGGBB.
inline std::size_t CountColour(const std::string& file, const UiRect& area, unsigned rgb) {
  int width = 0, height = 0, channels = 0;
  unsigned char* pixels = stbi_load(file.c_str(), &width, &height, &channels, 3);
  if (!pixels) return 0;
  std::size_t count = 0;
  for (int y = std::max(0, static_cast<int>(area.y)); y < std::min(height, static_cast<int>(area.y + area.height)); ++y)
    for (int x = std::max(0, static_cast<int>(area.x)); x < std::min(width, static_cast<int>(area.x + area.width)); ++x) {
      const unsigned char* px = pixels + (static_cast<std::size_t>(y) * width + x) * 3;
      if ((px[0] << 16 | px[1] << 8 | px[2]) == static_cast<int>(rgb)) ++count;
    }
  stbi_image_free(pixels);
  return count;
}

// Esc goes down and up in the window.
inline void PushEsc(Uint32 window) {
  SDL_Event e{};
  e.type = SDL_KEYDOWN;
  e.key.windowID = window;
  e.key.keysym.scancode = SDL_SCANCODE_ESCAPE;
  e.key.keysym.sym = SDLK_ESCAPE;
  e.key.state = SDL_PRESSED;
  SDL_PushEvent(&e);
  e.type = SDL_KEYUP;
  e.key.state = SDL_RELEASED;
  SDL_PushEvent(&e);
}

// The pointer arrives at `at` (window pixels) and the left button goes down, or up, there.
inline void PushButton(Uint32 window, Vector2 at, bool down) {
  SDL_Event e{};
  e.type = SDL_MOUSEMOTION;
  e.motion.windowID = window;
  e.motion.x = static_cast<int>(at.x);
  e.motion.y = static_cast<int>(at.y);
  SDL_PushEvent(&e);
  e = {};
  e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
  e.button.windowID = window;
  e.button.button = SDL_BUTTON_LEFT;
  e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
  e.button.clicks = 1;
  e.button.x = static_cast<int>(at.x);
  e.button.y = static_cast<int>(at.y);
  SDL_PushEvent(&e);
}

// The pointer arrives at `at` (window pixels) and the left button goes down and up there.
inline void PushClick(Uint32 window, Vector2 at) {
  PushButton(window, at, true);
  PushButton(window, at, false);
}

// A key goes down, or up, in the window.
inline void PushKey(Uint32 window, SDL_Scancode key, bool down) {
  SDL_Event e{};
  e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
  e.key.windowID = window;
  e.key.keysym.scancode = key;
  e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
  SDL_PushEvent(&e);
}

// The mouse moves by (dx, dy) points, as SDL reports it in relative mode.
inline void PushMotion(Uint32 window, int dx, int dy) {
  SDL_Event e{};
  e.type = SDL_MOUSEMOTION;
  e.motion.windowID = window;
  e.motion.xrel = dx;
  e.motion.yrel = dy;
  SDL_PushEvent(&e);
}

// A mouse button goes down, or up, where the pointer is (in relative mode: anywhere).
inline void PushMouseButton(Uint32 window, Uint8 button, bool down) {
  SDL_Event e{};
  e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
  e.button.windowID = window;
  e.button.button = button;
  e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
  e.button.clicks = 1;
  SDL_PushEvent(&e);
}
