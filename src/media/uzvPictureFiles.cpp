/*
 * Loads, saves, measures and converts picture files, choosing the format by the lower-case
 * extension. Loaders decode through Qt into 32-bit pictures, and savers encode the complete file
 * in memory before WriteFileAtomically replaces the old one. GIFs are written by code of this
 * unit: QuantizeForGif makes palette indices, LzwEncode packs them and Bitmap32ToGif adds the
 * blocks around them. Sizes are read from the file headers without decoding, and come back as one
 * packed number. Loading and saving report failure with EZvPictureError, while most measuring
 * routines return a marker value instead.
 */
#include "uzvPictureFiles.h"

#include "uzvBitmapGeometry.h"

#include <QtCore/QBuffer>
#include <QtCore/QDir>
#include <QtCore/QDirIterator>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QHash>
#include <QtCore/QSaveFile>
#include <QtGui/QImageReader>
#include <QtGui/QImageWriter>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>

// Looks at the file name alone, so a dot in a folder name does not count. The dot is part of the
// result: "Photo.JPG" gives ".jpg", and a name without a dot gives an empty string.
QString LowerExt(const QString& fileName) {
  const QString name = QFileInfo(fileName).fileName();
  const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
  return dot < 0 ? QString() : name.mid(dot).toLower();
}

namespace {

// The texts contain accented letters in UTF-8, which is why they are turned into QString with
// fromUtf8.
const char kWebPLoadError[] = "Erreur de chargement de l'image WebP";
const char kWebPPixelsError[] = "Impossible de récupérer les pixels de l'image";
const char kWebPCreateError[] = "Erreur lors de la création de l'image Skia.";
const char kWebPEncodeError[] = "Erreur lors de l'encodage de l'image en WebP.";
const char kWebPSizeError[] = "Impossible de charger l'image WebP.";

QImage ReadImage(const QString& fileName, const QByteArray& format, QString* error,
                 const QSize& scaledSize = QSize()) {
  QImageReader reader(fileName, format);
  // The EXIF rotation is not applied, so pixels come as stored and agree with the sizes read from
  // the headers. GetExifOrientation reports the rotation separately.
  reader.setAutoTransform(false);
  // Without a given format the file's content decides, whatever its extension says.
  reader.setDecideFormatFromContent(format.isEmpty());
  if (scaledSize.isValid()) reader.setScaledSize(scaledSize);
  QImage img = reader.read();
  if (img.isNull() && error) {
    *error = QStringLiteral("%1: %2").arg(QDir::toNativeSeparators(fileName), reader.errorString());
  }
  return img;
}

// Turns the null picture of a failed read into an exception that carries the reader's message.
QImage ReadOrThrow(const QString& fileName, const QByteArray& format) {
  QString error;
  QImage img = ReadImage(fileName, format, &error);
  if (img.isNull()) throw EZvPictureError(error);
  return img;
}

// Writes bytes atomically; the old file stays when anything fails.
void WriteFileAtomically(const QString& fileName, const QByteArray& bytes) {
  QSaveFile file(fileName);
  if (!file.open(QIODevice::WriteOnly))
    throw EZvPictureError(QStringLiteral("%1: %2").arg(QDir::toNativeSeparators(fileName), file.errorString()));
  // Until commit succeeds the bytes sit in a temporary file, which QSaveFile discards on
  // destruction. A short write, such as on a full disk, therefore never reaches the old file.
  if (file.write(bytes) != bytes.size() || !file.commit())
    throw EZvPictureError(QStringLiteral("%1: %2").arg(QDir::toNativeSeparators(fileName), file.errorString()));
}

// Encodes through a Qt image writer into memory; empty on failure. A JPEG gets Huffman
// tables made for its own picture (still baseline when not progressive): the common picture
// tools write them so, and the file is some 3 to 5 % smaller than with the standard tables.
QByteArray Encode(const QImage& img, const QByteArray& format, int quality, bool progressive,
                  QString* error = nullptr) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  QImageWriter writer(&buffer, format);
  // A negative quality leaves the writer's default in force.
  if (quality >= 0) writer.setQuality(quality);
  writer.setProgressiveScanWrite(progressive);
  if (format == "jpeg") writer.setOptimizedWrite(true);
  if (!writer.write(img)) {
    if (error) *error = writer.errorString();
    // bytes may already hold part of a file, so a new empty array is returned; callers take
    // emptiness as the sign of failure.
    return QByteArray();
  }
  return bytes;
}

// The picture as opaque 24-bit colours, the colours taken as stored (alpha dropped).
QImage OpaqueCopy(const QImage& bitmap) {
  if (bitmap.format() == QImage::Format_RGB32) return bitmap;
  if (bitmap.format() == QImage::Format_ARGB32) {
    // When each pixel is opaque, the result below borrows the pixels of bitmap and must not
    // outlive it. The scan stops at the first pixel that is not opaque.
    bool opaque = true;
    for (int y = 0; y < bitmap.height() && opaque; ++y) {
      const QRgb* p = reinterpret_cast<const QRgb*>(bitmap.constScanLine(y));
      for (int x = 0; x < bitmap.width(); ++x)
        if (qAlpha(p[x]) != 255) { opaque = false; break; }
    }
    // The same pixels seen as opaque colours, without a copy.
    if (opaque)
      return QImage(bitmap.constBits(), bitmap.width(), bitmap.height(), bitmap.bytesPerLine(),
                    QImage::Format_RGB32);
  }
  QImage img = bitmap.convertToFormat(QImage::Format_ARGB32);
  img.detach();
  for (int y = 0; y < img.height(); ++y) {
    QRgb* p = reinterpret_cast<QRgb*>(img.scanLine(y));
    for (int x = 0; x < img.width(); ++x) p[x] |= 0xFF000000u;
  }
  // Changes the label without touching the pixels. The alpha bytes had to be filled first, because
  // RGB32 expects 0xFF there.
  img.reinterpretAsFormat(QImage::Format_RGB32);
  return img;
}

// ---- small binary readers ---------------------------------------------------------------------

quint32 ReadBE16(const uchar* p) { return (quint32(p[0]) << 8) | p[1]; }
quint32 ReadBE32(const uchar* p) { return (quint32(p[0]) << 24) | (quint32(p[1]) << 16) | (quint32(p[2]) << 8) | p[3]; }
// The bytes are combined one by one, so the result does not depend on the processor's byte order
// or on alignment. The bytes 40 01 read as 0x0140 = 320 here. PNG and JPEG store the high byte
// first; BMP, GIF and WebP the low one.
quint32 ReadLE16(const uchar* p) { return quint32(p[0]) | (quint32(p[1]) << 8); }
quint32 ReadLE24(const uchar* p) { return quint32(p[0]) | (quint32(p[1]) << 8) | (quint32(p[2]) << 16); }
quint32 ReadLE32(const uchar* p) { return ReadLE24(p) | (quint32(p[3]) << 24); }

// A short read counts as failure, so callers never look at header bytes that were not filled.
bool ReadExact(QFile& f, uchar* buf, qint64 n) { return f.read(reinterpret_cast<char*>(buf), n) == n; }

// Takes its picture by value, so the caller's own QImage keeps its format.
QImage To32(QImage img) {
  NormalizeBitmap32(img);
  return img;
}

// Differs from the 0 x 0 that GetGifSize gives for a file it cannot read.
const qint64 kNotMeasured = MakePictureSize(-1, -1);

// ---- GIF --------------------------------------------------------------------------------------

// What the header says about the first frame's transparency.
struct GifFirstFrame {
  bool valid = false;
  bool transparent = false;
  // Stays -1 when no graphic control extension precedes the frame.
  int transparentIndex = -1;
  QRgb transparentColor = 0;
  int frames = 0;
};

// Skips a chain of data sub-blocks; false on a truncated file.
bool SkipSubBlocks(const QByteArray& d, qsizetype& pos) {
  // pos must stand on a length byte and ends up just behind the zero that closes the chain: 03 a b
  // c 00 moves it by 5. A length that leads past the end stops the loop and gives false.
  while (pos < d.size()) {
    const int n = uchar(d[pos++]);
    if (n == 0) return true;
    pos += n;
  }
  return false;
}

// Walks the blocks of a GIF up to its first image descriptor.
GifFirstFrame ParseGifFirstFrame(const QByteArray& d) {
  GifFirstFrame r;
  // 13 bytes are the 6 of the signature and version plus the 7 of the screen descriptor. Truncated
  // data returns r as it stands, which means no transparency.
  if (d.size() < 13 || !d.startsWith("GIF")) return r;
  const uchar* u = reinterpret_cast<const uchar*>(d.constData());
  qsizetype pos = 13;
  QVector<QRgb> global;
  if (u[10] & 0x80) {
    // The low three bits hold the table size as a power of two: 7 means 256 entries, or 768 bytes.
    const int entries = 1 << ((u[10] & 7) + 1);
    if (pos + entries * 3 > d.size()) return r;
    for (int i = 0; i < entries; ++i)
      global << qRgb(u[pos + i * 3], u[pos + i * 3 + 1], u[pos + i * 3 + 2]);
    pos += entries * 3;
  }
  int gceIndex = -1;
  bool gceTransparent = false;
  while (pos < d.size()) {
    const uchar b = u[pos++];
    if (b == 0x21) {
      if (pos >= d.size()) return r;
      const uchar label = u[pos++];
      // The block holds its length, flags, two bytes of delay and the transparent index. pos is
      // left alone, because SkipSubBlocks below walks over the same bytes.
      if (label == 0xF9 && pos + 5 <= d.size() && u[pos] >= 4) {
        gceTransparent = (u[pos + 1] & 1) != 0;
        gceIndex = u[pos + 4];
      }
      if (!SkipSubBlocks(d, pos)) return r;
    } else if (b == 0x2C) {
      if (pos + 9 > d.size()) return r;
      const uchar packed = u[pos + 8];
      // A colour table of the frame's own replaces the global one, so the transparent index must
      // be looked up in that table.
      QVector<QRgb> table = global;
      if (packed & 0x80) {
        const int entries = 1 << ((packed & 7) + 1);
        table.clear();
        const qsizetype t = pos + 9;
        if (t + entries * 3 > d.size()) return r;
        for (int i = 0; i < entries; ++i)
          table << qRgb(u[t + i * 3], u[t + i * 3 + 1], u[t + i * 3 + 2]);
      }
      r.valid = true;
      r.transparent = gceTransparent;
      r.transparentIndex = gceIndex;
      // An index outside the table leaves the colour at 0, although the frame still counts as
      // transparent.
      if (gceTransparent && gceIndex >= 0 && gceIndex < table.size())
        r.transparentColor = table[gceIndex];
      return r;
    } else {
      return r;  // trailer or damage before any frame
    }
  }
  return r;
}

// Median-cut palette of at most 256 colours.
struct ColorBin {
  quint32 count = 0;
  quint64 r = 0, g = 0, b = 0;
  int key = 0;  // 5 bits per channel
};

QVector<QRgb> MedianCutPalette(const QImage& img) {
  std::vector<ColorBin> hist(32768);
  for (int y = 0; y < img.height(); ++y) {
    const QRgb* p = reinterpret_cast<const QRgb*>(img.constScanLine(y));
    for (int x = 0; x < img.width(); ++x) {
      // Colours that share their upper 5 bits per channel fall into one bin: (200, 100, 50) gives
      // 25, 12, 6 and key 25990. The sums keep the full values, so the averages are not limited to
      // 5 bits.
      const int key = ((qRed(p[x]) >> 3) << 10) | ((qGreen(p[x]) >> 3) << 5) | (qBlue(p[x]) >> 3);
      ColorBin& c = hist[size_t(key)];
      ++c.count;
      c.r += qRed(p[x]);
      c.g += qGreen(p[x]);
      c.b += qBlue(p[x]);
      c.key = key;
    }
  }
  std::vector<ColorBin> bins;
  for (const ColorBin& c : hist)
    if (c.count) bins.push_back(c);
  struct Box { size_t from, to; };  // [from, to)
  // The boxes divide the bins among themselves without gaps or overlaps. Each round splits one box
  // in two, which ends at 256 boxes or when none can be split.
  std::vector<Box> boxes{{0, bins.size()}};
  // Channel 0 is red, 1 green and 2 blue, following the shifts 10, 5 and 0 of the key.
  auto channel = [](const ColorBin& c, int ch) { return (c.key >> (10 - 5 * ch)) & 31; };
  while (boxes.size() < 256) {
    int best = -1, bestAxis = 0;
    quint64 bestScore = 0;
    for (size_t i = 0; i < boxes.size(); ++i) {
      if (boxes[i].to - boxes[i].from < 2) continue;
      int lo[3] = {31, 31, 31}, hi[3] = {0, 0, 0};
      quint64 pop = 0;
      for (size_t j = boxes[i].from; j < boxes[i].to; ++j) {
        for (int ch = 0; ch < 3; ++ch) {
          lo[ch] = std::min(lo[ch], channel(bins[j], ch));
          hi[ch] = std::max(hi[ch], channel(bins[j], ch));
        }
        pop += bins[j].count;
      }
      int axis = 0;
      for (int ch = 1; ch < 3; ++ch)
        if (hi[ch] - lo[ch] > hi[axis] - lo[axis]) axis = ch;
      // Both spread and population count: a spread of 4 over 1000 pixels scores 5000 and goes
      // before a spread of 20 over 200 pixels with 4200.
      const quint64 score = quint64(hi[axis] - lo[axis] + 1) * pop;
      if (hi[axis] > lo[axis] && score > bestScore) { bestScore = score; best = int(i); bestAxis = axis; }
    }
    if (best < 0) break;
    Box box = boxes[size_t(best)];
    // Sorting stays within this box, so the ranges of the other boxes remain valid.
    std::sort(bins.begin() + qsizetype(box.from), bins.begin() + qsizetype(box.to),
              [&](const ColorBin& a, const ColorBin& b) { return channel(a, bestAxis) < channel(b, bestAxis); });
    quint64 total = 0;
    for (size_t j = box.from; j < box.to; ++j) total += bins[j].count;
    quint64 run = 0;
    size_t cut = box.from + 1;
    // Cuts where half of the pixels are reached: counts 10, 50, 40 are cut after the second bin.
    // Stopping before the last bin leaves at least one on each side.
    for (size_t j = box.from; j < box.to - 1; ++j) {
      run += bins[j].count;
      cut = j + 1;
      if (run * 2 >= total) break;
    }
    boxes[size_t(best)] = {box.from, cut};
    boxes.push_back({cut, box.to});
  }
  QVector<QRgb> palette;
  for (const Box& box : boxes) {
    quint64 n = 0, r = 0, g = 0, b = 0;
    for (size_t j = box.from; j < box.to; ++j) { n += bins[j].count; r += bins[j].r; g += bins[j].g; b += bins[j].b; }
    // The mean is weighted by pixel count, and n / 2 makes the division round to nearest.
    if (n) palette << qRgb(int((r + n / 2) / n), int((g + n / 2) / n), int((b + n / 2) / n));
  }
  return palette;
}

// Compares squared distances, which gives the same order as true ones. The lowest index wins a
// tie, and skip keeps one entry out of the choice. An empty palette gives 0.
int NearestIndex(const QVector<QRgb>& palette, int r, int g, int b, int skip = -1) {
  int best = 0, bestDist = INT_MAX;
  for (int i = 0; i < palette.size(); ++i) {
    if (i == skip) continue;
    const int dr = qRed(palette[i]) - r, dg = qGreen(palette[i]) - g, db = qBlue(palette[i]) - b;
    const int dist = dr * dr + dg * dg + db * db;
    if (dist < bestDist) { bestDist = dist; best = i; }
  }
  return best;
}

// Turns a picture into palette indices: the exact colours when there are at most 256 of
// them, else a median-cut palette with Floyd-Steinberg dithering.
void QuantizeForGif(const QImage& img, QVector<QRgb>& palette, std::vector<uchar>& indices) {
  const int w = img.width(), h = img.height();
  indices.assign(size_t(w) * h, 0);
  QHash<QRgb, int> exact;
  for (int y = 0; y < h && exact.size() <= 256; ++y) {
    const QRgb* p = reinterpret_cast<const QRgb*>(img.constScanLine(y));
    for (int x = 0; x < w; ++x) {
      // Alpha is ignored, so the hidden colours of transparent pixels also take up palette
      // entries.
      const QRgb c = p[x] & 0x00FFFFFF;
      if (!exact.contains(c)) {
        // The 257th colour goes in with a dummy index just to raise the size to 257. That ends the
        // outer loop and sends the picture to the median-cut branch.
        if (exact.size() == 256) { exact.insert(c, -1); break; }
        exact.insert(c, int(exact.size()));
      }
    }
  }
  if (exact.size() <= 256) {
    palette.resize(exact.size());
    // Each colour got its index in order of discovery, so the hash is turned round to fill the
    // palette.
    for (auto it = exact.cbegin(); it != exact.cend(); ++it) palette[it.value()] = it.key() | 0xFF000000u;
    for (int y = 0; y < h; ++y) {
      const QRgb* p = reinterpret_cast<const QRgb*>(img.constScanLine(y));
      for (int x = 0; x < w; ++x) indices[size_t(y) * w + x] = uchar(exact.value(p[x] & 0x00FFFFFF));
    }
    return;
  }
  palette = MedianCutPalette(img);
  // The first colour to arrive in a cell fixes the palette entry for all colours of that cell,
  // which saves most searches. -1 marks a cell not asked for yet, so the type must be signed and
  // hold 255.
  std::vector<qint16> cache(1 << 18, -1);  // 6 bits per channel
  // Two rows of errors with a spare pixel at each end: pixel x uses slot x + 1, so the first and
  // last pixels can pass errors outwards without a test.
  std::vector<int> err(size_t(w + 2) * 3 * 2, 0);
  int* cur = err.data();
  int* next = err.data() + size_t(w + 2) * 3;
  for (int y = 0; y < h; ++y) {
    std::fill(next, next + size_t(w + 2) * 3, 0);
    const QRgb* p = reinterpret_cast<const QRgb*>(img.constScanLine(y));
    for (int x = 0; x < w; ++x) {
      int c[3] = {qRed(p[x]), qGreen(p[x]), qBlue(p[x])};
      for (int ch = 0; ch < 3; ++ch)
        c[ch] = std::clamp(c[ch] + cur[size_t(x + 1) * 3 + ch] / 16, 0, 255);
      const int key = ((c[0] >> 2) << 12) | ((c[1] >> 2) << 6) | (c[2] >> 2);
      int idx = cache[size_t(key)];
      if (idx < 0) {
        idx = NearestIndex(palette, c[0], c[1], c[2]);
        cache[size_t(key)] = qint16(idx);
      }
      indices[size_t(y) * w + x] = uchar(idx);
      const int q[3] = {qRed(palette[idx]), qGreen(palette[idx]), qBlue(palette[idx])};
      for (int ch = 0; ch < 3; ++ch) {
        const int e = c[ch] - q[ch];
        // An error of 16 passes 7 to the right, then 3, 5 and 1 to the pixels below left, below
        // and below right. Nothing is lost, as the shares add up to 16.
        cur[size_t(x + 2) * 3 + ch] += e * 7;
        next[size_t(x) * 3 + ch] += e * 3;
        next[size_t(x + 1) * 3 + ch] += e * 5;
        next[size_t(x + 2) * 3 + ch] += e;
      }
    }
    // The errors gathered for the row below become the current ones; the used row is cleared at
    // the start of the next round.
    std::swap(cur, next);
  }
}

// GIF variable-length LZW with 8-bit roots.
QByteArray LzwEncode(const std::vector<uchar>& data) {
  // Strings of indices already seen are replaced by their codes. The data 5, 5, 5 gives 256
  // (clear), 5, 258 for the pair "5, 5" and 257 (end).
  QByteArray out;
  QByteArray block;
  quint32 bitBuf = 0;
  int bitCount = 0;
  // GIF data travels in sub-blocks with a length byte in front, so 255 bytes is the most one can
  // hold. An empty block is not written, since its zero length would end the data.
  auto flushBlock = [&] {
    if (!block.isEmpty()) {
      out.append(char(block.size()));
      out.append(block);
      block.clear();
    }
  };
  // Codes are packed from the lowest bit up: the first code, 256 in 9 bits, puts out a zero byte
  // and leaves a single 1 bit waiting.
  auto emit = [&](int code, int size) {
    bitBuf |= quint32(code) << bitCount;
    bitCount += size;
    while (bitCount >= 8) {
      block.append(char(bitBuf & 0xFF));
      bitBuf >>= 8;
      bitCount -= 8;
      if (block.size() == 255) flushBlock();
    }
  };
  // At most 3838 strings are stored between two clears, so a table of 5003 slots never fills and
  // the probing always meets a free slot or a match.
  constexpr int kClear = 256, kEnd = 257, kHash = 5003;
  std::vector<int> hashKey(kHash, -1), hashCode(kHash, 0);
  int nextCode = 258, codeSize = 9;
  emit(kClear, codeSize);
  if (!data.empty()) {
    int prefix = data[0];
    for (size_t i = 1; i < data.size(); ++i) {
      const int c = data[i];
      // The code of the string so far and the next index identify the longer string uniquely.
      const int key = (prefix << 8) | c;
      int hpos = (c << 4 ^ prefix) % kHash;
      bool found = false;
      while (hashKey[size_t(hpos)] != -1) {
        if (hashKey[size_t(hpos)] == key) { found = true; break; }
        hpos = (hpos + 1) % kHash;
      }
      // The longer string is known, so it becomes the prefix and nothing is written yet.
      if (found) { prefix = hashCode[size_t(hpos)]; continue; }
      emit(prefix, codeSize);
      if (nextCode < 4096) {
        hashKey[size_t(hpos)] = key;
        hashCode[size_t(hpos)] = nextCode;
        // The width grows as soon as the code being assigned needs one more bit: assigning 512
        // moves from 9 to 10 bits for the next code. The decoder follows the same rule, so any
        // shift in this step would garble the data.
        if (nextCode == (1 << codeSize) && codeSize < 12) ++codeSize;
        ++nextCode;
      } else {
        // With all 4096 codes taken, the clear code still goes out in 12 bits. Only then do table,
        // numbering and width start again.
        emit(kClear, codeSize);
        std::fill(hashKey.begin(), hashKey.end(), -1);
        nextCode = 258;
        codeSize = 9;
      }
      prefix = c;
    }
    emit(prefix, codeSize);
  }
  emit(kEnd, codeSize);
  // Zero bits fill up the last byte so that the rest of the end code gets written.
  if (bitCount > 0) emit(0, 8 - bitCount);
  flushBlock();
  // An empty sub-block closes the picture data.
  out.append(char(0));
  return out;
}

// ---- folders ----------------------------------------------------------------------------------

void CollectFiles(const QString& folder, const QString& extensions, QStringList& files) {
  // Adds to files without clearing it: first the matches of this folder by name, then those of its
  // subfolders.
  QDir dir(folder);
  QStringList names = dir.entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
  for (const QString& name : names) {
    const int dot = name.lastIndexOf(QLatin1Char('.'));
    if (dot < 0) continue;
    // The extension is looked up with its dot inside the whole list, and letter case counts: a
    // list of ".jpg;.jpeg" does not match "A.JPG".
    if (extensions.contains(name.mid(dot), Qt::CaseSensitive)) files << dir.filePath(name);
  }
  const QStringList subs = dir.entryList(QDir::Dirs | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
  for (const QString& sub : subs) {
    const QFileInfo info(dir.filePath(sub));
    if (info.isSymLink()) continue;  // never loop through links
    CollectFiles(info.filePath(), extensions, files);
  }
}

}  // namespace

// ---- loading ----------------------------------------------------------------------------------

void LoadJpegFile(QImage& bitmap, const QString& fileName) {
  QImage img = ReadOrThrow(fileName, "jpeg");
  if (img.format() != QImage::Format_RGB32) img = img.convertToFormat(QImage::Format_RGB32);
  NormalizeBitmap32(img);
  // The caller's picture is assigned last, so it stays as it was when reading throws.
  bitmap = img;
}

// Picks the strongest reduction that leaves at least twice the target in both directions, so the
// final resampling still has detail to work with. For 4000 x 3000 to 400 x 300, 8 gives a width of
// 500, short of 800, while 4 gives 1000 x 750 and is taken.
int JpegDecodeReduction(const QSize& full, const QSize& target) {
  if (full.width() <= 0 || full.height() <= 0 || target.width() <= 0 || target.height() <= 0) return 1;
  for (int f : {8, 4, 2})
    if ((full.width() + f - 1) / f >= 2 * target.width() && (full.height() + f - 1) / f >= 2 * target.height())
      return f;
  return 1;
}

// full must be the size stored in the file. The division rounds up exactly as in
// JpegDecodeReduction, so a width of 4001 reduced by 4 becomes 1001.
QImage LoadJpegReduced(const QString& fileName, const QSize& full, int reduction) {
  QImageReader reader(fileName, "jpeg");
  reader.setAutoTransform(false);
  if (reduction > 1)
    reader.setScaledSize(
        QSize((full.width() + reduction - 1) / reduction, (full.height() + reduction - 1) / reduction));
  QImage img = reader.read();
  if (img.isNull())
    throw EZvPictureError(QStringLiteral("%1: %2").arg(QDir::toNativeSeparators(fileName), reader.errorString()));
  if (img.format() != QImage::Format_RGB32) img = img.convertToFormat(QImage::Format_RGB32);
  NormalizeBitmap32(img);
  return img;
}

void LoadPngFile(QImage& bitmap, const QString& fileName) {
  bitmap = To32(ReadOrThrow(fileName, "png"));
}

void LoadWebPFile(QImage& bitmap, const QString& fileName) {
  QImageReader reader(fileName, "webp");
  reader.setAutoTransform(false);
  QImage img = reader.read();
  // WebP failures carry fixed texts instead of the reader's message.
  if (img.isNull()) throw EZvPictureError(QString::fromUtf8(kWebPLoadError));
  img = To32(img);
  if (img.isNull()) throw EZvPictureError(QString::fromUtf8(kWebPPixelsError));
  bitmap = img;
}

bool LoadGifFile(QImage& bitmap, const QString& fileName, QColor& transparentColor) {
  QFile file(fileName);
  GifFirstFrame info;
  // A file that cannot be opened is not reported here; ReadOrThrow below fails on it with a
  // message.
  if (file.open(QIODevice::ReadOnly)) info = ParseGifFirstFrame(file.readAll());
  QImage img = To32(ReadOrThrow(fileName, "gif"));
  if (info.transparent) {
    // Set for transparent frames alone; otherwise the caller's colour stays untouched.
    transparentColor = QColor::fromRgb(info.transparentColor);
  } else {
    // A frame without transparency is opaque, also where it leaves the screen uncovered.
    for (int y = 0; y < img.height(); ++y) {
      QRgb* p = reinterpret_cast<QRgb*>(img.scanLine(y));
      for (int x = 0; x < img.width(); ++x) p[x] |= 0xFF000000u;
    }
  }
  bitmap = img;
  return info.transparent;
}

void LoadVectorPicture(QImage& bitmap, const QString& fileName, int maxSize) {
  QImageReader reader(fileName, "svg");
  QSize size = reader.size();
  if (maxSize > 0 && size.width() > 0 && size.height() > 0) {
    // The smaller factor fits both sides into maxSize and may also enlarge: 100 x 50 with 400
    // becomes 400 x 200. Setting the size before reading lets the drawing be rendered at that size
    // instead of stretched later.
    const float s = std::min(float(maxSize) / size.width(), float(maxSize) / size.height());
    size = QSize(int(std::lround(s * size.width())), int(std::lround(s * size.height())));
    reader.setScaledSize(size);
  }
  QImage img = reader.read();
  if (img.isNull())
    throw EZvPictureError(QStringLiteral("%1: %2").arg(QDir::toNativeSeparators(fileName), reader.errorString()));
  bitmap = To32(img);
}

// Returns true for a GIF whose first frame has transparency, the one case that sets
// transparentColor. maxSize matters for SVG alone. With an unknown extension the bitmap stays as
// it was and no error is raised.
bool LoadPictureFileEx(QImage& bitmap, const QString& fileName, QColor& transparentColor, int maxSize) {
  const QString ext = LowerExt(fileName);
  if (ext == QLatin1String(".jpg") || ext == QLatin1String(".jpeg")) {
    LoadJpegFile(bitmap, fileName);
  } else if (ext == QLatin1String(".png")) {
    LoadPngFile(bitmap, fileName);
  } else if (ext == QLatin1String(".webp")) {
    LoadWebPFile(bitmap, fileName);
  } else if (ext == QLatin1String(".gif")) {
    return LoadGifFile(bitmap, fileName, transparentColor);
  } else if (ext == QLatin1String(".svg")) {
    LoadVectorPicture(bitmap, fileName, maxSize);
  } else if (ext == QLatin1String(".bmp") || ext == QLatin1String(".ico")) {
    bitmap = To32(ReadOrThrow(fileName, ext == QLatin1String(".bmp") ? "bmp" : "ico"));
  }
  return false;
}

void LoadPictureFile(QImage& bitmap, const QString& fileName) {
  QColor unused;
  // The -1 keeps an SVG at its natural size.
  LoadPictureFileEx(bitmap, fileName, unused, -1);
}

// ---- saving -----------------------------------------------------------------------------------

void SaveBitmap32AsJpeg(const QImage& bitmap, const QString& fileName, int quality) {
  QString error;
  // JPEG has no alpha, so transparent pixels appear in whatever colour they store; blend the
  // picture first if they should show a background.
  const QByteArray bytes = Encode(OpaqueCopy(bitmap), "jpeg", quality, false, &error);
  if (bytes.isEmpty())
    throw EZvPictureError(QStringLiteral("%1: %2").arg(QDir::toNativeSeparators(fileName), error));
  WriteFileAtomically(fileName, bytes);
}

void SaveBitmap32AsPng(const QImage& bitmap, const QString& fileName) {
  QString error;
  const QByteArray bytes = Encode(To32(bitmap), "png", -1, false, &error);
  if (bytes.isEmpty())
    throw EZvPictureError(QStringLiteral("%1: %2").arg(QDir::toNativeSeparators(fileName), error));
  WriteFileAtomically(fileName, bytes);
}

void SaveBitmap32AsWebP(const QImage& bitmap, const QString& fileName) {
  const QImage img = To32(bitmap);
  // An empty picture is refused before encoding, with a message of its own.
  if (img.isNull() || img.width() <= 0 || img.height() <= 0)
    throw EZvPictureError(QString::fromUtf8(kWebPCreateError));
  // The lossy encoder at its top quality: Qt's writer would turn 100 into lossless coding,
  // whose files of photographs are several times larger.
  const QByteArray bytes = Encode(img, "webp", 99, false);
  if (bytes.isEmpty()) throw EZvPictureError(QString::fromUtf8(kWebPEncodeError));
  WriteFileAtomically(fileName, bytes);
}

void SaveBitmapAsJpeg(const QImage& bitmap, const QString& fileName, int quality) {
  SaveBitmap32AsJpeg(bitmap, fileName, quality);
}

void SaveBitmapAsPng(const QImage& bitmap, const QString& fileName) { SaveBitmap32AsPng(bitmap, fileName); }

// Builds the file in memory as header, global colour table, optional transparency block, one frame
// and trailer. Returns an empty array when a side is zero or exceeds the 16 bits GIF has for it.
QByteArray Bitmap32ToGif(const QImage& bitmap, bool transparent, const QColor& transparentColor,
                         int alphaThreshold) {
  const QImage img = To32(bitmap);
  const int w = img.width(), h = img.height();
  if (w <= 0 || h <= 0 || w > 65535 || h > 65535) return QByteArray();
  QVector<QRgb> palette;
  std::vector<uchar> indices;
  QuantizeForGif(img, palette, indices);
  // The header announces 256 colours, so a shorter palette is padded with zeros; unused entries
  // also serve as free transparent indices.
  palette.resize(256, 0);
  int ti = -1;
  if (transparent) {
    std::array<qint64, 256> uses{};
    for (uchar i : indices) ++uses[i];
    // An index that no pixel uses can become the transparent one without changing a colour.
    // Failing that, the least used index is given up.
    for (int i = 0; i < 256 && ti < 0; ++i)
      if (uses[size_t(i)] == 0) ti = i;
    if (ti < 0) {
      ti = 0;
      for (int i = 1; i < 256; ++i)
        if (uses[size_t(i)] < uses[size_t(ti)]) ti = i;
      // The opaque pixels of the colour given up take their nearest remaining colour.
      const int repl = NearestIndex(palette, qRed(palette[ti]), qGreen(palette[ti]), qBlue(palette[ti]), ti);
      for (uchar& i : indices)
        if (i == ti) i = uchar(repl);
    }
    for (int y = 0; y < h; ++y) {
      const QRgb* p = reinterpret_cast<const QRgb*>(img.constScanLine(y));
      // This has to follow the replacement above, or the pixels just made transparent would be
      // moved to the replacement colour too.
      for (int x = 0; x < w; ++x)
        if (qAlpha(p[x]) < alphaThreshold) indices[size_t(y) * w + x] = uchar(ti);
    }
    // The colour goes into the table, where ParseGifFirstFrame finds it again when the file is
    // loaded.
    palette[ti] = transparentColor.rgb();
  }
  QByteArray out("GIF89a");
  auto le16 = [&](int v) { out.append(char(v & 0xFF)); out.append(char((v >> 8) & 0xFF)); };
  le16(w);
  le16(h);
  out.append(char(0xF7));  // global colour table of 256 entries, 8 bits per primary
  out.append(char(0));
  out.append(char(0));
  for (QRgb c : palette) { out.append(char(qRed(c))); out.append(char(qGreen(c))); out.append(char(qBlue(c))); }
  if (ti >= 0) {
    // The 01 switches transparency on, the two zeros after it are the delay, and ti is the
    // transparent index.
    const char gce[] = {'\x21', '\xF9', '\x04', '\x01', '\x00', '\x00', char(ti), '\x00'};
    out.append(gce, sizeof gce);
  }
  out.append(char(0x2C));
  le16(0);
  le16(0);
  le16(w);
  le16(h);
  // No colour table of its own and no interlacing.
  out.append(char(0));
  // Must agree with LzwEncode, which starts with 9-bit codes above 256 roots.
  out.append(char(8));  // LZW minimum code size
  out.append(LzwEncode(indices));
  out.append(char(0x3B));
  return out;
}

void SaveBitmap32AsGif(const QImage& bitmap, const QString& fileName, bool transparent,
                       const QColor& transparentColor) {
  // With transparency on, pixels of alpha 0 to 31 become transparent and those from 32 up fully
  // opaque, as GIF knows nothing in between.
  const QByteArray bytes = Bitmap32ToGif(bitmap, transparent, transparentColor, 32);
  if (bytes.isEmpty())
    throw EZvPictureError(QStringLiteral("%1: cannot encode a GIF of %2 x %3")
                              .arg(QDir::toNativeSeparators(fileName)).arg(bitmap.width()).arg(bitmap.height()));
  WriteFileAtomically(fileName, bytes);
}

// JPEGs are written at quality 90. transparent and transparentColor matter for GIF alone, and an
// unknown extension writes nothing and raises no error.
void SavePictureFile(const QImage& bitmap, const QString& fileName, bool transparent,
                     const QColor& transparentColor) {
  const QString ext = LowerExt(fileName);
  if (ext == QLatin1String(".jpg") || ext == QLatin1String(".jpeg")) {
    SaveBitmap32AsJpeg(bitmap, fileName, 90);
  } else if (ext == QLatin1String(".png")) {
    SaveBitmap32AsPng(bitmap, fileName);
  } else if (ext == QLatin1String(".webp")) {
    SaveBitmap32AsWebP(bitmap, fileName);
  } else if (ext == QLatin1String(".gif")) {
    SaveBitmap32AsGif(bitmap, fileName, transparent, transparentColor);
  } else if (ext == QLatin1String(".bmp") || ext == QLatin1String(".ico")) {
    QString error;
    const QByteArray bytes = Encode(To32(bitmap),
                                    ext == QLatin1String(".bmp") ? "bmp" : "ico", -1, false, &error);
    if (bytes.isEmpty())
      throw EZvPictureError(QStringLiteral("%1: %2").arg(QDir::toNativeSeparators(fileName), error));
    WriteFileAtomically(fileName, bytes);
  }
}

// ---- measuring --------------------------------------------------------------------------------

qint64 GetBmpSize(const QString& fileName) {
  QFile f(fileName);
  uchar b[26];
  if (!f.open(QIODevice::ReadOnly) || !ReadExact(f, b, 26) || b[0] != 'B' || b[1] != 'M')
    return kNotMeasured;
  // The 26 bytes reach just past the width at offset 18 and the height at offset 22.
  const qint32 w = qint32(ReadLE32(b + 18)), h = qint32(ReadLE32(b + 22));
  return MakePictureSize(std::abs(w), std::abs(h));  // negative height: rows stored top down
}

qint64 GetJpegSize(const QString& fileName) {
  QFile f(fileName);
  if (!f.open(QIODevice::ReadOnly)) return kNotMeasured;
  uchar b[8];
  if (!ReadExact(f, b, 2) || b[0] != 0xFF || b[1] != 0xD8) return kNotMeasured;
  uchar c;
  if (!ReadExact(f, &c, 1)) return kNotMeasured;
  // At the top of each round c is the byte that should begin a marker; anything but 0xFF means the
  // walk has lost its place and gives up.
  while (c == 0xFF) {
    uchar marker;
    if (!ReadExact(f, &marker, 1)) return kNotMeasured;
    while (marker == 0xFF)  // fill bytes
      if (!ReadExact(f, &marker, 1)) return kNotMeasured;
    if (marker >= 0xC0 && marker <= 0xC3) {
      // A frame header holds its length (2 bytes), the sample precision (1), the height (2) and
      // the width (2), so the height comes first.
      if (!ReadExact(f, b, 7)) return kNotMeasured;
      return MakePictureSize(int(ReadBE16(b + 5)), int(ReadBE16(b + 3)));
    }
    // These markers stand alone without a length, so the next byte already belongs to the next
    // marker.
    if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) {
      if (!ReadExact(f, &c, 1)) return kNotMeasured;
      continue;
    }
    if (marker == 0xD9 || marker == 0xDA) return kNotMeasured;  // end of picture or scan data
    if (!ReadExact(f, b, 2)) return kNotMeasured;
    const int len = int(ReadBE16(b));
    // The length counts its own two bytes, which have been read: a length of 16 leaves 14 to skip.
    if (len < 2 || !f.seek(f.pos() + len - 2)) return kNotMeasured;
    if (!ReadExact(f, &c, 1)) return kNotMeasured;
  }
  return kNotMeasured;
}

qint64 GetPngSize(const QString& fileName) {
  static const uchar sig[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
  QFile f(fileName);
  uchar b[24];
  if (!f.open(QIODevice::ReadOnly) || !ReadExact(f, b, 24) || std::memcmp(b, sig, 8) != 0)
    return kNotMeasured;
  // Behind the 8-byte signature come the length and name of the first chunk, 4 bytes each, which
  // puts the width at 16 and the height at 20.
  const quint32 w = ReadBE32(b + 16), h = ReadBE32(b + 20);
  // Larger values would turn negative as int.
  if (w > 0x7FFFFFFF || h > 0x7FFFFFFF) return kNotMeasured;
  return MakePictureSize(int(w), int(h));
}

qint64 GetGifSize(const QString& fileName) {
  // Failures give 0 x 0 here, not kNotMeasured, so callers have to expect both.
  const qint64 none = MakePictureSize(0, 0);
  if (fileName.isEmpty()) return none;
  QFile f(fileName);
  if (!f.open(QIODevice::ReadOnly)) return none;
  uchar b[13];
  if (!ReadExact(f, b, 13) || std::memcmp(b, "GIF", 3) != 0) return none;
  if (b[10] & 0x80) {
    const qint64 table = 3 * (qint64(1) << ((b[10] & 7) + 1));
    if (table >= f.size() || !f.seek(13 + table)) return none;
  }
  // Walk the blocks to the first image descriptor.
  for (;;) {
    uchar tag;
    if (!ReadExact(f, &tag, 1)) return none;
    if (tag == 0x2C) {
      uchar d[9];
      if (!ReadExact(f, d, 9)) return none;
      // The descriptor holds left, top, width and height, 2 bytes each. The result is the size of
      // the first frame, which can be smaller than the screen in the header.
      return MakePictureSize(int(ReadLE16(d + 4)), int(ReadLE16(d + 6)));
    }
    if (tag != 0x21) return none;
    uchar label;
    if (!ReadExact(f, &label, 1)) return none;
    for (;;) {
      uchar n;
      if (!ReadExact(f, &n, 1)) return none;
      if (n == 0) break;
      // Seeking beyond the end does no harm, because the next read then fails and ends the walk.
      if (!f.seek(f.pos() + n)) return none;
    }
  }
}

qint64 GetWebPSize(const QString& fileName) {
  QFile f(fileName);
  uchar b[30];
  // 30 bytes cover the longest of the three headers: the 20 bytes before the payload and 10 of
  // VP8X. Unlike the other measuring routines this one throws on failure.
  if (!f.open(QIODevice::ReadOnly) || !ReadExact(f, b, 30) || std::memcmp(b, "RIFF", 4) != 0 ||
      std::memcmp(b + 8, "WEBP", 4) != 0)
    throw EZvPictureError(QString::fromUtf8(kWebPSizeError));
  const uchar* chunk = b + 12;
  const uchar* payload = b + 20;
  if (std::memcmp(chunk, "VP8 ", 4) == 0) {
    // frame tag (3 bytes), start code 9D 01 2A, then 14-bit width and height
    if (payload[3] != 0x9D || payload[4] != 0x01 || payload[5] != 0x2A)
      throw EZvPictureError(QString::fromUtf8(kWebPSizeError));
    // The upper two bits of each field are a scaling hint and are masked off.
    return MakePictureSize(int(ReadLE16(payload + 6) & 0x3FFF), int(ReadLE16(payload + 8) & 0x3FFF));
  }
  if (std::memcmp(chunk, "VP8L", 4) == 0) {
    if (payload[0] != 0x2F) throw EZvPictureError(QString::fromUtf8(kWebPSizeError));
    // Both sides are stored less one in 14 bits each, the width lowest: 640 x 480 is held as 639
    // and 479.
    const quint32 bits = ReadLE32(payload + 1);
    return MakePictureSize(int((bits & 0x3FFF) + 1), int(((bits >> 14) & 0x3FFF) + 1));
  }
  // After 4 bytes of flags and reserved space come the canvas width and height, each less one in
  // 24 bits.
  if (std::memcmp(chunk, "VP8X", 4) == 0)
    return MakePictureSize(int(ReadLE24(payload + 4) + 1), int(ReadLE24(payload + 7) + 1));
  throw EZvPictureError(QString::fromUtf8(kWebPSizeError));
}

// ICO and SVG files have no reader here and give kNotMeasured. For WebP the exception of
// GetWebPSize passes through to the caller.
qint64 GetPictureSize(const QString& fileName) {
  const QString ext = LowerExt(fileName);
  if (ext == QLatin1String(".bmp")) return GetBmpSize(fileName);
  if (ext == QLatin1String(".gif")) return GetGifSize(fileName);
  if (ext == QLatin1String(".jpg") || ext == QLatin1String(".jpeg")) return GetJpegSize(fileName);
  if (ext == QLatin1String(".png")) return GetPngSize(fileName);
  if (ext == QLatin1String(".webp")) return GetWebPSize(fileName);
  return kNotMeasured;
}

double GetPictureRatio(const QString& fileName) {
  const qint64 size = GetPictureSize(fileName);
  const int h = PictureSizeHeight(size);
  // A height of 0, as from an unreadable GIF, gives 0.0 instead of a division by zero.
  return h == 0 ? 0.0 : double(PictureSizeWidth(size)) / h;
}

// ---- animation and orientation ----------------------------------------------------------------

bool IsAnimatedGif(const QString& fileName) {
  // The extension is tested first, so files of other types are not opened.
  if (LowerExt(fileName) != QLatin1String(".gif")) return false;
  QImageReader reader(fileName, "gif");
  return reader.imageCount() > 1;
}

bool IsAnimatedWebP(const QString& fileName) {
  QFile f(fileName);
  uchar b[12];
  if (!f.open(QIODevice::ReadOnly) || !ReadExact(f, b, 12) || std::memcmp(b, "RIFF", 4) != 0 ||
      std::memcmp(b + 8, "WEBP", 4) != 0)
    return false;
  uchar head[8];
  while (ReadExact(f, head, 8)) {
    if (std::memcmp(head, "ANIM", 4) == 0) return true;
    const qint64 size = ReadLE32(head + 4);
    // Chunks are padded to an even length that their size field does not include: a size of 5
    // skips 6 bytes. Missing the padding would make the next name be read one byte off.
    if (!f.seek(f.pos() + size + (size & 1))) return false;
  }
  return false;
}

int GetExifOrientation(const QString& fileName) {
  if (!QFileInfo::exists(fileName)) return 1;
  QImageReader reader(fileName);
  // Translates Qt's transformation back to the EXIF numbers 1 to 8. A missing file or one without
  // orientation counts as 1, upright.
  switch (int(reader.transformation())) {
  case QImageIOHandler::TransformationMirror: return 2;
  case QImageIOHandler::TransformationRotate180: return 3;
  case QImageIOHandler::TransformationFlip: return 4;
  case QImageIOHandler::TransformationFlipAndRotate90: return 5;
  case QImageIOHandler::TransformationRotate90: return 6;
  case QImageIOHandler::TransformationMirrorAndRotate90: return 7;
  case QImageIOHandler::TransformationRotate270: return 8;
  default: return 1;
  }
}

// ---- twins and recompression ------------------------------------------------------------------

QString MakeWebPCopy(const QString& fileName) {
  const QString ext = LowerExt(fileName);
  if (ext == QLatin1String(".webp")) return fileName;
  if (ext != QLatin1String(".jpg") && ext != QLatin1String(".jpeg") && ext != QLatin1String(".png") &&
      ext != QLatin1String(".gif"))
    return fileName;
  // "photo.JPG" becomes "photo.webp" in the same folder, replacing any file of that name. "a.jpg"
  // and "a.png" share one twin, so the later conversion wins.
  const QString twin = fileName.left(fileName.size() - ext.size()) + QStringLiteral(".webp");
  QString error;
  const QImage img = ReadImage(fileName, QByteArray(), &error);  // first frame of animations
  if (img.isNull()) throw EZvPictureError(error);
  const QByteArray bytes = Encode(img, "webp", 80, false, &error);
  if (bytes.isEmpty()) throw EZvPictureError(QString::fromUtf8(kWebPEncodeError));
  WriteFileAtomically(twin, bytes);
  return twin;
}

bool RecompressJpegFile(const QString& source, const QString& destination, int quality, const QByteArray& comment) {
  // Everything happens in memory first: the destination (which may be the source) is only
  // replaced by a complete new file.
  if (comment.size() > 65533) return false;
  // Any failure, from reading to writing, ends in false with the destination unchanged.
  const QImage img = ReadImage(source, "jpeg", nullptr);
  if (img.isNull()) return false;
  QByteArray bytes =
      Encode(img.convertToFormat(QImage::Format_RGB32), "jpeg", quality > 0 ? quality : 90, true);
  if (bytes.size() < 4 || !bytes.startsWith("\xFF\xD8")) return false;
  if (!comment.isEmpty()) {
    // After the start marker and the JFIF header that must follow it.
    qsizetype at = 2;
    // The header's length is counted from byte 4, so the usual length of 16 puts the comment at
    // byte 20. Without a JFIF header it goes right behind the start marker.
    if (uchar(bytes[2]) == 0xFF && uchar(bytes[3]) == 0xE0 && bytes.size() >= 6)
      at = 4 + ((uchar(bytes[4]) << 8) | uchar(bytes[5]));
    if (at > bytes.size()) return false;
    // The stored length includes its own two bytes: "abc" gives 5. The size limit at the top keeps
    // this within 16 bits.
    const int length = int(comment.size()) + 2;
    QByteArray segment("\xFF\xFE", 2);
    segment.append(char(length >> 8)).append(char(length & 0xFF)).append(comment);
    bytes.insert(at, segment);
  }
  // The new file must read back before it replaces anything.
  QImage check;
  if (!check.loadFromData(bytes, "jpeg")) return false;
  try {
    // The exception is turned into false, so callers have one kind of failure to handle.
    WriteFileAtomically(destination, bytes);
  } catch (const EZvPictureError&) {
    return false;
  }
  return true;
}

QByteArray ReadJpegComment(const QString& fileName) {
  QFile f(fileName);
  if (!f.open(QIODevice::ReadOnly)) return QByteArray();
  if (f.read(2) != QByteArray("\xFF\xD8", 2)) return QByteArray();
  // Walks the segments in front of the picture data and returns the first comment.
  // RecompressJpegFile puts its comment near the start, where this walk meets it.
  for (;;) {
    char c = 0;
    if (!f.getChar(&c)) return QByteArray();
    if (uchar(c) != 0xFF) return QByteArray();
    uchar marker = 0xFF;
    while (marker == 0xFF) {  // fill bytes
      if (!f.getChar(&c)) return QByteArray();
      marker = uchar(c);
    }
    // The picture data begins (or the file ends): no comment before it.
    if (marker == 0xDA || marker == 0xD9) return QByteArray();
    if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) continue;  // no length
    const QByteArray len = f.read(2);
    if (len.size() != 2) return QByteArray();
    const int length = (uchar(len[0]) << 8) | uchar(len[1]);
    if (length < 2) return QByteArray();
    if (marker == 0xFE) {
      const QByteArray text = f.read(length - 2);
      // A comment cut off by the end of the file is dropped, not returned in part.
      return text.size() == length - 2 ? text : QByteArray();
    }
    if (!f.seek(f.pos() + length - 2)) return QByteArray();
  }
}

void FindFilesByExtension(const QString& folder, const QString& extensions, QStringList& files) {
  CollectFiles(folder, extensions, files);
}

int RecompressJpegFolder(const QString& folder, int quality) {
  QStringList files;
  FindFilesByExtension(folder, QStringLiteral(".jpg;.jpeg"), files);
  // Each file is replaced in place. One that cannot be recompressed stays as it was and still
  // counts in the result, which is the number of files found.
  for (const QString& file : files) RecompressJpegFile(file, file, quality);
  return int(files.size());
}

// Takes one of two routes: a strongly reduced JPEG is decoded small and stretched to its final
// size, everything else is loaded in full and handed to ResizeBitmap32. The extension of
// destination picks the format written.
qint64 ResizePictureFile(const QString& source, const QString& destination, int maxWidth,
                         int maxHeight, const QString& resampler) {
  const QString ext = LowerExt(source);
  if ((ext == QLatin1String(".jpg") || ext == QLatin1String(".jpeg")) && (maxWidth > 0 || maxHeight > 0)) {
    // A JPEG that shrinks a lot is decoded at a reduced scale (libjpeg scales while it
    // decodes), then fitted to the exact size the full picture would get.
    QImageReader reader(source, "jpeg");
    reader.setAutoTransform(false);
    const QSize full = reader.size();
    if (full.width() > 0 && full.height() > 0) {
      const int w = full.width(), h = full.height();
      int tw = w, th = h;
      if (w > maxWidth || h > maxHeight) {
        // The tighter limit decides, and a limit of 0 or less is left out. For 4000 x 3000 into
        // 800 x 800 the width is tighter, giving 800 x 600; the picture is then decoded at 2000 x
        // 1500, a reduction of 2.
        if (maxWidth > 0 && (maxHeight <= 0 || double(maxHeight) / h > double(maxWidth) / w)) {
          tw = MulDiv(w, maxWidth, w);
          th = MulDiv(h, maxWidth, w);
        } else {
          tw = MulDiv(w, maxHeight, h);
          th = maxHeight;
        }
      }
      // Very narrow pictures can round to a target side of 0; a reduction of 1 sends them to the
      // general route.
      const int reduction = tw > 0 && th > 0 ? JpegDecodeReduction(full, QSize(tw, th)) : 1;
      if (reduction > 1) {
        QImage bitmap = LoadJpegReduced(source, full, reduction);
        bitmap = StretchBitmap(bitmap, tw, th, SetBitmapResampler(resampler));
        SavePictureFile(bitmap, destination, false, QColor());
        // Returns the size of the source, not of the file just written.
        return MakePictureSize(w, h);
      }
    }
  }
  QImage bitmap;
  QColor transparentColor;
  // The transparency found in a GIF is handed on to the save, so that a GIF destination gets the
  // same transparent colour.
  const bool transparent = LoadPictureFileEx(bitmap, source, transparentColor, -1);
  const qint64 size = ResizeBitmap32(bitmap, maxWidth, maxHeight, resampler);
  SavePictureFile(bitmap, destination, transparent, transparentColor);
  return size;
}
