/*
 * Shortens generated scripts and renames identifiers in them. MinifyJS cuts debug blocks if asked,
 * then runs TJSMinifier, which slides a window of two characters, A and B, over the text. Get and
 * Next deliver the characters, with a comment reduced to a space or a line break; Run decides from
 * the pair what may go; Action writes or drops A and refills the window. ReplaceScriptNames works
 * apart from this: it applies the lines of a name map one after another, and ReplaceOneName scans
 * the whole script for a single name.
 */
#include "sDVJSMin.h"

#include <QtCore/QRegularExpression>
#include <QtCore/QStringList>

#include <algorithm>

namespace {

// Both markers are negative, so no UTF-16 unit can equal them. kNone means that nothing was read
// ahead, which must stay distinct from having read ahead to the end.
constexpr int kEnd = -1;
constexpr int kNone = -2;

// Characters above 126 count as parts of identifiers, so a space between two non-ASCII names is
// kept.
bool IsAlphaNum(int c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
         c == '$' || c == '\\' || c > 126;
}

bool OneOf(int c, const char* set) {
  if (c < 0) return false;
  for (const char* p = set; *p; ++p)
    if (c == static_cast<unsigned char>(*p)) return true;
  return false;
}

class TJSMinifier {
public:
  // The input is held by reference, so the string passed in must outlive the object.
  TJSMinifier(const QString& input, bool keepLineBreaks)
      : FIn(input), FKeepLineBreaks(keepLineBreaks) {}

  QString Run() {
    FOut.reserve(FIn.size());
    // Starting as if after a line break lets a regular expression at the very beginning be
    // recognised; Put drops this break because the output is still empty.
    A = '\n';
    Action(3);
    // For "a = 1" the space after "a" moves into A, is dropped by Action(2) because "=" follows,
    // and the space after "=" is dropped by Action(3), which gives "a=1". In "return x" both
    // neighbours are identifier characters, so Action(1) writes the space.
    while (A != kEnd) {
      if (A == ' ') {
        Action(IsAlphaNum(B) ? 1 : 2);
      } else if (A == '\n') {
        if (B == ' ')
          Action(3);
        else if (OneOf(B, "(+-[{"))
          Action(1);
        else
          Action(IsAlphaNum(B) ? 1 : 2);
      } else if (B == '\n') {
        if (OneOf(A, "\"'`)+-]}"))
          Action(1);
        else
          Action(IsAlphaNum(A) ? 1 : 3);
      } else if (B == ' ') {
        Action(IsAlphaNum(A) ? 1 : 3);
      } else {
        Action(1);
      }
    }
    return FOut;
  }

private:
  const QString& FIn;
  const bool FKeepLineBreaks;
  QString FOut;
  qsizetype FPos = 0;
  int FLookAhead = kNone;
  int A = kEnd, B = kEnd;

  int Get() {
    int c = FLookAhead;
    FLookAhead = kNone;
    if (c == kNone) {
      if (FPos >= FIn.size()) return kEnd;
      c = FIn[FPos++].unicode();
      if (c == 0) { // a NUL ends the input
        FPos = FIn.size();
        return kEnd;
      }
    }
    if (c >= ' ' || c == '\n' || c == kEnd) return c;
    if (c == '\r') return '\n';
    return ' ';
  }

  int Peek() {
    FLookAhead = Get();
    return FLookAhead;
  }

  // Only a "/" needs a look ahead. A block comment becomes one space, so the words on its two
  // sides cannot join; a line comment becomes the line break that ends it.
  int Next() {
    int c = Get();
    if (c != '/') return c;
    const int p = Peek();
    if (p == '*') {
      Get();
      for (;;) {
        c = Get();
        if (c == kEnd) return kEnd; // a comment left open ends the script
        if (c == '*' && Peek() == '/') {
          Get();
          return ' ';
        }
      }
    }
    if (p == '/') {
      for (;;) {
        c = Get();
        if (c == '\n' || c == kEnd) return c;
      }
    }
    return c;
  }

  void Put(int c) {
    if (c == kEnd) return;
    if (c != '\n') {
      FOut.append(QChar(char16_t(c)));
    } else if (FKeepLineBreaks && !FOut.isEmpty()) {
      FOut.append(u'\n');
    } else if (!FOut.isEmpty() && !FOut.endsWith(u')') && !FOut.endsWith(u'+') &&
               !FOut.endsWith(u'}')) {
      FOut.append(u' ');
    }
  }

  // Inside literals characters go out as they are, line breaks included.
  void PutRaw(int c) {
    if (c != kEnd) FOut.append(QChar(char16_t(c)));
  }

  // The steps fall through: 1 writes A, moves B to A and reads a new B; 2 leaves out the writing;
  // 3 just replaces B.
  void Action(int d) {
    if (d <= 1) Put(A);
    if (d <= 2) {
      A = B;
      if (A == '\'' || A == '"' || A == '`') {
        const int quote = A;
        // The loop stops with the closing quote in A and not yet written; a later Action(1) writes
        // it like an ordinary character.
        for (;;) {
          PutRaw(A);
          A = Get();
          if (A == quote || A == kEnd) break;
          if (A == '\\') {
            PutRaw(A);
            A = Get();
            if (A == kEnd) break;
          }
        }
      }
    }
    if (d <= 3) {
      B = Next();
      // A slash opens a regular expression after one of these characters or a line break;
      // otherwise, as in "a/b", it passes as an ordinary character.
      if (B == '/' && (OneOf(A, "(,=:[!&|?{};") || A == '\n')) {
        Put(A);
        PutRaw(B);
        for (;;) {
          A = Get();
          if (A == '/' || A == kEnd) break;
          if (A == '\\') {
            PutRaw(A);
            A = Get();
            if (A == kEnd) break;
          }
          PutRaw(A);
        }
        B = Next();
      }
    }
  }
};

QString RemoveDebugBlocks(QString text) {
  static const QString kStart = QStringLiteral("// <DEBUG>");
  static const QString kStop = QStringLiteral("// </DEBUG>");
  qsizetype from = 0;
  for (;;) {
    const qsizetype start = text.indexOf(kStart, from);
    if (start < 0) break;
    const qsizetype stop = text.indexOf(kStop, start + kStart.size());
    // A block without its end marker stays in the script.
    if (stop < 0) break;
    text.remove(start, stop + kStop.size() - start);
    from = start;
  }
  return text;
}

bool IsWordChar(QChar c) {
  const char16_t u = c.unicode();
  return (u >= u'a' && u <= u'z') || (u >= u'A' && u <= u'Z') || (u >= u'0' && u <= u'9') ||
         u == u'_';
}

bool IsUpper(QChar c) {
  return c.unicode() >= u'A' && c.unicode() <= u'Z';
}

// The characters that may follow a name for it to count as the whole name.
bool EndsName(const QString& s, qsizetype at) {
  // "$" is not in the list, so the name "x" does not match at the start of "x$1".
  if (at >= s.size()) return true;
  static const QString kFollow = QStringLiteral("\n \"'|!%&()*+,-./:;<=>?[]^{}~");
  return kFollow.contains(s[at]);
}

// Index just after the literal that opens at i (a quote or backtick), or at the next
// unescaped closing character.
qsizetype SkipLiteral(const QString& s, qsizetype i, QChar close, bool escapes) {
  qsizetype j = i + 1;
  while (j < s.size()) {
    if (s[j] == close && (!escapes || s[j - 1] != u'\\')) return j + 1;
    ++j;
  }
  return s.size();
}

QString ReplaceOneName(QString s, const QString& name, const QString& value) {
  const bool constant = name.size() >= 3 && IsUpper(name[0]) && IsUpper(name[1]) && name[2] == u'_';
  if (!constant) {
    // These forms are replaced throughout the text, literals included, because the scan below
    // steps over template literals and would miss them.
    s.replace(QStringLiteral("${") + name + u'}', QStringLiteral("${") + value + u'}');
    s.replace(QStringLiteral("${") + name + u'[', QStringLiteral("${") + value + u'[');
    const QString bracketed = u'[' + value + u']';
    for (const char* form : {"[%1]", "[ %1]", "[%1 ]", "[ %1 ]"})
      s.replace(QString::fromLatin1(form).arg(name), bracketed);
  }
  qsizetype i = 0;
  while (i < s.size()) {
    const QChar c = s[i];
    if (IsWordChar(c)) {
      if (i + name.size() > s.size()) break; // no room left for the name
      // The comparison is made at the start of a word and the rest of a word that does not match
      // is skipped, so "id" is not found inside "grid".
      if (QStringView(s).mid(i, name.size()) == name && EndsName(s, i + name.size())) {
        const qsizetype after = i + name.size();
        if (i > 0 && s[i - 1] == u'%' && after < s.size() && s[after] == u'%') {
          i = after + 1; // a %NAME% placeholder stays
        } else {
          s.replace(i, name.size(), value);
          // Going on behind the inserted value keeps it from being scanned again, which matters
          // when the value contains the name.
          i += value.size();
        }
      }
      while (i < s.size() && IsWordChar(s[i])) ++i;
      continue;
    }
    // In "$.name" the word is a member of "$" and keeps its name, even if the map lists it.
    if (c == u'$' && i + 1 < s.size() && s[i + 1] == u'.') {
      i += 2;
      while (i < s.size() && IsWordChar(s[i])) ++i;
      continue;
    }
    // Literals are stepped over for ordinary names; for a constant the scan walks into them and
    // replaces there too.
    if (!constant) {
      if (c == u'\'' || c == u'"') {
        i = SkipLiteral(s, i, c, true);
        continue;
      }
      if (c == u'`') {
        i = SkipLiteral(s, i, c, false);
        continue;
      }
      if (c == u'/' && i > 0 && QStringLiteral("(,=[").contains(s[i - 1])) {
        i = SkipLiteral(s, i, c, true);
        while (i < s.size() && (s[i] == u'g' || s[i] == u'i')) ++i;
        continue;
      }
    }
    ++i;
  }
  return s;
}

} // namespace

QString MinifyJS(const QString& script, bool keepLineBreaks, bool removeDebug) {
  // The debug markers are comments themselves, so the blocks must be cut before the minifier
  // removes the markers and leaves the code between them.
  const QString input = removeDebug ? RemoveDebugBlocks(script) : script;
  return TJSMinifier(input, keepLineBreaks).Run();
}

QString ReplaceScriptNames(const QString& script, const QString& nameMap) {
  QStringList lines = nameMap.split(QRegularExpression(QStringLiteral("\r\n|\n|\r")));
  std::sort(lines.begin(), lines.end(),
            [](const QString& a, const QString& b) { return a.localeAwareCompare(b) < 0; });
  QString s = script;
  // Each line works on the result of the lines before it, from the last in sort order to the
  // first. With "a=c" and "b=a", a "b" first becomes "a" and then "c".
  for (auto it = lines.crbegin(); it != lines.crend(); ++it) {
    const QString& line = *it;
    if (line.startsWith(QStringLiteral("//"))) continue;
    const qsizetype eq = line.indexOf(u'=');
    if (eq < 0) continue;
    const QString name = line.left(eq).trimmed();
    if (name.isEmpty()) continue;
    // The cut is at the first "=", so a value may contain further ones; an empty value removes the
    // name.
    s = ReplaceOneName(s, name, line.mid(eq + 1).trimmed());
  }
  return s;
}
