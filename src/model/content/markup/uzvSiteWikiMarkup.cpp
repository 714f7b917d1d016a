/*
 * Turns light markup into HTML by a fixed series of passes that rewrite one string in place.
 * Wiki2Html first drops the removed blocks and escapes the rest, so the tags in the result come
 * from the later passes: paragraph markup, inline pairs, bare addresses, "[[" links, symbols and
 * line breaks. Each pass sees the tags written by those before it, so the order matters, and the
 * character sets around bare addresses are chosen to fit it. Passes that insert text move their
 * position past it to avoid reading their own output as markup.
 */
#include "uzvSiteWikiMarkup.h"
#include "uzvSymbolMarkup.h"

#include <QtCore/QStringView>

#include <algorithm>

#include "sDVHTMLUtils.h"
#include "sDVUtils.h"
#include "uzvSite.h"
#include "uzvTopic.h"
#include "uzvTopicList.h"

namespace {

// Characters that may stand before a bare address, and characters that end one.
const QString kBeforeWww = QStringLiteral("\t\n (,:;>[{");
// Unlike kBeforeWww this has no ";", so an http address right after an escaped character is not
// linked, while a www address there is.
const QString kBeforeHttp = QStringLiteral("\t\n (,:>[{");
const QString kEndWww = QStringLiteral("\t\r ),:;<]}");
const QString kEndHttp = QStringLiteral("\t\r ),:<]}");

// Escaped characters the escaping of the text writes; a ";" that ends a www address would
// cut one of them in two.
const QStringList kEscapedNames{QStringLiteral("amp"), QStringLiteral("lt"), QStringLiteral("gt"),
                                QStringLiteral("quot"), QStringLiteral("apos")};

bool StandsAfterAllowed(const QString& t, qsizetype pos, const QString& allowed) {
  return pos == 0 || allowed.contains(t.at(pos - 1));
}

// True when the text at pos is the target of a "[[" link: "[[" right before it (blanks
// skipped) and a "]]" somewhere after it.
bool IsLinkTarget(const QString& t, qsizetype pos) {
  qsizetype j = pos - 1;
  while (j >= 0 && t.at(j) == u' ') --j;
  return j >= 1 && t.at(j) == u'[' && t.at(j - 1) == u'[' && t.indexOf(QLatin1String("]]"), pos) >= 0;
}

// --- paragraph markup ---

// Lists whose items start with the mark at the start of a line.
void MakeLists(QString& t, QChar mark, const QString& listTag) {
  const auto isItemStart = [&t, mark](qsizetype i) {
    // A doubled mark is no item, which leaves "--deleted--" at the start of a line to the inline
    // pairs. The size test keeps the look at the next character inside the text.
    return i < t.size() - 1 && t.at(i) == mark && (i == 0 || t.at(i - 1) == u'\n') && t.at(i + 1) != mark;
  };
  // The whole text is wrapped in one paragraph at the end of Wiki2Html, so a block closes the
  // running paragraph before itself, and its closing text opens a new one.
  const QString open = QStringLiteral("</p><") + listTag + QStringLiteral("><li>");
  const QString nextItem = QStringLiteral("</li><li>");
  const QString close = QStringLiteral("</li></") + listTag + QStringLiteral("><p>");
  qsizetype pos = 0;
  for (;;) {
    qsizetype start = t.indexOf(mark, pos);
    while (start >= 0 && !isItemStart(start)) start = t.indexOf(mark, start + 1);
    if (start < 0) return;
    t.replace(start, 1, open);
    qsizetype cur = start + open.size();
    for (;;) {
      const qsizetype br = t.indexOf(kCrLf, cur);
      if (br < 0) {
        t += close;
        pos = t.size();
        break;
      }
      if (isItemStart(br + 2)) {
        // With the break removed, br is the place of the next item's mark, which the item tags
        // then replace. For "-a", break, "-b" this gives one list with the items a and b.
        t.remove(br, 2);
        t.replace(br, 1, nextItem);
        cur = br + nextItem.size();
      } else {
        // The break goes away with the end of the list, so the next line then follows a tag and
        // not a line feed.
        t.replace(br, 2, close);
        pos = br + close.size();
        break;
      }
    }
  }
}

// "+" runs at the start of a line (or right after an inserted tag) open headings h3 to h6
// that end after the line's break.
void MakeHeadings(QString& t) {
  qsizetype i = 0;
  while ((i = t.indexOf(u'+', i)) >= 0) {
    qsizetype j = i - 1;
    while (j >= 0 && t.at(j) == u' ') --j;
    // The ">" counts as a line start because a list or heading just before has put its closing
    // tags there. Blanks before the "+" are skipped.
    if (i != 0 && !(j >= 0 && (t.at(j) == u'\n' || t.at(j) == u'>'))) {
      ++i;
      continue;
    }
    qsizetype n = 0;
    while (i + n < t.size() && t.at(i + n) == u'+') ++n;
    // One "+" gives h3, two h4, three h5; four or more stay at h6.
    const QString level = QString::number(std::min<qsizetype>(n + 2, 6));
    const QString open = QStringLiteral("</p><h") + level + QLatin1Char('>');
    const QString close = QStringLiteral("</h") + level + QStringLiteral("><p>");
    t.replace(i, n, open);
    const qsizetype br = t.indexOf(kCrLf, i + open.size());
    if (br < 0) {
      t += close;
      i = t.size();
    } else {
      // The closing tags go in after the CR LF, so the break stays inside the heading and the next
      // line begins right after the new paragraph tag.
      t.insert(br + 2, close);
      i = br + 2 + close.size();
    }
  }
}

void MakeCentredBlocks(QString& t) {
  static const QString open = QStringLiteral("</p><p class=\"ta-center\">");
  static const QString close = QStringLiteral("</p><p>");
  qsizetype p = 0;
  while ((p = t.indexOf(QLatin1String("::"), p)) >= 0) {
    // Starting at p + 3 asks for at least one character between the marks. An opening mark without
    // a partner ends the pass and stays as text.
    const qsizetype c = t.indexOf(QLatin1String("::"), p + 3);
    if (c < 0) return;
    // The closing mark is replaced first so that p stays valid. The opening tags then shift
    // everything behind them by open.size() - 2, which the new p allows for.
    t.replace(c, 2, close);
    t.replace(p, 2, open);
    p = c + (open.size() - 2) + close.size();
  }
}

// --- inline markup ---

// True when the "//" at i is the one of a web address's scheme.
bool IsSchemeSlashes(const QString& t, qsizetype i) {
  // Five characters are enough for both schemes, as "ttps:" is the end of "https:". Without this
  // test the slashes of two addresses would be taken for an italic pair.
  if (i < 5) return false;
  const QStringView before = QStringView(t).mid(i - 5, 5);
  return before.compare(QLatin1String("http:"), Qt::CaseInsensitive) == 0 ||
         before.compare(QLatin1String("ttps:"), Qt::CaseInsensitive) == 0;
}

void MakePairs(QString& t, const QString& open, const QString& close, const QString& openTag,
               const QString& closeTag) {
  const bool slashes = open == QLatin1String("//");
  const auto find = [&t, slashes](const QString& marker, qsizetype from) {
    qsizetype i = t.indexOf(marker, from);
    while (slashes && i >= 0 && IsSchemeSlashes(t, i)) i = t.indexOf(marker, i + 1);
    return i;
  };
  qsizetype pos = 0;
  qsizetype p;
  while ((p = find(open, pos)) >= 0) {
    const qsizetype from = p + open.size();
    const qsizetype c = find(close, from);
    // A pair needs content: for "****" the closing mark is found at 2, equal to from, so nothing
    // is replaced and the search goes on behind the first mark. The closing mark is replaced
    // before the opening one to keep p valid.
    if (c > from) {
      t.replace(c, close.size(), closeTag);
      t.replace(p, open.size(), openTag);
      pos = p + openTag.size();
    } else {
      pos = p + 2;
    }
  }
}

// --- bare addresses ---

// Links every bare address that starts with the prefix (found in any case).
void LinkBareAddresses(QString& t, const QString& prefix, bool www) {
  const QString& before = www ? kBeforeWww : kBeforeHttp;
  const QString& ends = www ? kEndWww : kEndHttp;
  qsizetype p = 0;
  while ((p = t.indexOf(prefix, p, Qt::CaseInsensitive)) >= 0) {
    if (!StandsAfterAllowed(t, p, before) || IsLinkTarget(t, p)) {
      p += prefix.size();
      continue;
    }
    qsizetype e = www ? p : p + prefix.size();
    while (e < t.size() && !ends.contains(t.at(e))) ++e;
    qsizetype len = e - p;
    if (www && e < t.size() && t.at(e) == u';') {
      // The ";" ended the address inside an escaped character: that character stays outside.
      const qsizetype amp = t.lastIndexOf(u'&', e);
      if (amp >= p && kEscapedNames.contains(t.mid(amp + 1, e - amp - 1))) len = amp - p;
    }
    // One full stop at the end is taken as the end of the sentence and left outside the link.
    if (len > 0 && t.at(p + len - 1) == u'.') --len;
    const QString address = t.mid(p, len);
    const QString link = QStringLiteral("<a target=\"_blank\" href=\"") + (www ? QStringLiteral("http://") : QString()) +
                         address + QStringLiteral("\">") + address + QStringLiteral("</a>");
    t.replace(p, len, link);
    p += link.size();
  }
}

bool IsMailChar(QChar c) {
  const char16_t u = c.unicode();
  return (u >= u'a' && u <= u'z') || (u >= u'A' && u <= u'Z') || (u >= u'0' && u <= u'9') || u == u'-' ||
         u == u'.' || u == u'_';
}

void LinkBareMailAddresses(QString& t) {
  qsizetype at = 0;
  while ((at = t.indexOf(u'@', at)) >= 0) {
    qsizetype l = at;
    while (l > 0 && IsMailChar(t.at(l - 1))) --l;
    qsizetype r = at + 1;
    while (r < t.size() && IsMailChar(t.at(r))) ++r;
    // The length counts the "@" too, so three characters are the least that is taken. The run must
    // also end at the end of the text or at one of the end characters; followed by "/" or a second
    // "@" it is left alone.
    if (r - l <= 2 || !StandsAfterAllowed(t, l, kBeforeWww) || (r < t.size() && !kEndWww.contains(t.at(r))) ||
        IsLinkTarget(t, l)) {
      ++at;
      continue;
    }
    if (t.at(r - 1) == u'.') --r;
    const QString address = t.mid(l, r - l);
    const QString link = MakeProtectedMailtoLink(address, address, QString(), QString());
    t.replace(l, r - l, link);
    at = l + link.size();
  }
}

// --- links ---

QString LinkClassAttr(const QString& style, bool hasStyle) {
  // hasStyle tells "[[a|b]]", which gets no class, from "[[a|b|]]", whose empty style gives a
  // plain button. A style outside the list also gives "btn", so its text never reaches the
  // attribute.
  if (!hasStyle) return QString();
  static const QStringList colours{QStringLiteral("primary"), QStringLiteral("info"),    QStringLiteral("success"),
                                   QStringLiteral("warning"), QStringLiteral("danger"), QStringLiteral("inverse")};
  QString cls;
  if (colours.contains(style)) cls = QStringLiteral("btn btn-") + style;
  else if (style == QLatin1String("disabled")) cls = QStringLiteral("btn disabled");
  else cls = QStringLiteral("btn");
  return QStringLiteral(" class=\"") + cls + QLatin1Char('"');
}

// Schemes a link target may carry as it is; any other target gets the pass's scheme in
// front, so light markup (which also comes from AI answers) never links a script or a local
// file.
bool IsAllowedUrlScheme(const QString& s) {
  static const QStringList allowed{QStringLiteral("http"), QStringLiteral("https"), QStringLiteral("ftp"),
                                   QStringLiteral("mailto")};
  return allowed.contains(s, Qt::CaseInsensitive);
}

} // namespace

QString RemoveObsoletePagePlaceholders(const QString& text) {
  // Letter case counts here and in the removal, so "%zv-date%" stays, as does a "%ZV-" name that
  // is not in the list.
  if (!text.contains(QLatin1String("%ZV-"))) return text;
  static const char* const placeholders[] = {
      "%ZV-DATE%",      "%ZV-ML%",         "%ZV-SEARCH%",       "%ZV-SHOPCART%",
      "%ZV-CALENDAR%",  "%ZV-LANGBAR%",    "%ZV-FAVORITE-BTN%", "%ZV-FAVORITE-LINK%",
      "%ZV-RSS-SMALL%", "%ZV-RSS-NORMAL%", "%ZV-RSS-LARGE%",
  };
  QString result = text;
  for (const char* p : placeholders) result.remove(QLatin1String(p), Qt::CaseSensitive);
  return result;
}

void ReplaceSymbolMarkup(QString& html) {
  if (!html.contains(QLatin1String("((")) && !html.contains(QLatin1String("&lt;&lt;")) &&
      !html.contains(QLatin1String("&gt;&gt;")))
    return;
  // Expects escaped text: "<<" is matched only as two "&lt;". The letters must be lower case, so
  // "((C))" stays as it is.
  html.replace(QLatin1String("((c))"), QLatin1String("&copy;"));
  html.replace(QLatin1String("((r))"), QLatin1String("&reg;"));
  html.replace(QLatin1String("((tm))"), QLatin1String("&trade;"));
  html.replace(QLatin1String("&lt;&lt;"), QLatin1String("&laquo;"));
  html.replace(QLatin1String("&gt;&gt;"), QLatin1String("&raquo;"));
}

// The text must use CR LF breaks, since the block passes look for both characters to find the end
// of a line.
QString TZvSiteWikiMarkup::Wiki2Html(const QString& text, TWikiOptions options) const {
  const TZvSite& site = Site();
  // The blocks are removed before the escaping, after which their tags would no longer be found.
  QString t = ReplaceBetween(text, QStringLiteral("<nowiki>"), QStringLiteral("</nowiki>"), QString(), true, true);
  t = ReplaceBetween(t, QStringLiteral("<html>"), QStringLiteral("</html>"), QString(), true, true);
  t = RemoveObsoletePagePlaceholders(t);
  t = ReplaceBetween(t, QStringLiteral("((("), QStringLiteral(")))"), QString(), true, true);
  // Has to come before every pass that writes tags, or those tags would be escaped as well. From
  // here on, "<" from the text is "&lt;".
  t = HtmlEscape(t);
  if (t.isEmpty()) return QString();
  t.replace(u'\t', QString(16, u' '));

  // Lists go before the inline pairs and headings after the lists, because MakeHeadings accepts a
  // "+" right behind the tags that close a list.
  if (options & woParagraph) {
    MakeLists(t, u'-', QStringLiteral("ul"));
    MakeLists(t, u'#', QStringLiteral("ol"));
    MakeHeadings(t);
    MakeCentredBlocks(t);
  }

  static const struct {
    const char *open, *close, *openTag, *closeTag;
  } pairs[] = {
      {"**", "**", "<strong>", "</strong>"}, {"*!", "!*", "<strong>", "</strong>"}, {"//", "//", "<em>", "</em>"},
      {"--", "--", "<del>", "</del>"},       {"__", "__", "<u>", "</u>"},           {"^^", "^^", "<sup>", "</sup>"},
      {"_^", "^_", "<sub>", "</sub>"},
  };
  for (const auto& m : pairs)
    MakePairs(t, QString::fromLatin1(m.open), QString::fromLatin1(m.close), QString::fromLatin1(m.openTag),
              QString::fromLatin1(m.closeTag));

  if (options & woParseUri) {
    LinkBareAddresses(t, QStringLiteral("www."), true);
    LinkBareAddresses(t, QStringLiteral("http://"), false);
    LinkBareAddresses(t, QStringLiteral("https://"), false);
    LinkBareMailAddresses(t);
  }

  // Links.
  qsizetype p = 0;
  while ((p = t.indexOf(QLatin1String("[["), p)) >= 0) {
    // The escaped "\[[" is only stepped over here; its backslash goes after the loop, when nothing
    // can take the brackets for a link any more.
    if (p > 0 && t.at(p - 1) == u'\\') {
      p += 2;
      continue;
    }
    const qsizetype e = t.indexOf(QLatin1String("]]"), p + 2);
    if (e < 0) break;
    QString target = t.mid(p + 2, e - p - 2);
    QString label = target, style;
    bool hasStyle = false;
    // "[[t|l|s]]" gives target t, label l and style s. Without a bar the label is the target
    // itself, and bars after the second belong to the style.
    if (const qsizetype bar = target.indexOf(u'|'); bar >= 0) {
      label = target.mid(bar + 1);
      target.truncate(bar);
      if (const qsizetype bar2 = label.indexOf(u'|'); bar2 >= 0) {
        style = label.mid(bar2 + 1);
        hasStyle = true;
        label.truncate(bar2);
      }
    }
    const QString cls = LinkClassAttr(style, hasStyle);

    const TZvTopic* topic = nullptr;
    if (const TZvTopicList* topics = site.TopicList()) {
      if (target.startsWith(QLatin1String("../")) || target.startsWith(QLatin1String("./"))) {
        // Only the part up to the next slash names the topic, in lower case: "../Abc/x" looks up
        // "abc".
        const QString uid = target.mid(target.startsWith(QLatin1String("../")) ? 3 : 2).toLower();
        topic = topics->GetTopicByUID(uid.section(u'/', 0, 0));
      } else if (!target.isEmpty()) {
        // The escaping wrote apostrophes as "&apos;", which the entity table does not hold.
        topic = topics->GetTopicByName(HtmlDecodeEntities(target).replace(QLatin1String("&apos;"), QLatin1String("'")));
      }
    }

    QString link;
    // A topic that was found wins over the other readings, so a topic whose name holds "@" or is
    // "#" is linked as a topic.
    if (topic && topic->GetType() == QLatin1String("external")) {
      link = QStringLiteral("<a") + cls + QStringLiteral(" href=\"TOPIC_UID_") + topic->GetTopicUID() +
             (topic->GetExternalOpenNew() ? QStringLiteral("\" target=\"_new") : QString()) + QStringLiteral("\">") +
             label + QStringLiteral("</a>");
    } else if (topic) {
      link = QStringLiteral("<a") + cls + QStringLiteral("  href=\"TOPIC_UID_") + topic->GetTopicUID() +
             QStringLiteral("\">") + label + QStringLiteral("</a>");
    } else if (target.contains(u'@')) {
      link = MakeProtectedMailtoLink(target, label, QString(), cls);
    } else if (target == QLatin1String("#")) {
      link = QStringLiteral("<a") + cls + QStringLiteral(" href=\"#\">") + label + QStringLiteral("</a>");
    } else {
      // A target is taken as a full address only when it starts with an allowed scheme and
      // "://" (blanks before it are ignored).
      const QString address = TrimLeftText(target);
      const qsizetype scheme = address.indexOf(QLatin1String("://"));
      const bool full = scheme >= 0 && scheme == address.indexOf(u':') && IsAllowedUrlScheme(address.left(scheme));
      link = QStringLiteral("<a") + cls + QStringLiteral(" target=\"_blank\" href=\"") +
             (full ? QString() : site.FGP_HTTP_S) + target + QStringLiteral("\">") + label + QStringLiteral("</a>");
    }
    t.replace(p, e + 2 - p, link);
    p += link.size();
  }
  t.replace(QLatin1String("\\[["), QLatin1String("[["));

  // Runs after the links so that a topic name holding "<<" or "((c))" is still compared as it was
  // written.
  ReplaceSymbolMarkup(t);

  if (options & woParagraph) {
    t.replace(QLatin1String("\r\n\r\n"), QLatin1String("</p><p>"));
    // A text that is just a list starts with a closing and ends with an opening paragraph tag; the
    // wrapping makes both into empty paragraphs, which the loop below removes.
    t = QStringLiteral("<p>") + t + QStringLiteral("</p>");
    // Drops breaks left at the edge of a paragraph, such as the third of three breaks in a row or
    // the empty line after a heading.
    t.replace(QLatin1String("<p>\r\n"), QLatin1String("<p>"));
    t.replace(QLatin1String("\r\n</p>"), QLatin1String("</p>"));
    while (t.contains(QLatin1String("<p></p>"))) t.remove(QLatin1String("<p></p>"));
  }
  // Comes last because the passes above find line ends and empty lines by their CR LF.
  t.replace(kCrLf, QLatin1String("<br>"));
  return t;
}

// The cast holds only because the object is the base part of a TZvSite; calling Wiki2Html on a
// TZvSiteWikiMarkup that stands alone would be undefined behaviour.
const TZvSite& TZvSiteWikiMarkup::Site() const { return static_cast<const TZvSite&>(*this); }
