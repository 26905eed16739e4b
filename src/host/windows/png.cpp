// Screenshots: the screen as an 8-bit palette PNG, written on zlib's deflate. The chunks, the
// compression (level 1, no filter) and the cut of the picture data into chunks of 8192 bytes are
// those of the POSIX host's writer on libpng, so that both hosts write the same bytes.
#include <windows.h>
#include <zlib.h>

#include <cstdio>
#include <string>
#include <vector>

#include "console/png.h"
#include "host/windows/utf16.h"

namespace {

void PutNumber(std::vector<unsigned char>& out, std::uint32_t value) {
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<unsigned char>(value >> shift));
}

void PutChunk(std::vector<unsigned char>& out, const char* type, const unsigned char* data,
              std::size_t size) {
  PutNumber(out, static_cast<std::uint32_t>(size));
  const std::size_t start = out.size();
  out.insert(out.end(), type, type + 4);
  out.insert(out.end(), data, data + size);
  PutNumber(out, static_cast<std::uint32_t>(crc32(0, out.data() + start, static_cast<uInt>(size + 4))));
}

// A frame is written at every key wait, so it should cost little: palette images compress well
// unfiltered, and the fastest compression halves the time of a whole run for a few kilobytes.
bool Encode(const ScreenPixels& screen, std::vector<unsigned char>& out) {
  std::vector<unsigned char> rows;
  rows.reserve((kScreenWidth + 1) * kScreenHeight);
  for (int y = 0; y < kScreenHeight; ++y) {
    rows.push_back(0);  // no filter
    rows.insert(rows.end(), screen.data() + y * kScreenWidth, screen.data() + (y + 1) * kScreenWidth);
  }
  std::vector<unsigned char> packed(compressBound(static_cast<uLong>(rows.size())));
  z_stream stream{};
  if (deflateInit2(&stream, 1, Z_DEFLATED, 15, 8, Z_DEFAULT_STRATEGY) != Z_OK) return false;
  stream.next_in = rows.data();
  stream.avail_in = static_cast<uInt>(rows.size());
  stream.next_out = packed.data();
  stream.avail_out = static_cast<uInt>(packed.size());
  const bool done = deflate(&stream, Z_FINISH) == Z_STREAM_END;
  packed.resize(stream.total_out);
  deflateEnd(&stream);
  if (!done) return false;

  static constexpr unsigned char kSignature[] = {137, 'P', 'N', 'G', '\r', '\n', 26, '\n'};
  out.assign(kSignature, kSignature + sizeof kSignature);
  std::vector<unsigned char> header;
  PutNumber(header, kScreenWidth);
  PutNumber(header, kScreenHeight);
  header.insert(header.end(), {8, 3, 0, 0, 0});  // 8 bits, palette, deflate, no filter, no interlace
  PutChunk(out, "IHDR", header.data(), header.size());
  std::vector<unsigned char> palette;
  for (int i = 0; i < 256; ++i) palette.insert(palette.end(), {VgaPalette()[i].r, VgaPalette()[i].g, VgaPalette()[i].b});
  PutChunk(out, "PLTE", palette.data(), palette.size());
  constexpr std::size_t kChunk = 8192;
  for (std::size_t at = 0; at < packed.size(); at += kChunk) {
    PutChunk(out, "IDAT", packed.data() + at, std::min(kChunk, packed.size() - at));
  }
  PutChunk(out, "IEND", nullptr, 0);
  return true;
}

}  // namespace

// Written beside the picture under another name and renamed over it when whole, so that a program
// ended meanwhile (killed, or its disk full) leaves the old picture or the new one, never half.
bool WriteIndexedPng(const std::string& path, const ScreenPixels& screen) {
  std::vector<unsigned char> bytes;
  if (!Encode(screen, bytes)) return false;
  const std::wstring target = Utf16FromUtf8(path), part = Utf16FromUtf8(path + ".part");
  std::FILE* out = _wfopen(part.c_str(), L"wb");
  if (out == nullptr) return false;
  const bool written = std::fwrite(bytes.data(), 1, bytes.size(), out) == bytes.size();
  if (std::fclose(out) == 0 && written &&
      MoveFileExW(part.c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING)) {
    return true;
  }
  DeleteFileW(part.c_str());
  return false;
}
