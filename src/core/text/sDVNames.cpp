/*
 * Builds names in three ways: by filtering a given text character by character, by drawing from
 * the system's random generator, and by deriving characters from an MD5 digest of a text. The
 * derived forms share DigestByte and an alphabet, so a change to the digits taken, a salt or an
 * alphabet changes names that were derived before. The number forms share IntToBase and differ
 * only in their digit set.
 */
#include "sDVNames.h"

#include "sDVCypher.h"

#include <QtCore/QRandomGenerator>

namespace {

struct TDVAlphabets {
  QStringView Consonants, Vowels;
};

constexpr char16_t kVowelsMixed[] = u"AaEeiiOoUuYy";
constexpr char16_t kConsonantsMixed[] = u"BbCcDdFfGgHhJjKkLLMmNnPpQqRrSsTtVvWwXxZz";
constexpr char16_t kVowelsLower[] = u"aeiouy";
constexpr char16_t kConsonantsLower[] = u"bcdfghjklmnpqrstvwxz";
constexpr char16_t kVowelsUpper[] = u"AEIOUY";
constexpr char16_t kConsonantsUpper[] = u"BCDFGHJKLMNPQRSTVWXZ";
constexpr char16_t kShortIdChars[] =
    u"AxRZq0YuaScEz2Dre1I3BbP4y5pi6Cn87oOUGHQTVsthXwfgvWdFJkKLjNMmL9";
constexpr char16_t kBase62[] = u"0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ";
constexpr char16_t kBase52[] = u"abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ";

// Salts of the derived generators; the derived texts depend on them, so they never change.
constexpr char16_t kWordSalt[] = u"kq2wz6hp8mx1vb";
constexpr char16_t kShortIdSalt[] = u"Wm7RkuLd2ZgyTe9N";

std::optional<TDVAlphabets> AlphabetsFor(bool lowerCase, bool upperCase) {
  if (lowerCase && upperCase) return TDVAlphabets{kConsonantsMixed, kVowelsMixed};
  if (lowerCase) return TDVAlphabets{kConsonantsLower, kVowelsLower};
  if (upperCase) return TDVAlphabets{kConsonantsUpper, kVowelsUpper};
  return std::nullopt;
}

// The byte at hexadecimal digits k and k + 1 (1-based) of the digest, for place i.
int DigestByte(const QString& digest, int i) {
  // Neighbouring places overlap by one digit: place 0 reads digits 1 and 2, place 1 digits 2 and
  // 3. The limit of 31 keeps two digits available, so places 30 and 31 read the same byte, and
  // place 32 starts over at digit 1.
  const int k = std::min(i % 32 + 1, 31);
  return digest.mid(k - 1, 2).toInt(nullptr, 16);
}

// An empty result makes the caller drop the character. The German spelling concerns only the three
// umlauts: "für" becomes "fuer" for "de" and "fur" otherwise, while the sharp s gives "ss" in
// every language.
QString Transliterate(char16_t c, bool german) {
  switch (c) {
  case 0xC6: case 0xE6: return QStringLiteral("ae");
  case 0xD8: case 0xF8: return QStringLiteral("oe");
  case 0xDF: return QStringLiteral("ss");
  case 0xE0: case 0xE1: case 0xE2: case 0xE3: case 0xE5: return QStringLiteral("a");
  case 0xE4: return german ? QStringLiteral("ae") : QStringLiteral("a");
  case 0xE7: return QStringLiteral("c");
  case 0xE8: case 0xE9: case 0xEA: case 0xEB: return QStringLiteral("e");
  case 0xEC: case 0xED: case 0xEE: case 0xEF: return QStringLiteral("i");
  case 0xF1: return QStringLiteral("n");
  case 0xF2: case 0xF3: case 0xF4: case 0xF5: return QStringLiteral("o");
  case 0xF6: return german ? QStringLiteral("oe") : QStringLiteral("o");
  case 0xF9: case 0xFA: case 0xFB: case 0x171: return QStringLiteral("u");
  case 0xFC: return german ? QStringLiteral("ue") : QStringLiteral("u");
  case 0xFD: case 0xFF: return QStringLiteral("y");
  default: return {};
  }
}

QString IntToBase(qint64 value, quint8 width, QStringView digits) {
  const qint64 base = digits.size();
  if (value < 0) return {};
  // No digits can hold only the value 0, written as one digit all the same.
  if (width == 0) return value == 0 ? QString(digits[0]) : QString();
  QString out(width, digits[0]);
  qint64 rest = value;
  // Fills from the right, and places not reached keep the zero digit. In base 62 with width 2, 125
  // leaves 1, then 2, giving "21"; 3844 still has a rest after both places and gives the empty
  // text.
  for (int j = width - 1; j >= 0 && rest > 0; --j) {
    out[j] = digits[rest % base];
    rest /= base;
  }
  return rest > 0 ? QString() : out;
}

} // namespace

QString MakeWebFileName(const QString& name, const QString& language, bool dropExtension,
                        bool dotToDash, bool trimTrailingDashes) {
  QString source = name;
  if (dropExtension) {
    // Only a dot behind the last path delimiter starts an extension: "a.b/c" stays whole, "a/b.c"
    // becomes "a/b". Without a dot both positions are -1 at most and nothing is cut.
    const qsizetype dot = source.lastIndexOf(u'.');
    qsizetype delim = -1;
    for (QChar d : {u'\\', u'/', u':'}) delim = std::max(delim, source.lastIndexOf(d));
    if (dot > delim) source.truncate(dot);
  }
  const bool german = language == u"de";
  QString out;
  // Adds no dash at the start or after another dash, so "A - B_c" ends up as "a-b-c".
  auto dash = [&out] {
    if (!out.isEmpty() && !out.endsWith(u'-')) out += u'-';
  };
  for (QChar qc : source) {
    const char16_t c = qc.unicode();
    if (c == u' ' || c == u'-' || c == u'_') {
      dash();
    } else if (c == u'.') {
      // A kept dot takes the place of a dash or dot just before it: "Title .html" gives
      // "title.html" and "a..b" gives "a.b".
      if (dotToDash)
        dash();
      else if (!out.isEmpty() && (out.endsWith(u'-') || out.endsWith(u'.')))
        out.back() = u'.';
      else
        out += u'.';
    } else if ((c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'z')) {
      out += qc;
    } else if (c >= u'A' && c <= u'Z') {
      out += QChar(char16_t(c + 32));
    } else {
      out += Transliterate(c, german);
    }
  }
  if (trimTrailingDashes)
    while (out.endsWith(u'-')) out.chop(1);
  return out;
}

QString MakeIdentifier(const QString& text) {
  // The two texts run in parallel: the character at one index is replaced by the one at the same
  // index, so they must stay equally long.
  static const QString kAccented = QStringLiteral(u"àâäçéêèëïîöôûüùñ");
  static const QString kPlain = QStringLiteral("aaaceeeeiioouuun");
  QString out;
  for (QChar qc : text) {
    char16_t c = qc.unicode();
    // Lowers ASCII letters only. An accented capital is not found in the table and drops out:
    // "Été-2" gives "te_2".
    if (c >= u'A' && c <= u'Z') c += 32;
    const qsizetype accent = kAccented.indexOf(QChar(c));
    if (accent >= 0) c = kPlain[accent].unicode();
    if ((c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9') || c == u'_')
      out += QChar(c);
    else if (c == u'-')
      out += u'_';
  }
  return out;
}

// Accepts capitals too, which MakeIdentifier never produces, and a digit in first place.
bool IsIdentifierText(const QString& text) {
  for (QChar qc : text) {
    const char16_t c = qc.unicode();
    if (!((c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') ||
          c == u'_'))
      return false;
  }
  return true;
}

QString RandomAlphaNum(int n) {
  n = std::clamp(n, 0, 255);
  QString out;
  out.reserve(n);
  auto* random = QRandomGenerator::system();
  for (int i = 0; i < n; ++i) {
    const int r = int(random->bounded(62u));
    // Maps 0 to 9 to digits, 10 to 35 to "A" to "Z" and 36 to 61 to "a" to "z".
    out += QChar(char16_t(r < 10 ? u'0' + r : r < 36 ? u'A' + r - 10 : u'a' + r - 36));
  }
  return out;
}

QString RandomWord(int n, bool lowerCase, bool upperCase) {
  const auto alphabets = AlphabetsFor(lowerCase, upperCase);
  if (!alphabets) return {};
  QString out;
  auto* random = QRandomGenerator::system();
  for (int i = 0; i < n; ++i) {
    const QStringView set = i % 2 == 0 ? alphabets->Consonants : alphabets->Vowels;
    out += set[random->bounded(quint32(set.size()))];
  }
  return out;
}

QString RandomWordFromSeed(int n, const QString& text, bool lowerCase, bool upperCase) {
  const auto alphabets = AlphabetsFor(lowerCase, upperCase);
  if (!alphabets) return {};
  // The salt differs from that of ShortIdFromText, so the word and the id of one text come from
  // different digests.
  const QString digest = MD5Hex(text + QStringView(kWordSalt).toString() + text);
  QString out;
  for (int i = 0; i < n; ++i) {
    const QStringView set = i % 2 == 0 ? alphabets->Consonants : alphabets->Vowels;
    // The order and length of the alphabet decide which letter a byte gives.
    out += set[DigestByte(digest, i) % set.size()];
  }
  return out;
}

QString ShortIdFromText(int n, const QString& text) {
  // The view ends before the literal's closing zero, so the remainder below always picks a real
  // character.
  const QStringView chars(kShortIdChars);
  const QString digest = MD5Hex(text + QStringView(kShortIdSalt).toString() + text);
  QString out;
  // Characters repeat from place 32 on, as DigestByte starts over there; a longer id gains nothing
  // in distinctness.
  for (int i = 0; i < n; ++i) out += chars[DigestByte(digest, i) % chars.size()];
  return out;
}

QString IntToBase62(qint64 value, quint8 width) {
  return IntToBase(value, width, kBase62);
}

QString IntToBase52(qint64 value, quint8 width) {
  // The zero digit is "a" here, so 0 with width 3 gives "aaa" and 53 with width 2 gives "bb".
  return IntToBase(value, width, kBase52);
}
