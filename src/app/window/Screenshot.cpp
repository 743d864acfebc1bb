/*
 * Copies the back buffer to memory, drops the alpha, turns the rows over and has stb_image_write
 * encode the result as a PNG. It needs the GL context current, and leaves the back buffer selected
 * for reading and the pack alignment at 1.
 */
#include "app/window/Screenshot.h"

#include <epoxy/gl.h>
#include <stb_image_write.h>

#include <algorithm>
#include <cstdint>
#include <vector>

std::string WriteScreenshot(const std::filesystem::path& file, int width, int height) {
  if (width <= 0 || height <= 0) return "the window has no size";
  // Widened before multiplying, so the product is not computed in int.
  const std::size_t count = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
  // RGBA is the one read-back format OpenGL ES promises; the PNG keeps RGB.
  std::vector<std::uint8_t> pixels(count * 4);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadBuffer(GL_BACK);
  glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
  if (glGetError() != GL_NO_ERROR) return "the frame could not be read back";
  // OpenGL's rows run bottom to top; a PNG's top to bottom.
  const int stride = width * 3;
  std::vector<std::uint8_t> flipped(count * 3);
  for (int y = 0; y < height; ++y) {
    const std::uint8_t* from = pixels.data() + static_cast<std::size_t>(y) * width * 4;
    // With a height of 600, GL's row 0 lands in row 599 and row 599 in row 0.
    std::uint8_t* to = flipped.data() + static_cast<std::size_t>(height - 1 - y) * stride;
    for (int x = 0; x < width; ++x, from += 4, to += 3) std::copy_n(from, 3, to);
  }
  // An error here is not reported by itself; if the directory is missing, the write below fails
  // and gives the message.
  std::error_code ec;
  if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
  if (!stbi_write_png(file.string().c_str(), width, height, 3, flipped.data(), stride))
    return "could not write " + file.string();
  return {};
}
