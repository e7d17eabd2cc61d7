// A PNG read back through cairo, for the tests that look at the pixels of
// the pictures the exports write.
#pragma once

#include <cairo.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

namespace girdo::test {

struct Png {
  cairo_surface_t* surface = nullptr;
  explicit Png(const std::string& bytes) {
    struct Reader {
      const std::string* bytes;
      std::size_t at = 0;
    } r{&bytes};
    surface = cairo_image_surface_create_from_png_stream(
        [](void* closure, unsigned char* data, unsigned int length) {
          auto* r = static_cast<Reader*>(closure);
          if (r->at + length > r->bytes->size()) return CAIRO_STATUS_READ_ERROR;
          std::memcpy(data, r->bytes->data() + r->at, length);
          r->at += length;
          return CAIRO_STATUS_SUCCESS;
        },
        &r);
  }
  ~Png() { cairo_surface_destroy(surface); }
  Png(const Png&) = delete;
  Png& operator=(const Png&) = delete;

  // 0xRRGGBB of a pixel.
  std::uint32_t Rgb(int x, int y) const {
    const unsigned char* row =
        cairo_image_surface_get_data(surface) + y * cairo_image_surface_get_stride(surface);
    return reinterpret_cast<const std::uint32_t*>(row)[x] & 0xFFFFFF;
  }
  // "#RRGGBB" of a pixel.
  std::string At(int x, int y) const {
    const std::uint32_t p = Rgb(x, y);
    char buf[8];
    std::snprintf(buf, sizeof buf, "#%02X%02X%02X", (p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF);
    return buf;
  }
};

}  // namespace girdo::test
