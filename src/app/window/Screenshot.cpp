#include "app/window/Screenshot.h"

#include <epoxy/gl.h>
#include <stb_image_write.h>

#include <algorithm>
#include <cstdint>
#include <vector>

std::string WriteScreenshot(const std::filesystem::path& file, int width, int height) {
  if (width <= 0 || height <= 0) return "the window has no size";
  std::vector<std::uint8_t> pixels(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 3);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadBuffer(GL_BACK);
  glReadPixels(0, 0, width, height, GL_RGB, GL_UNSIGNED_BYTE, pixels.data());
  if (glGetError() != GL_NO_ERROR) return "the frame could not be read back";
  // OpenGL's rows run bottom to top; a PNG's top to bottom.
  const int stride = width * 3;
  std::vector<std::uint8_t> flipped(pixels.size());
  for (int y = 0; y < height; ++y)
    std::copy_n(pixels.begin() + static_cast<std::ptrdiff_t>(y) * stride, stride,
                flipped.begin() + static_cast<std::ptrdiff_t>(height - 1 - y) * stride);
  std::error_code ec;
  if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
  if (!stbi_write_png(file.string().c_str(), width, height, 3, flipped.data(), stride))
    return "could not write " + file.string();
  return {};
}
