/*
 * Turns colours, links, page names and pieces of markup from one text form into another by
 * scanning strings, without building a document tree. Colour values hold red in the low byte, and
 * the shading functions read their input through HexToColor and write it back through ColorToHex.
 * The mailto builder reads two process-wide settings, an atomic level and a text behind a mutex.
 * Several escape functions share ReplaceByEntities, and the element functions share finders that
 * give 1-based positions with 0 for not found, while QString itself counts from 0. PageNameText
 * works on the output of PageNameHtml, so a change to the kept elements reaches both.
 */
#include "sDVHTMLUtils.h"

#include "sDVIniFile.h"
#include "sDVUtils.h"

#include <QtCore/QHash>
#include <QtCore/QMutex>
#include <QtCore/QRegularExpression>

#include <atomic>

namespace {

// Only the pair counts as a line break in the functions that use this; a lone line feed passes
// through them unchanged.
const QString kLineBreak = QStringLiteral("\r\n");

// Standard desktop colours by index (COLOR_SCROLLBAR .. COLOR_MENUBAR), as 0xRRGGBB.
constexpr uint32_t kDesktopColors[31] = {
    0xC8C8C8, 0x000000, 0x99B4D1, 0xBFCDDB, 0xF0F0F0, 0xFFFFFF, 0x646464, 0x000000,
    0x000000, 0x000000, 0xB4B4B4, 0xF4F7FC, 0xABABAB, 0x0078D7, 0xFFFFFF, 0xF0F0F0,
    0xA0A0A0, 0x6D6D6D, 0x000000, 0x000000, 0xFFFFFF, 0x696969, 0xE3E3E3, 0x000000,
    0xFFFFE1, 0x000000, 0x0066CC, 0xB9D1EA, 0xD7E4F2, 0x3399FF, 0xF0F0F0,
};

struct TRgb {
  int R = 255, G = 255, B = 255;
};

// A colour text as bytes; unreadable texts and "transparent" count as white.
TRgb TextToRgb(const QString& hex) {
  TColorValue c = HexToColor(hex);
  TRgb rgb;
  if (c == kNoColor) return rgb;
  c = ColorToRGB(c);
  rgb.R = c & 0xFF;
  rgb.G = (c >> 8) & 0xFF;
  rgb.B = (c >> 16) & 0xFF;
  return rgb;
}

// Gives -1 for anything but a hexadecimal digit; HexToColor and UrlDecodeUTF8 use that as their
// test for malformed input.
int HexDigit(QChar c) {
  char16_t u = c.unicode();
  if (u >= u'0' && u <= u'9') return u - u'0';
  if (u >= u'a' && u <= u'f') return u - u'a' + 10;
  if (u >= u'A' && u <= u'F') return u - u'A' + 10;
  return -1;
}

// The mask lets ColorToHex pass a shifted colour without first cutting off the higher bytes.
QString Hex2(int v) { return QString::asprintf("%02X", v & 0xFF); }

// "%" + the code in upper-case hexadecimal, at least two digits.
QString PercentCode(char16_t code) { return QString::asprintf("%%%02X", unsigned(code)); }

// Atomic because it is read and written without a lock; level 1 holds until another one is set.
std::atomic<int> gEmailLevel{1};
// Guards gNoScriptText, which is reached only through the getter and setter further down.
QMutex gNoScriptLock;
QString gNoScriptText;

// The address as markup text: the characters that would end an attribute or open a tag
// are written as entities.
QString AddressText(const QString& address) {
  QString out = address;
  // The ampersand has to go first: replaced later, it would also hit the entities just written and
  // turn "&lt;" into "&amp;lt;".
  out.replace(u'&', QStringLiteral("&amp;"));
  out.replace(u'<', QStringLiteral("&lt;"));
  out.replace(u'>', QStringLiteral("&gt;"));
  out.replace(u'"', QStringLiteral("&quot;"));
  return out;
}

// A piece of a scripted link as a JavaScript string body of "\x" escapes.
QString ScriptEscape(const QString& s) {
  QString out;
  out.reserve(s.size() * 4);
  for (QChar c : s) {
    if (c.unicode() < 256) out += QStringLiteral("\\x") + Hex2(c.unicode());
    else out += QString::asprintf("\\u%04X", unsigned(c.unicode()));
  }
  return out;
}

// Name is the entity without its "&" and ";", the form in which HtmlToText looks it up.
struct TEntityName {
  const char* Name;
  char16_t Code;
};

const TEntityName kTextEntities[] = {
    {"quot", 34},     {"apos", 39},     {"amp", 38},      {"lt", 60},       {"gt", 62},
    {"nbsp", 160},    {"iexcl", 161},   {"cent", 162},    {"pound", 163},   {"curren", 164},
    {"yen", 165},     {"brvbar", 166},  {"sect", 167},    {"uml", 168},     {"copy", 169},
    {"ordf", 170},    {"laquo", 171},   {"not", 172},     {"reg", 174},     {"macr", 175},
    {"deg", 176},     {"plusmn", 177},  {"sup2", 178},    {"sup3", 179},    {"acute", 180},
    {"micro", 181},   {"para", 182},    {"middot", 183},  {"cedil", 184},   {"sup1", 185},
    {"ordm", 186},    {"raquo", 187},   {"frac14", 188},  {"frac12", 189},  {"frac34", 190},
    {"iquest", 191},  {"times", 215},   {"divide", 247},  {"OElig", 338},   {"oelig", 339},
    {"Scaron", 352},  {"scaron", 353},  {"Yuml", 376},    {"fnof", 402},    {"circ", 710},
    {"tilde", 732},   {"ndash", 8211},  {"mdash", 8212},  {"lsquo", 8216},  {"rsquo", 8217},
    {"sbquo", 8218},  {"ldquo", 8220},  {"rdquo", 8221},  {"bdquo", 8222},  {"dagger", 8224},
    {"Dagger", 8225}, {"bull", 8226},   {"hellip", 8230}, {"permil", 8240}, {"prime", 8242},
    {"Prime", 8243},  {"lsaquo", 8249}, {"rsaquo", 8250}, {"oline", 8254},  {"euro", 8364},
    {"trade", 8482},  {"larr", 8592},   {"uarr", 8593},   {"rarr", 8594},   {"darr", 8595},
    {"harr", 8596},   {"loz", 9674},    {"spades", 9824}, {"clubs", 9827},  {"hearts", 9829},
    {"diams", 9830},
};

// Built once, on the first call. Each entity gets two keys, such as "amp" and "#38", so a single
// lookup serves the named and the decimal form. Keys are case-sensitive, which keeps "dagger" and
// "Dagger" apart.
const QHash<QString, char16_t>& TextEntityMap() {
  static const QHash<QString, char16_t> map = [] {
    QHash<QString, char16_t> m;
    for (const auto& e : kTextEntities) {
      m.insert(QString::fromLatin1(e.Name), e.Code);
      m.insert(u'#' + QString::number(e.Code), e.Code);
    }
    return m;
  }();
  return map;
}

inline bool IsHtmlSpace(char16_t u) {
  return u == u'\t' || u == u'\n' || u == u'\r' || u == u' ' || (u >= 0x2000 && u <= 0x200B) ||
         u == 0x202F || u == 0x205F || u == 0x3000 || u == 0xFEFF;
}

} // namespace

// The order matters: HtmlDecodeNumericEntities takes the first six rows by index as the decimal
// forms, so a new row must not be put among them.
const THtmlEntity HtmlEntityTable[12] = {
    {0x20AC, "&#8364;"}, {u'"', "&#34;"}, {u'&', "&#38;"}, {u'\'', "&#39;"},
    {u'<', "&#60;"},     {u'>', "&#62;"}, {0x20AC, "&euro;"}, {u'"', "&quot;"},
    {u'&', "&amp;"},     {u'<', "&lt;"},  {u'>', "&gt;"},   {u' ', "&nbsp;"},
};

// A negative value is a desktop colour whose index is in the low byte; an index past the table
// gives black. The table holds red in the high byte, so red and blue change places: index 13,
// 0x0078D7, becomes 0xD77800.
TColorValue ColorToRGB(TColorValue color) {
  if (color >= 0) return color;
  uint32_t index = uint32_t(color) & 0xFF;
  uint32_t rgb = index < 31 ? kDesktopColors[index] : 0;
  return TColorValue(((rgb >> 16) & 0xFF) | (rgb & 0xFF00) | ((rgb & 0xFF) << 16));
}

// ---- links ----------------------------------------------------------------------------

QString EnsureUrlScheme(const QString& link, bool secure) {
  if (link.startsWith(QLatin1StringView("http://"), Qt::CaseInsensitive)) {
    if (!secure) return link;
    QString out = link;
    qsizetype i = out.indexOf(QLatin1StringView("http://"));
    if (i >= 0) out.replace(i, 7, QStringLiteral("https://"));
    return out;
  }
  if (!link.startsWith(QLatin1StringView("mailto:"), Qt::CaseInsensitive) &&
      !link.contains(QLatin1StringView("://")))
    return (secure ? QStringLiteral("https://") : QStringLiteral("http://")) + link;
  return link;
}

QString ToUrlFolderPath(const QString& path) {
  QString out = path;
  out.replace(u'\\', u'/');
  // An empty path therefore becomes "/", and a path that already ends in a slash, of either kind,
  // does not get a second one.
  if (!out.endsWith(u'/')) out += u'/';
  return out;
}

// ---- colour texts ---------------------------------------------------------------------

QString ColorToHex(TColorValue color, bool withHash, bool shorten) {
  // Tested before ColorToRGB, which would otherwise convert the marker as if it were a colour.
  if (color == kNoColor) return QStringLiteral("transparent");
  TColorValue c = ColorToRGB(color);
  // Red is the low byte and is written first: 0x0000FF gives "#FF0000".
  QString out = Hex2(c) + Hex2(c >> 8) + Hex2(c >> 16);
  if (withHash) out.prepend(u'#');
  if (shorten) out = ShortenHexColor(out, true);
  return out;
}

QString ShortenHexColor(const QString& hex, bool hasHash) {
  const int start = hasHash ? 1 : 0;
  // Anything but six digits after the optional "#" is handed back unchanged, so a short form can
  // be passed in again.
  if (hex.size() - start != 6) return hex;
  QString result = hex;
  const QChar* d = hex.constData() + start;
  // Shortens only when both digits of every pair are the same: "#AABBCC" becomes "#ABC", "#AABBCD"
  // stays. The comparison is by character, so "aA" is no pair. The short text is built without its
  // "#", which the next step puts back.
  if (d[0] == d[1] && d[2] == d[3] && d[4] == d[5]) result = QString(d[0]) + d[2] + d[4];
  if (hasHash && !result.startsWith(u'#')) result.prepend(u'#');
  return result;
}

// Accepts three or six digits in either letter case, with or without "#". Any other length or
// character gives kNoColor, the same value as for "transparent", so callers cannot tell a bad text
// from a transparent one.
TColorValue HexToColor(const QString& hex) {
  if (hex.isEmpty() || hex == QLatin1StringView("transparent")) return kNoColor;
  QString t = hex.startsWith(u'#') ? hex.mid(1) : hex;
  int v[6];
  if (t.size() != 3 && t.size() != 6) return kNoColor;
  for (int i = 0; i < t.size(); ++i)
    if ((v[i] = HexDigit(t[i])) < 0) return kNoColor;
  int r, g, b;
  if (t.size() == 3) {
    // Multiplying by 17 doubles the digit: A is 10, and 10 * 17 = 170 = 0xAA, so "#ABC" reads like
    // "#AABBCC".
    r = v[0] * 17;
    g = v[1] * 17;
    b = v[2] * 17;
  } else {
    r = v[0] * 16 + v[1];
    g = v[2] * 16 + v[3];
    b = v[4] * 16 + v[5];
  }
  return r + g * 256 + b * 65536;
}

QString ShadeColor(const QString& hex, int percent) {
  TRgb c = TextToRgb(hex);
  // The clamp keeps every shaded component within 0 to 255, so the shifts below cannot spill into
  // the neighbouring byte.
  const int p = std::clamp(percent, -100, 100);
  // Moves a component by p percent of its distance to white or to black, adding 50 before the
  // division to round. For 100, p = -50 gives 100 + (155 * 50 + 50) / 100 = 178, and p = 50 gives
  // 100 - 5050 / 100 = 50.
  auto shade = [p](int v) {
    if (p < 0) return v + ((255 - v) * -p + 50) / 100; // toward white, halves up
    return v - (v * p + 50) / 100;                     // toward black
  };
  return ColorToHex(shade(c.R) | (shade(c.G) << 8) | (shade(c.B) << 16), true, false);
}

bool IsLightColor(const QString& hex) {
  TRgb c = TextToRgb(hex);
  // 383 is just above half of the largest sum, 765: grey 128 adds up to 384 and is light, grey 127
  // to 381 and is dark. Unreadable texts arrive as white and so count as light.
  return c.R + c.G + c.B > 383;
}

// Gives the colour that stands out from the argument: black for a light one, white for a dark one.
QString ContrastBlackOrWhite(const QString& hex) {
  return IsLightColor(hex) ? QStringLiteral("#000000") : QStringLiteral("#ffffff");
}

// The reverse of ContrastBlackOrWhite: it gives the end of the scale on the argument's own side.
QString ToneBlackOrWhite(const QString& hex) {
  return IsLightColor(hex) ? QStringLiteral("#ffffff") : QStringLiteral("#000000");
}

QString ShadeColorForContrast(const QString& hex, int percent) {
  // A positive percent moves the colour away from its own side, making a light one darker and a
  // dark one lighter; a negative percent does the opposite.
  return ShadeColor(hex, IsLightColor(hex) ? percent : -percent);
}

// ---- protected mailto links -----------------------------------------------------------

int EmailProtectionLevel() { return gEmailLevel.load(); }

// Out-of-range levels are clamped rather than refused, so MakeProtectedMailtoLink never sees a
// negative one.
void SetEmailProtectionLevel(int level) { gEmailLevel.store(std::clamp(level, 0, 255)); }

void LoadEmailProtectionLevel() {
  // A missing entry falls back to 1, the same value the level starts with.
  SetEmailProtectionLevel(SettingsIni().ReadInteger(QStringLiteral("General"), QStringLiteral("EmailEncryption"), 1));
}

QString MailtoNoScriptText() {
  // The lock is held while the string is copied, since another thread may be assigning it in
  // SetMailtoNoScriptText.
  QMutexLocker lock(&gNoScriptLock);
  return gNoScriptText;
}

void SetMailtoNoScriptText(const QString& text) {
  QMutexLocker lock(&gNoScriptLock);
  gNoScriptText = text;
}

QString MakeProtectedMailtoLink(const QString& address, const QString& caption,
                                const QString& subject, const QString& attributes) {
  // Read once, so that a change from another thread cannot mix two levels within one link. Level 0
  // writes the address as text, level 1 percent-encodes it, and from level 2 on the whole link is
  // also wrapped in a script.
  const int level = EmailProtectionLevel();
  QString link = QStringLiteral("<a ") + attributes +
                 QStringLiteral(" href=\"&#109;&#97;&#105;&#108;&#116;&#111;:");
  if (level == 0) {
    QString lower = address;
    // Lowers A to Z by their fixed distance of 32 and leaves all other letters alone, whatever the
    // locale.
    for (QChar& c : lower)
      if (c >= u'A' && c <= u'Z') c = QChar(char16_t(c.unicode() + 32));
    link += AddressText(lower);
  } else {
    // Characters beyond one byte stay as they are; the browser encodes them itself.
    for (QChar c : address) link += c.unicode() < 256 ? PercentCode(c.unicode()) : QString(c);
  }
  if (!subject.isEmpty()) link += QStringLiteral("?subject=") + UrlEncodeUnsafe(subject, true);
  link += QStringLiteral("\">");
  // The caption goes in as it is, so the caller has to pass markup. An empty caption, or one equal
  // to the address, is replaced by the escaped address.
  link += (!caption.isEmpty() && caption != address) ? caption : AddressText(address);
  // Only the first "@" is replaced. With none in the attributes, that is the one in the href at
  // level 0; at higher levels the href already has "%40", so it is the one in the visible text.
  qsizetype at = link.indexOf(u'@');
  if (at >= 0) link.replace(at, 1, QStringLiteral("&#64;"));
  link += QStringLiteral("</a>");
  if (level < 2) return link;

  // The link is cut right after "%40" and then right after "&#64;", so that the two halves of an
  // address go into different write calls. Without a "%40" it stays in one piece, and without a
  // later "&#64;" there are two.
  QString p1 = link, p2, p3;
  qsizetype i = link.indexOf(QLatin1StringView("%40"));
  if (i >= 0) {
    p1 = link.left(i + 3);
    QString rest = link.mid(i + 3);
    qsizetype j = rest.indexOf(QLatin1StringView("&#64;"));
    if (j < 0) {
      p2 = rest;
    } else {
      // 5 is the length of "&#64;", which stays at the end of the second piece, just as the 3
      // characters of "%40" stay at the end of the first.
      p2 = rest.left(j + 5);
      p3 = rest.mid(j + 5);
    }
  }
  // Ends one write call and opens the next; the browser joins the written pieces again, so a cut
  // in the middle of a tag does no harm.
  const QString joint = QStringLiteral("\"));document.write(unescape(\"");
  QString out = QStringLiteral("<script type=\"text/javascript\">document.open();document.write(unescape(\"") +
                ScriptEscape(p1);
  if (!p2.isEmpty()) out += joint + ScriptEscape(p2);
  if (!p3.isEmpty()) out += joint + ScriptEscape(p3);
  // Visitors without scripting see this text in brackets instead of the link. It is inserted
  // without escaping, so it has to be markup.
  out += QStringLiteral("\"));document.close();</script><noscript>(") + MailtoNoScriptText() +
         QStringLiteral(")</noscript>");
  return out;
}

// ---- entities -------------------------------------------------------------------------

namespace {

// Replaces each character for which entity() gives a text; one allocation, none when nothing
// changes.
template <class EntityOf>
QString ReplaceByEntities(const QString& text, EntityOf entity) {
  // The first pass measures, the second writes. entity() is called twice for each character and
  // must give the same answer both times, or the reserved length no longer fits.
  qsizetype len = 0;
  bool any = false;
  for (QChar c : text) {
    const char* e = entity(c.unicode());
    len += e ? qsizetype(qstrlen(e)) : 1;
    any = any || e;
  }
  if (!any) return text;
  QString out;
  out.reserve(len);
  for (QChar c : text) {
    const char* e = entity(c.unicode());
    if (e) out += QLatin1StringView(e);
    else out += c;
  }
  return out;
}

} // namespace

QString HtmlEncodeEntities(const QString& text, bool named) {
  // The two forms cover different characters. Named output turns blanks into "&nbsp;" and leaves
  // apostrophes; numeric output does the reverse. "a 'b'" becomes "a&nbsp;'b'" or "a &#39;b&#39;".
  auto entity = [named](char16_t u) -> const char* {
    switch (u) {
    case u'&': return named ? "&amp;" : "&#38;";
    case u'<': return named ? "&lt;" : "&#60;";
    case u'>': return named ? "&gt;" : "&#62;";
    case u'"': return named ? "&quot;" : "&#34;";
    case u'\'': return named ? nullptr : "&#39;";
    case u' ': return named ? "&nbsp;" : nullptr;
    case 0x20AC: return named ? "&euro;" : "&#8364;";
    default: return nullptr;
    }
  };
  return ReplaceByEntities(text, entity);
}

QString HtmlEscape(const QString& text) {
  // Escapes the ampersand too, so text that already holds entities is escaped a second time;
  // HtmlEscapeText and HtmlEscapeAttr are the ones that leave entities alone.
  auto entity = [](char16_t u) -> const char* {
    switch (u) {
    case u'&': return "&amp;";
    case u'<': return "&lt;";
    case u'>': return "&gt;";
    case u'"': return "&quot;";
    case u'\'': return "&apos;";
    default: return nullptr;
    }
  };
  return ReplaceByEntities(text, entity);
}

QString EncodeNumericEntities(const QString& text) {
  QString out;
  out.reserve(text.size() * 5);
  for (QChar c : text) {
    char16_t u = c.unicode();
    // Encodes even plain letters and digits, "A" as "&#65;". Characters outside these ranges, such
    // as brackets, braces and the underscore, are copied.
    bool encode = (u >= u'a' && u <= u'z') || (u >= u'A' && u <= u'Z') ||
                  (u >= u'0' && u <= u'9') || (u >= 33 && u <= 47) || (u >= 58 && u <= 64) ||
                  u == 163 || u == 167 || u == 169 || u == 170 || u == 171 || u == 176 ||
                  u == 177 || u == 187 || (u >= 191 && u <= 255) || u == 0x20AC;
    // A blank becomes a no-break space, so runs of blanks keep their width when shown.
    if (u == u' ') out += QStringLiteral("&#160;");
    else if (encode) out += QStringLiteral("&#") + QString::number(u) + u';';
    else out += c;
  }
  return out;
}

QString HtmlDecodeEntities(const QString& text) {
  if (!text.contains(u'&')) return text;
  QString out = text;
  for (const auto& row : HtmlEntityTable)
    out.replace(QLatin1StringView(row.Entity), QString(QChar(row.Char)));
  return out;
}

QString HtmlDecodeNumericEntities(const QString& text) {
  if (!text.contains(u'&')) return text;
  QString out = text;
  // Covers just the six decimal rows at the head of HtmlEntityTable.
  for (int i = 0; i < 6; ++i)
    out.replace(QLatin1StringView(HtmlEntityTable[i].Entity),
                QString(QChar(HtmlEntityTable[i].Char)), Qt::CaseInsensitive);
  return out;
}

QString StripHtmlTags(const QString& html, bool keepBreaks) {
  QString t = html;
  // Turned into line breaks first, because the loop below would drop "<br>" like any other tag.
  t.replace(QLatin1StringView("<br>"), kLineBreak, Qt::CaseInsensitive);
  QString out;
  out.reserve(t.size());
  bool inTag = false;
  for (QChar c : t) {
    // A ">" outside a tag is kept as text, while a "<" that is never closed swallows everything
    // after it.
    if (inTag) {
      if (c == u'>') inTag = false;
    } else if (c == u'<') {
      inTag = true;
    } else {
      out += c;
    }
  }
  // Line breaks that were already in the source become "<br>" here as well.
  if (keepBreaks) out.replace(kLineBreak, QStringLiteral("<br>"));
  // Decoding comes last; done earlier, an escaped "&lt;" would become "<" and be stripped as the
  // start of a tag.
  return HtmlDecodeEntities(out);
}

QString HtmlEscapeText(const QString& text) {
  // Ampersands are left alone, so entities already in the text keep their meaning.
  return ReplaceByEntities(text, [](char16_t u) -> const char* {
    return u == u'<' ? "&lt;" : u == u'>' ? "&gt;" : nullptr;
  });
}

QString HtmlEscapeAttr(const QString& value) {
  // Both kinds of quote are escaped, so the value fits an attribute in either; ampersands stay, as
  // in HtmlEscapeText.
  return ReplaceByEntities(value, [](char16_t u) -> const char* {
    switch (u) {
    case u'<': return "&lt;";
    case u'>': return "&gt;";
    case u'"': return "&quot;";
    case u'\'': return "&#39;";
    default: return nullptr;
    }
  });
}

bool IsScriptUrl(const QString& url) {
  // The scheme as a browser reads it: blanks and control characters dropped, letter case aside.
  QString scheme;
  for (const QChar c : url) {
    // Dropped before the comparison, so a scheme broken up by a tab or a line feed is still
    // recognised.
    if (c.unicode() <= 32) continue;
    // The first colon ends the scheme, and only what stands before it decides.
    if (c == u':') {
      static const char* const kRefused[] = {"javascript", "vbscript", "data", "livescript", "mocha"};
      for (const char* refused : kRefused)
        if (scheme.compare(QLatin1String(refused), Qt::CaseInsensitive) == 0) return true;
      return false;
    }
    // One of these ahead of any colon means a relative address without a scheme: in "a/b:c" the
    // colon belongs to the path.
    if (c == u'/' || c == u'?' || c == u'#') return false;
    scheme += c;
  }
  return false;
}

QString HtmlEscapeUrl(const QString& url) {
  // A refused address yields an empty string, which callers have to expect.
  if (IsScriptUrl(url)) return {};
  QString out = url;
  // Escapes ampersands only up to the first "/", "?" or "#". There an entity would be decoded by
  // the browser into part of the scheme, which IsScriptUrl has not seen in that form. Later
  // ampersands stay, so a query already written with "&amp;" is not escaped twice.
  for (qsizetype i = 0; i < out.size() && out[i] != u'/' && out[i] != u'?' && out[i] != u'#'; ++i)
    if (out[i] == u'&') out.insert(i + 1, QStringLiteral("amp;"));
  return HtmlEscapeAttr(out);
}

QString HtmlEscapeLines(const QString& text, const QString& lineBreak) {
  QString out = text;
  // First, for the same reason as in AddressText.
  out.replace(u'&', QStringLiteral("&amp;"));
  out.replace(u'<', QStringLiteral("&lt;"));
  out.replace(u'>', QStringLiteral("&gt;"));
  // Comes after the escaping, so lineBreak may itself be markup such as "<br>".
  out.replace(kLineBreak, lineBreak);
  return out;
}

void ExtractMarkedBlocks(QString& text, QStringList& blocks, const QString& startMarker,
                         const QString& endMarker, const QString& placeholderPrefix, bool encode) {
  blocks.clear();
  // An empty start marker would match at every position and the loop would never move on. The list
  // has been cleared by then, so the caller gets no old blocks.
  if (startMarker.isEmpty() || endMarker.isEmpty()) return;
  qsizetype p = text.indexOf(startMarker);
  while (p >= 0) {
    qsizetype content = p + startMarker.size();
    qsizetype from = content;
    qsizetype e = text.indexOf(endMarker, content);
    // A start marker without an end marker is left in the text, and the search goes on behind it.
    if (e >= 0) {
      QString block = text.mid(content, e - content);
      blocks.append(encode ? HtmlEncodeEntities(block, false) : block);
      if (!placeholderPrefix.isEmpty()) {
        // The number is the block's index in the list, by which it can be put back later. With the
        // markers "{{" and "}}" and the prefix "P", "x{{a}}y" becomes "x¤¤P0¤¤y" and the first
        // block is "a".
        QString ph = QStringLiteral("\u00a4\u00a4") + placeholderPrefix +
                     QString::number(blocks.size() - 1) + QStringLiteral("\u00a4\u00a4");
        text.replace(p, e + endMarker.size() - p, ph);
        // The text moved: go on right after the placeholder, so no block is skipped.
        from = p + ph.size();
      }
    }
    p = text.indexOf(startMarker, from);
  }
}

// ---- URL encoders ---------------------------------------------------------------------

QString UrlEncodeUnsafe(const QString& text, bool unicode) {
  // Characters below the limit pass as they are: up to 254 without unicode, up to 8363 with it.
  const char16_t limit = unicode ? 8364 : 255;
  QString out;
  out.reserve(text.size());
  for (QChar c : text) {
    char16_t u = c.unicode();
    // "%" is not in the list, so escapes already present in the text survive.
    bool escape = u < 32 || u >= limit || u == u' ' || u == u'"' || u == u'`' || u == u'*' ||
                  u == u'<' || u == u'>' || u == u'[' || u == u']' || u == u'{' || u == u'}' ||
                  u == u'|' || u == u'^';
    if (escape) out += PercentCode(u);
    else out += c;
  }
  return out;
}

QString UrlEncodeForm(const QString& text) {
  // "+" has to be among these because a blank is written as "+": "a b+c" becomes "a+b%2Bc".
  static const QString kReserved = QStringLiteral("\"'#%&?@()[]{}/\\|<>=^~:;,.+");
  QString out;
  out.reserve(text.size());
  for (QChar c : text) {
    char16_t u = c.unicode();
    if (u == u' ') out += u'+';
    else if (u >= 32 && u < 8364 && !kReserved.contains(c)) out += c;
    else out += PercentCode(u);
  }
  return out;
}

QString UrlEncodeUTF8(const QString& text) {
  // Works on bytes, so one character can give several escapes: U+00E9 becomes "%C3%A9".
  const QByteArray bytes = text.toUtf8();
  QString out;
  out.reserve(bytes.size());
  for (char ch : bytes) {
    unsigned char b = static_cast<unsigned char>(ch);
    bool plain = (b >= 'a' && b <= 'z') || (b >= 'A' && b <= 'Z') || (b >= '0' && b <= '9') ||
                 b == '!' || b == '$' || b == '\'' || b == '(' || b == ')' || b == '*' ||
                 b == '-' || b == '.' || b == '@' || b == '_';
    if (plain) out += QChar(b);
    else if (b == ' ') out += u'+';
    else out += u'%' + Hex2(b);
  }
  return out;
}

QString UrlDecodeUTF8(const QString& text) {
  // Collects bytes and decodes them together at the end, since a single character may be spread
  // over several escapes.
  QByteArray bytes;
  bytes.reserve(text.size());
  const qsizetype n = text.size();
  for (qsizetype i = 0; i < n; ++i) {
    QChar c = text[i];
    char16_t u = c.unicode();
    if (u == u'%') {
      // A doubled "%" stands for one. This is tested before the hexadecimal form, and the second
      // "%" is skipped so that it cannot start an escape of its own.
      if (i + 1 < n && text[i + 1] == u'%') {
        bytes += '%';
        ++i;
      } else if (i + 2 < n && HexDigit(text[i + 1]) >= 0 && HexDigit(text[i + 2]) >= 0) {
        bytes += char(HexDigit(text[i + 1]) * 16 + HexDigit(text[i + 2]));
        i += 2;
      } else {
        bytes += '%'; // not an escape: kept as it stands
      }
    } else if (u == u'+') {
      bytes += ' ';
    } else if (u < 128) {
      bytes += char(u);
    } else if (c.isHighSurrogate() && i + 1 < n && text[i + 1].isLowSurrogate()) {
      bytes += QStringView(text).mid(i, 2).toUtf8();
      ++i;
    } else {
      bytes += QString(c).toUtf8();
    }
  }
  return QString::fromUtf8(bytes);
}

// ---- HTML as text ---------------------------------------------------------------------

QString HtmlToText(const QString& html) {
  const qsizetype n = html.size();
  const QChar* in = html.constData();
  // The result is never longer than the input: an entity or a closing tag writes at most one
  // character for the several it uses up. That is why the buffer can be written by index without a
  // bounds check.
  QString out(n, Qt::Uninitialized);
  QChar* o = out.data();
  qsizetype len = 0;
  auto space = [&]() {
    // Writes no blank at the start and none after another one, so runs of white space shrink to
    // one. One blank may remain at the end, which PageNameText trims.
    if (len > 0 && o[len - 1] != u' ') o[len++] = u' ';
  };
  const auto& entities = TextEntityMap();
  // The cache keeps a text with many "&" and few ";" from being searched to its end again and
  // again. -2 means not searched yet, -1 that no ";" is left.
  qsizetype nextSemi = -2; // cached position of the next ";" (-1: none left)
  qsizetype i = 0;
  while (i < n) {
    const char16_t u = in[i].unicode();
    if (IsHtmlSpace(u)) {
      space();
      ++i;
    } else if (u == u'<') {
      QStringView rest = QStringView(html).mid(i + 1);
      qsizetype next;
      if (rest.startsWith(u"head>")) {
        qsizetype e = html.indexOf(QLatin1StringView("</head>"), i + 6);
        // An element or tag that is never closed ends the conversion; the text gathered so far is
        // the result.
        if (e < 0) break;
        next = e + 7;
      } else if (rest.startsWith(u"script") && i + 7 < n) {
        qsizetype e = html.indexOf(QLatin1StringView("</script>"), i + 8);
        if (e < 0) break;
        next = e + 9;
      } else {
        // A closing tag separates words, so "<p>a</p><p>b</p>" gives "a b "; an opening tag adds
        // nothing.
        if (rest.startsWith(u'/')) space();
        qsizetype e = html.indexOf(u'>', i + 1);
        if (e < 0) break;
        next = e + 1;
      }
      i = next;
    } else if (u == u'&') {
      // Searches again only when the cached ";" lies behind the current position.
      if (nextSemi != -1 && nextSemi <= i) nextSemi = html.indexOf(u';', i + 1);
      // Longer names are not looked up. An unknown name falls through, and its "&" is copied as
      // plain text.
      if (nextSemi > i && nextSemi - i - 1 <= 8) {
        auto it = entities.constFind(html.mid(i + 1, nextSemi - i - 1));
        if (it != entities.constEnd()) {
          if (*it == 160) space();
          else o[len++] = QChar(*it);
          i = nextSemi + 1;
          continue;
        }
      }
      o[len++] = in[i++];
    } else {
      o[len++] = in[i++];
    }
  }
  out.truncate(len);
  return out;
}

// ---- tags -----------------------------------------------------------------------------

int FindOpenTag(const QString& text, const QString& tag, bool afterTag, int startPos) {
  // Case-sensitive. The character after the name decides whether the name is complete: for the tag
  // "b", "<br>" is passed over, and only ">" or a blank is accepted.
  const QString open = u'<' + tag;
  qsizetype from = std::max(startPos, 1) - 1;
  const qsizetype n = text.size();
  qsizetype p;
  while ((p = text.indexOf(open, from)) >= 0) {
    qsizetype after = p + open.size();
    qsizetype end = -1;
    if (after < n && text[after] == u'>') {
      end = after;
    } else if (after < n && text[after] == u' ') {
      qsizetype gt = text.indexOf(u'>', after);
      // A tag ending in "/>" has no content and is left to FindEmptyTag.
      if (gt >= 0 && text[gt - 1] != u'/') end = gt;
    }
    // end is 0-based, so + 2 gives the 1-based position behind the ">". In "<b>hi</b>" the ">" is
    // at 2 and the result is 4, the "h".
    if (end >= 0) return int(afterTag ? end + 2 : p + 1);
    from = p + 1;
  }
  return 0;
}

namespace {

int FindExact(const QString& text, const QString& what, bool afterTag, int startPos) {
  // Start positions below 1 are treated as 1, as in FindOpenTag.
  qsizetype p = text.indexOf(what, std::max(startPos, 1) - 1);
  if (p < 0) return 0;
  return int(afterTag ? p + what.size() + 1 : p + 1);
}

} // namespace

int FindCloseTag(const QString& text, const QString& tag, bool afterTag, int startPos) {
  return FindExact(text, QStringLiteral("</") + tag + u'>', afterTag, startPos);
}

int FindEmptyTag(const QString& text, const QString& tag, bool afterTag, int startPos) {
  return FindExact(text, u'<' + tag + QStringLiteral("/>"), afterTag, startPos);
}

namespace {

// The content span of the first element (1-based start, length); false when not found.
bool ContentSpan(const QString& text, const QString& tag, bool stopAtEmptyTag, int& start,
                 int& length) {
  // When asked for, an empty form of the tag ahead of the content makes the search fail, so the
  // content of a later element is not returned in its place.
  int limit = stopAtEmptyTag ? FindEmptyTag(text, tag, false, 1) : 0;
  start = FindOpenTag(text, tag, true, 1);
  if (start == 0 || (limit > 0 && start >= limit)) return false;
  // Takes the first closing tag after the start, so an element nested in one of the same name ends
  // the span early. In "<b>hi</b>" start is 4 and the closing tag is at 6, which gives the length
  // 2.
  int close = FindCloseTag(text, tag, false, start);
  if (close == 0) return false;
  length = close - start;
  return true;
}

} // namespace

QString GetHtmlTagContent(const QString& text, const QString& tag, bool stopAtEmptyTag) {
  int start = 0, length = 0;
  // A missing element and an empty one both give an empty string.
  if (!ContentSpan(text, tag, stopAtEmptyTag, start, length)) return QString();
  return text.mid(start - 1, length);
}

QString GetHtmlElement(const QString& text, const QString& tag) {
  int open = FindOpenTag(text, tag, false, 1);
  if (open == 0) return QString();
  // afterTag is true here, so the closing tag is part of the result.
  int close = FindCloseTag(text, tag, true, open);
  if (close == 0) return QString();
  return text.mid(open - 1, close - open);
}

QString SetHtmlTagContent(const QString& text, const QString& tag, const QString& content) {
  int start = 0, length = 0;
  // Without a complete element the text comes back unchanged and no element is added.
  if (!ContentSpan(text, tag, false, start, length)) return text;
  QString out = text;
  out.replace(start - 1, length, content);
  return out;
}

QString ReplaceHtmlElement(const QString& text, const QString& tag, const QString& replacement,
                           bool all) {
  QString t = text;
  const QString empty = u'<' + tag + QStringLiteral("/>");
  if (t.contains(empty)) {
    // When only one is to be replaced, an empty form wins, even if a full element stands before
    // it.
    if (!all) {
      t.replace(t.indexOf(empty), empty.size(), replacement);
      return t;
    }
    t.replace(empty, replacement);
  }
  int pos = 1;
  for (;;) {
    int open = FindOpenTag(t, tag, false, pos);
    if (open == 0) break;
    int close = FindCloseTag(t, tag, true, open);
    if (close == 0) {
      if (!all) break;
      // An opening tag without a closing one is stepped over; leaving pos where it was would find
      // the same tag for ever.
      pos = open + 1 + int(tag.size());
      continue;
    }
    t.replace(open - 1, close - open, replacement);
    if (!all) break;
    pos = open + int(replacement.size()); // never search inside the replacement
  }
  return t;
}

QString ReplaceInHtmlText(const QString& html, const QString& find, const QString& replacement,
                          bool caseSensitive, bool wholeWord) {
  QString out;
  out.reserve(html.size());
  QString run;
  bool inTag = false;
  // Replaces within the text gathered between two tags and then clears it. A match therefore
  // cannot reach across a tag: "foo" is not found in "<b>fo</b>o".
  auto flush = [&]() {
    if (run.isEmpty()) return;
    out += ReplaceText(run, find, replacement, caseSensitive, wholeWord);
    run.clear();
  };
  for (QChar c : html) {
    if (c == u'<') {
      flush();
      inTag = true;
      out += c;
    } else if (inTag) {
      // Tags are copied character by character, so attribute values are never changed.
      out += c;
      if (c == u'>') inTag = false;
    } else if (c == u'>') {
      flush();
      out += c;
    } else {
      run += c;
    }
  }
  // Text after the last tag is still waiting in run.
  flush();
  return out;
}

QString MinifyCSS(const QString& css) {
  QString t = ReplaceBetween(css, QStringLiteral("/*"), QStringLiteral("*/"), QString(), true, true);
  t.remove(kLineBreak);
  t = CollapseSpaces(t);
  static const char* const kPairs[][2] = {
      {" :", ":"}, {": ", ":"}, {" {", "{"}, {"{ ", "{"}, {" }", "}"}, {"} ", "}"},
      {" ;", ";"}, {"; ", ";"}, {" ,", ","}, {", ", ","}, {" >", ">"}, {"> ", ">"},
      {" ~", "~"}, {"~ ", "~"}, {";}", "}"},
  };
  // Applied in table order, and ";}" must stay last because the earlier pairs create it: "a {
  // color: red; }" first becomes "a{color:red;}" and then "a{color:red}".
  for (const auto& p : kPairs) t.replace(QLatin1StringView(p[0]), QLatin1StringView(p[1]));
  return t;
}

namespace {

// The elements a page name keeps, with no attribute but a span's class.
bool KeptNameElement(const QString& tag) {
  static const QStringList kept = {QStringLiteral("b"),    QStringLiteral("strong"), QStringLiteral("i"),
                                   QStringLiteral("em"),   QStringLiteral("u"),      QStringLiteral("small"),
                                   QStringLiteral("sub"),  QStringLiteral("sup"),    QStringLiteral("br"),
                                   QStringLiteral("span"), QStringLiteral("mark"),   QStringLiteral("s")};
  // Expects a lower-case name, which PageNameHtml takes care of.
  return kept.contains(tag);
}

// The class names of a span's class attribute in the tag's text, each of letters, digits,
// "-" and "_" only; empty when there is none.
QString NameSpanClass(QStringView attrs) {
  static const QRegularExpression cls(QStringLiteral("(?:^|\\s)class\\s*=\\s*(?:\"([^\"]*)\"|'([^']*)'|([^\\s\"'>]+))"),
                                      QRegularExpression::CaseInsensitiveOption);
  const QRegularExpressionMatch m = cls.match(attrs.toString());
  if (!m.hasMatch()) return QString();
  // The three groups are alternatives (double quotes, single quotes, no quotes), so at most one
  // holds text and joining them picks it.
  const QString value = m.captured(1) + m.captured(2) + m.captured(3);
  static const QRegularExpression word(QStringLiteral("^[A-Za-z0-9_-]+$"));
  QStringList names;
  // Names with other characters are dropped one by one, and the valid ones remain.
  for (const QString& part : value.split(u' ', Qt::SkipEmptyParts))
    if (word.match(part).hasMatch()) names << part;
  return names.join(u' ');
}

} // namespace

// Rebuilds the name from the kept elements alone, so the result is balanced whatever the input
// nests. Other tags disappear but their text stays, stray angle brackets become entities, and
// ampersands pass unchanged.
QString PageNameHtml(const QString& name) {
  static const QRegularExpression tagAt(QStringLiteral("<(/?)([A-Za-z][A-Za-z0-9]*)([^<>]*)>"));
  QString out;
  QStringList open; // kept elements not yet closed, innermost last
  qsizetype i = 0;
  const qsizetype n = name.size();
  while (i < n) {
    const QChar c = name[i];
    if (c == u'>') {
      out += QStringLiteral("&gt;");
      ++i;
      continue;
    }
    if (c != u'<') {
      out += c;
      ++i;
      continue;
    }
    // Comments are tested before tags because "<!" does not match the tag pattern and would be
    // written out as text. One without an end swallows the rest of the name.
    if (name.mid(i, 4) == QLatin1String("<!--")) {
      const qsizetype end = name.indexOf(QLatin1String("-->"), i + 4);
      i = end < 0 ? n : end + 3;
      continue;
    }
    // Anchored, so the match must start at this "<" and cannot pick up a later tag.
    const QRegularExpressionMatch m =
        tagAt.match(name, i, QRegularExpression::NormalMatch, QRegularExpression::AnchorAtOffsetMatchOption);
    if (!m.hasMatch()) {
      out += QStringLiteral("&lt;");
      ++i;
      continue;
    }
    i += m.capturedLength(0);
    const bool closing = !m.captured(1).isEmpty();
    const QString tag = m.captured(2).toLower();
    if (!closing && (tag == QLatin1String("script") || tag == QLatin1String("style"))) {
      // Their content is no text of the name.
      const qsizetype end = name.indexOf(QStringLiteral("</") + tag, i, Qt::CaseInsensitive);
      // Leaves the loop rather than the function, so elements still open get their closing tags
      // below.
      if (end < 0) break;
      const qsizetype gt = name.indexOf(u'>', end);
      i = gt < 0 ? n : gt + 1;
      continue;
    }
    // i already stands behind the tag, so skipping here drops the tag alone.
    if (!KeptNameElement(tag)) continue;
    // Has no content and must not go on the open list, where it would later be given a closing
    // tag.
    if (tag == QLatin1String("br")) {
      if (!closing) out += QStringLiteral("<br>");
      continue;
    }
    if (closing) {
      // Closes the innermost element of that name together with all those opened inside it:
      // "<b><i>x</b>" gives "<b><i>x</i></b>". An "</i>" that follows finds nothing open and is
      // dropped.
      const qsizetype at = open.lastIndexOf(tag);
      if (at < 0) continue;
      while (open.size() > at) out += QStringLiteral("</") + open.takeLast() + u'>';
      continue;
    }
    QString start = u'<' + tag;
    if (tag == QLatin1String("span"))
      if (const QString cls = NameSpanClass(m.capturedView(3)); !cls.isEmpty())
        start += QStringLiteral(" class=\"") + cls + u'"';
    // All attributes but the class of a span are lost here, since only the name is written again.
    out += start + u'>';
    open.append(tag);
  }
  while (!open.isEmpty()) out += QStringLiteral("</") + open.takeLast() + u'>';
  return out;
}

// PageNameHtml runs first so that a stray "<" is text by the time HtmlToText looks for tags: "a <
// b" becomes "a &lt; b", then "a < b", and is escaped again at the end.
QString PageNameText(const QString& name) { return HtmlEscape(HtmlToText(PageNameHtml(name)).trimmed()); }
