#include "gui/bitmap.h"

#include <algorithm>
#include <cstring>

#include <initguid.h>
#include <objbase.h>
#include <shlwapi.h>
#include <wincodec.h>

#include "gui/gdi_guard.h"
#include "rtl/exceptions.h"

namespace gui {

namespace {

[[noreturn]] void Fail(const char* what) { throw rtl::Exception(std::string("Cannot read the picture: ") + what); }

}  // namespace

TBitmap32 DecodeImage(std::string_view bytes) {
  TComPtr<IWICImagingFactory> factory;
  if (FAILED(CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER, IID_IWICImagingFactory,
                              factory.OutVoid()))) {
    Fail("the imaging component is not available");
  }
  TComPtr<IStream> stream(SHCreateMemStream(reinterpret_cast<const BYTE*>(bytes.data()), UINT(bytes.size())));
  if (!stream) Fail("out of memory");
  TComPtr<IWICBitmapDecoder> decoder;
  if (FAILED(factory->CreateDecoderFromStream(stream.Get(), nullptr, WICDecodeMetadataCacheOnDemand, decoder.Out()))) {
    Fail("unknown image format");
  }
  TComPtr<IWICBitmapFrameDecode> frame;
  if (FAILED(decoder->GetFrame(0, frame.Out()))) Fail("no image in the data");
  TComPtr<IWICFormatConverter> converter;
  if (FAILED(factory->CreateFormatConverter(converter.Out())) ||
      FAILED(converter->Initialize(frame.Get(), GUID_WICPixelFormat32bppPBGRA, WICBitmapDitherTypeNone, nullptr, 0.0,
                                   WICBitmapPaletteTypeCustom))) {
    Fail("unsupported pixel format");
  }
  UINT width = 0, height = 0;
  converter->GetSize(&width, &height);
  TBitmap32 out;
  out.width = int(width);
  out.height = int(height);
  out.pixels.resize(size_t(width) * height);
  if (FAILED(converter->CopyPixels(nullptr, width * 4, UINT(out.pixels.size() * 4),
                                   reinterpret_cast<BYTE*>(out.pixels.data())))) {
    Fail("damaged image data");
  }
  return out;
}

void MakeBottomLeftTransparent(TBitmap32& bitmap) {
  if (bitmap.Empty()) return;
  uint32_t key = bitmap.At(0, bitmap.height - 1);
  for (uint32_t& p : bitmap.pixels) {
    if (p == key) p = 0;
  }
}

TBitmap32 Crop(const TBitmap32& bitmap, int x, int y, int width, int height) {
  TBitmap32 out;
  out.width = width;
  out.height = height;
  out.pixels.assign(size_t(width) * size_t(height), 0);
  for (int row = 0; row < height; ++row) {
    for (int col = 0; col < width; ++col) {
      int sx = x + col, sy = y + row;
      if (sx >= 0 && sy >= 0 && sx < bitmap.width && sy < bitmap.height) out.At(col, row) = bitmap.At(sx, sy);
    }
  }
  return out;
}

TBitmap32 ResampleSmooth(const TBitmap32& bitmap, int width, int height) {
  TBitmap32 out;
  out.width = width;
  out.height = height;
  out.pixels.resize(size_t(width) * size_t(height));
  if (bitmap.Empty()) return out;
  double sx = double(bitmap.width) / width;
  double sy = double(bitmap.height) / height;
  if (sx < 1.0 || sy < 1.0) return ResampleNearest(bitmap, width, height);
  for (int y = 0; y < height; ++y) {
    double y0 = y * sy, y1 = y0 + sy;
    for (int x = 0; x < width; ++x) {
      double x0 = x * sx, x1 = x0 + sx;
      double sum[4] = {0, 0, 0, 0};
      double total = 0;
      for (int row = int(y0); row < int(y1 + 0.999999) && row < bitmap.height; ++row) {
        double wy = std::min(y1, row + 1.0) - std::max(y0, double(row));
        if (wy <= 0) continue;
        for (int col = int(x0); col < int(x1 + 0.999999) && col < bitmap.width; ++col) {
          double wx = std::min(x1, col + 1.0) - std::max(x0, double(col));
          if (wx <= 0) continue;
          double w = wx * wy;
          uint32_t p = bitmap.At(col, row);
          for (int c = 0; c < 4; ++c) sum[c] += w * ((p >> (8 * c)) & 0xFF);
          total += w;
        }
      }
      uint32_t value = 0;
      for (int c = 0; c < 4; ++c) value |= uint32_t(std::min(255.0, sum[c] / total + 0.5)) << (8 * c);
      out.At(x, y) = value;
    }
  }
  return out;
}

TBitmap32 ResampleNearest(const TBitmap32& bitmap, int width, int height) {
  TBitmap32 out;
  out.width = width;
  out.height = height;
  out.pixels.resize(size_t(width) * size_t(height));
  if (bitmap.Empty()) return out;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      out.At(x, y) = bitmap.At(x * bitmap.width / width, y * bitmap.height / height);
    }
  }
  return out;
}

void DrawBitmap(HDC dc, const TBitmap32& bitmap, int x, int y) {
  if (bitmap.Empty()) return;
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = bitmap.width;
  info.bmiHeader.biHeight = -bitmap.height;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  // Out of GDI resources the picture is left out, not the window.
  TGdiObject<HBITMAP> dib(CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0));
  if (!dib || !bits) return;
  std::memcpy(bits, bitmap.pixels.data(), bitmap.pixels.size() * 4);
  TMemoryDC memory(dc);
  if (!memory) return;
  TSelection selected(memory.Get(), dib.Get());
  BLENDFUNCTION blend{AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
  GdiAlphaBlend(dc, x, y, bitmap.width, bitmap.height, memory.Get(), 0, 0, bitmap.width, bitmap.height, blend);
}

}  // namespace gui
