/*
 * Turns a stored link description into editable values and turns such values back into an anchor
 * element. Reading cuts out icon, text, classes and target first and leaves the address to
 * ReadAddress, which picks the link kind from the prefix. Writing builds the bare address and the
 * content, then adds parameters, overlay marking and scrolling before it quotes everything as
 * attributes. The two directions mirror each other: the overlay parameter, the "_parent" target
 * and the script escapes that WriteLink produces are undone by ReadLinkMarkers, so a change to one
 * side needs its counterpart in the other.
 */
#include "uzvLinkMarkers.h"
#include "uzvTopic.h"

#include <QtCore/QStringList>

#include "sDVCypher.h"
#include "sDVHTMLUtils.h"
#include "sDVUtils.h"
#include "uzvIconMarkers.h"
#include "uzvServiceLinks.h"

namespace {

const QString kMediaRef = QStringLiteral("MEDIA_UID_");
const QString kPhoneOnly = QStringLiteral("design{visible-phone}");
const QString kHiddenOnPhone = QStringLiteral("design{hidden-phone}");
const QString kOverlayMarker = QStringLiteral("design{tos cboxElement}");
const QString kOverlayClass = QStringLiteral("tos cboxElement");
const QString kNoTheme = QStringLiteral("zvtheme=no");

// The parameters of a placeholder link name a topic or a footer section still to be made.
bool IsPlaceholderParams(const QString& params) {
  return params.startsWith(QLatin1String("topic-p")) || params.startsWith(QLatin1String("footerfat_s")) ||
         params.startsWith(QLatin1String("foot-sec"));
}

bool IsWebAddress(const QString& a) {
  // Relative addresses that begin with "./" or "../" count as web addresses too. The comparison is
  // case-sensitive.
  for (const char* prefix : {"http://", "https://", "ftp://", "ftps://", "./", "../"})
    if (a.startsWith(QLatin1String(prefix))) return true;
  return false;
}

// Script code inside an attribute: double quote, backslash and apostrophe as the three escapes.
QString EncodeScript(QString code) {
  // None of the three escapes contains a character that a later replacement looks for, so the
  // steps do not disturb each other. The code f('a') becomes f(²^²a²^²).
  return code.replace(u'"', QStringLiteral("²¨²")).replace(u'\\', QStringLiteral("°²°")).replace(u'\'', QStringLiteral("²^²"));
}
QString DecodeScript(QString code) {
  return code.replace(QStringLiteral("²¨²"), QStringLiteral("\""))
      .replace(QStringLiteral("°²°"), QStringLiteral("\\"))
      .replace(QStringLiteral("²^²"), QStringLiteral("'"));
}

// A title as the user reads it, and as written into its single-quoted attribute.
QString DecodeTitle(QString title) {
  // The ampersand comes last: "&amp;quot;" has to end as the literal text "&quot;", and decoding
  // "&amp;" first would turn it into a double quote.
  return title.replace(QStringLiteral("&quot;"), QStringLiteral("\""))
      .replace(u'\u2019', u'\'')
      .replace(QStringLiteral("&amp;"), QStringLiteral("&"));
}
QString EncodeTitle(QString title) {
  // The ampersand comes first, or the one in a fresh "&quot;" would be escaped again. The
  // apostrophe becomes a typographic one because the attribute is single-quoted; DecodeTitle turns
  // it back, so a typographic apostrophe typed by the user also returns as a plain one.
  return title.replace(u'&', QStringLiteral("&amp;")).replace(u'"', QStringLiteral("&quot;")).replace(u'\'', u'\u2019');
}

// A value carried into an attribute as it was read (class words, target, rel), so that the
// attribute ends where it should.
QString AttrValue(const QString& value) { return HtmlEscape(value); }

// Removes the first occurrence of what and trims; false when there is none.
bool CutFirst(QString& s, const QString& what) {
  // Without a match the text stays as it was, untrimmed, so the caller has to trim in that case.
  if (!ReplaceFirst(s, what, QString())) return false;
  s = s.trimmed();
  return true;
}

// The known button style the class words begin with (the longest), and the other words.
void SplitClassWords(const QString& words, TZvLinkValues& link) {
  QString best;
  // A style counts only up to a word boundary. "btn btn-primary btn-large" gives the style "btn
  // btn-primary" and the other word "btn-large", while "btn-large" alone matches no style and goes
  // to the other words whole.
  for (const QString& style : LinkButtonStyles())
    if (!style.isEmpty() && style.size() > best.size() &&
        (words == style || words.startsWith(style + u' ')))
      best = style;
  link.ButtonStyle = best;
  link.OtherClasses = words.mid(best.size()).trimmed();
}

QString JoinWords(const QString& a, const QString& b) {
  if (a.isEmpty()) return b;
  if (b.isEmpty()) return a;
  return a + u' ' + b;
}

void ReadAddress(const QString& a, TZvLinkValues& link) {
  if (a.startsWith(QLatin1String("mailto:"))) {
    link.Kind = TZvLinkKind::Email;
    link.Address = a.mid(7);
  } else if (a.startsWith(QLatin1String("tel:"))) {
    link.Kind = TZvLinkKind::Phone;
    link.Address = a.mid(4);
  } else if (a.startsWith(QLatin1String("sms:"))) {
    link.Kind = TZvLinkKind::Sms;
    // The message is what follows the last "=": "sms:123?&body=Hi%20you" gives the message "Hi
    // you" and the number 123. Without a message the whole rest stays in the address, a query
    // included.
    const qsizetype eq = a.lastIndexOf(u'=');
    link.SmsMessage = eq < 0 ? QString() : UrlDecodeUTF8(a.mid(eq + 1)).replace(QStringLiteral("%20"), QStringLiteral(" "));
    const QString rest = a.mid(4);
    link.Address = link.SmsMessage.isEmpty() ? rest : TextBeforeChar(u'?', rest, true);
  } else if (a.startsWith(QLatin1String("javascript:"))) {
    link.Kind = TZvLinkKind::Script;
    link.Address = DecodeScript(a.mid(11));
  } else if (IsWebAddress(a)) {
    link.Kind = TZvLinkKind::Web;
    const QString placeholder = PlaceholderLinkAddress();
    // Only the placeholder address with known parameters is split. The query of any other web
    // address stays part of Address, and WriteLink relies on the same test to put the parameters
    // back.
    if (a.startsWith(placeholder + u'?') && IsPlaceholderParams(a.mid(placeholder.size() + 1))) {
      link.Address = placeholder;
      link.Params = TextAfterChar(u'?', a);
    } else {
      link.Address = QString(a).replace(QStringLiteral("%27"), QStringLiteral("'"));
    }
  } else if (a.startsWith(u'#')) {
    link.Kind = TZvLinkKind::Topic;
    link.CurrentPage = true;
    link.ScrollFlag = true;
    // WriteLink appends "?zvscroll" to such addresses, so the bookmark ends at the question mark:
    // "#top?zvscroll" gives "top".
    const qsizetype q = a.indexOf(u'?');
    link.Bookmark = (q < 0 ? a : a.left(q)).mid(1);
  } else if (a.startsWith(kTopicRef)) {
    link.Kind = TZvLinkKind::Topic;
    QString rest = a;
    // The query is cut off before the bookmark is looked for, because a stored topic address has
    // the order uid, "#" bookmark, "?" parameters.
    const qsizetype q = a.indexOf(u'?');
    if (q >= 0) {
      QString params = a.mid(q + 1);
      // The three attempts take one neighbouring "&" along where there is one: "a=1&zvtheme=no"
      // and "zvtheme=no&a=1" both leave "a=1". WriteLink adds the parameter again for overlay
      // links, so leaving it in would double it.
      if (!ReplaceFirst(params, u'&' + kNoTheme, QString()) && !ReplaceFirst(params, kNoTheme + u'&', QString()))
        ReplaceFirst(params, kNoTheme, QString());
      link.Params = params;
      rest = a.left(q);
    }
    const qsizetype hash = rest.indexOf(u'#');
    if (hash >= 0) {
      link.Bookmark = rest.mid(hash + 1);
      rest = rest.left(hash);
    }
    link.TopicUID = rest.mid(kTopicRef.size());
  } else if (a.startsWith(kMediaRef)) {
    link.Kind = TZvLinkKind::File;
    link.MediaID = a.mid(kMediaRef.size());
  } else {
    // An empty or unrecognised address becomes a topic link with no topic chosen; the address text
    // itself is not kept.
    link.Kind = TZvLinkKind::Topic;
  }
}

// The address of the link's kind, before parameters and scrolling are added.
QString WriteAddress(const TZvLinkValues& link, const TZvLinkWriteContext& context) {
  switch (link.Kind) {
  case TZvLinkKind::Web:
    return link.Address.trimmed().replace(u'\'', QStringLiteral("%27"));
  case TZvLinkKind::Email:
    return QStringLiteral("mailto:") + link.Address;
  case TZvLinkKind::File:
    return kMediaRef + link.MediaID;
  case TZvLinkKind::Phone:
    return QStringLiteral("tel:") + link.Address;
  case TZvLinkKind::Sms: {
    QString a = QStringLiteral("sms:") + link.Address;
    // A message of blanks only is left out. Double quotes are dropped from the message, and a "+"
    // in the encoded text is written as %20, which ReadAddress turns back into a blank.
    if (!link.SmsMessage.trimmed().isEmpty())
      a += QStringLiteral("?&body=") +
           UrlEncodeUTF8(QString(link.SmsMessage).remove(u'"')).replace(u'+', QStringLiteral("%20"));
    return a;
  }
  case TZvLinkKind::Script:
    return QStringLiteral("javascript:") + EncodeScript(link.Address.trimmed());
  case TZvLinkKind::Topic:
    // The full form with the topic's uid is written here even for the current page; WriteLink
    // shortens it to the part from "#" when ScrollFlag is set.
    if (link.CurrentPage) return kTopicRef + context.CurrentTopicUID + u'#' + link.Bookmark;
    return kTopicRef + link.TopicUID + (link.Bookmark.isEmpty() ? QString() : u'#' + link.Bookmark);
  }
  return {};
}

// The icon's markup and the text, in their order.
QString WriteContent(const TZvLinkValues& link, const TZvLinkWriteContext& context) {
  const QString text = RemoveZeroWidthSpaces(link.Text).replace(u'"', QStringLiteral("&quot;"));
  QString icon = link.Icon;
  if (icon.isEmpty()) return text;
  const bool before = link.IconLeftAlign;
  auto place = [&](const QString& markup) { return before ? markup + text : text + markup; };
  // A symbol without a digit takes the caller's last size, held within 0 to 5, and then runs
  // through the two-character case below. With a last size of 2 it is written at 2em; with 0 its
  // size text is empty and the plain character is placed.
  if (icon.size() == 1) icon += QString::number(qBound(0, context.LastSymbolSize, 5));
  if (icon.size() == 2) {
    const QString size = SymbolSizeText(icon[1].digitValue());
    if (size.isEmpty() || !context.AllowPictureIcons) return place(icon.left(1));
    return place(QStringLiteral("<span style='font-size:") + size + QStringLiteral("'>") + icon[0] +
                 QStringLiteral("</span>"));
  }
  if (icon.startsWith(QLatin1String("fa fa-")) || icon.startsWith(QLatin1String("icon-")))
    return place(QStringLiteral("<i class='") + AttrValue(icon) + QStringLiteral("' style='margin-") +
                 (before ? QStringLiteral("right") : QStringLiteral("left")) + QStringLiteral(":8px'>&#8203;</i>"));
  // A bare media id gets its prefix here, so both forms of Icon lead to the same source.
  const QString source = (icon.startsWith(kMediaRef) ? icon : kMediaRef + icon).replace(u'\'', QStringLiteral("%27"));
  // The margin belongs on the side that faces the text. An icon before the text needs it on the
  // right in left-to-right writing and on the left in right-to-left writing; for an icon after the
  // text it is the other way round.
  const bool marginRight = before != context.RightToLeft;
  return place(QStringLiteral("<img align='absmiddle' style='margin-") +
               (marginRight ? QStringLiteral("right") : QStringLiteral("left")) + QStringLiteral(":8px' src='") +
               source + QStringLiteral("' alt=''>"));
}

} // namespace

const QStringList& LinkButtonStyles() {
  static const QStringList styles = {
      QString(),
      QStringLiteral("btn"),
      QStringLiteral("btn btn-primary"),
      QStringLiteral("btn btn-info"),
      QStringLiteral("btn btn-success"),
      QStringLiteral("btn btn-warning"),
      QStringLiteral("btn btn-danger"),
      QStringLiteral("btn btn-inverse"),
      QStringLiteral("btn disabled"),
  };
  return styles;
}

QString PlaceholderLinkAddress() { return MakerSiteBase() + u'/'; }

TZvLinkValues ReadLinkMarkers(const QString& spec, TZvLinkMode mode) {
  const bool picture = mode == TZvLinkMode::Picture;
  TZvLinkValues link;
  // Icon and its side.
  link.IconLeftAlign = !MarkerValue(spec, QStringLiteral("ZVLK-ICOSTYLE")).contains(QLatin1String("margin-left"));
  link.Icon = TextAfterChar(u'\\', MarkerValue(spec, QStringLiteral("ZVTI-ICOFILE")).replace(u'/', u'\\'), true);
  // The icon font is used only when no icon file is given. A symbol found in the text further down
  // replaces either of them.
  if (link.Icon.isEmpty()) link.Icon = MarkerValue(spec, QStringLiteral("ZVTI-ICOFONT"));
  // Rel.
  link.Rel = MarkerValue(spec, QStringLiteral("ZVLK-REL"));
  if (link.Rel.isEmpty()) link.Rel = TextBetween(spec, QStringLiteral(" rel='"), QStringLiteral("'"));
  // Text: a symbol at its start or end (of a text of two or more characters) is the icon.
  link.Text = MarkerValue(spec, QStringLiteral("ZVLK-TEXT")).replace(QStringLiteral("&quot;"), QStringLiteral("\""));
  // A text that is a single symbol stays text, as taking it for the icon would leave the link
  // without any. When both ends carry a symbol, the first becomes the icon and the last remains in
  // the text.
  if (link.Text.size() >= 2) {
    if (IsLinkSymbol(link.Text.front())) {
      link.Icon = link.Text.left(1);
      link.IconLeftAlign = true;
      link.Text.remove(0, 1);
    } else if (IsLinkSymbol(link.Text.back())) {
      link.Icon = link.Text.right(1);
      link.IconLeftAlign = false;
      link.Text.chop(1);
    }
  }
  link.Title = DecodeTitle(MarkerValue(spec, QStringLiteral("ZVLK-TITLE")));
  // Class list: visibility and overlay markers, then the style and the words beside it.
  QString classes = picture ? TextBetween(spec, QStringLiteral("class=\""), QStringLiteral("\""))
                            : MarkerValue(spec, QStringLiteral("ZVLK-BTN"));
  // The last branch trims because CutFirst does so only on a match, and SplitClassWords needs the
  // style at the very start of the words.
  if (CutFirst(classes, kPhoneOnly)) link.Visibility = TZvLinkVisibility::PhoneOnly;
  else if (CutFirst(classes, kHiddenOnPhone)) link.Visibility = TZvLinkVisibility::HiddenOnPhone;
  else classes = classes.trimmed();
  // The overlay marker contains these words, so one test finds both forms. The marker is cut
  // first, since removing the words from inside it would leave "design{}" among the classes.
  if (classes.contains(kOverlayClass)) {
    link.Overlay = true;
    CutFirst(classes, kOverlayMarker);
    CutFirst(classes, kOverlayClass);
  }
  if (picture) link.OtherClasses = classes;
  else SplitClassWords(classes, link);
  // Target.
  if (!link.Overlay) {
    link.Target = MarkerValue(spec, QStringLiteral("ZVLK-TARGET"));
    if (picture && link.Target.isEmpty()) {
      if (spec.contains(QLatin1String("_blank"))) link.Target = QStringLiteral("_blank");
      else if (spec.contains(QLatin1String("_top"))) link.Target = QStringLiteral("_top");
    }
    // WriteLink stores "_blank" of a topic link as "_parent", so it is mapped back here, whatever
    // target was read before.
    if (spec.contains(QLatin1String("_parent"))) link.Target = QStringLiteral("_blank");
  }
  // Address: in a stored anchor, from its href and title attributes.
  QString address = MarkerValue(spec, QStringLiteral("ZVLK-HREF"));
  // A description without its own address marker is taken as the stored anchor, and then the title
  // comes from the anchor as well. WriteLink puts the title in single quotes in both modes, which
  // is why only that form is searched.
  if (picture && address.isEmpty()) {
    address = TextBetween(spec, QStringLiteral("href='"), QStringLiteral("'"));
    if (address.isEmpty()) address = TextBetween(spec, QStringLiteral("href=\""), QStringLiteral("\""));
    link.Title = DecodeTitle(TextBetween(spec, QStringLiteral("title='"), QStringLiteral("'")));
  }
  // Has to precede ReadAddress, which sets the flag for "#" addresses but does not clear it.
  link.ScrollFlag = address.isEmpty();
  ReadAddress(address, link);
  return link;
}

TZvLinkMarkup WriteLink(const TZvLinkValues& link, TZvLinkMode mode, const TZvLinkWriteContext& context) {
  const bool picture = mode == TZvLinkMode::Picture;
  TZvLinkMarkup r;
  QString address = WriteAddress(link, context);
  r.Content = WriteContent(link, context);
  QString markers;
  if (link.Visibility == TZvLinkVisibility::PhoneOnly) markers = kPhoneOnly;
  else if (link.Visibility == TZvLinkVisibility::HiddenOnPhone) markers = kHiddenOnPhone;
  r.Target = link.Target;
  // The blank in front stays even when there is no visibility marker, so the class list "btn" of
  // an overlay link gets two blanks before the marker.
  if (link.Overlay) markers += u' ' + kOverlayMarker;
  else if (link.Kind == TZvLinkKind::Topic && r.Target == QLatin1String("_blank")) r.Target = QStringLiteral("_parent");
  // Parameters.
  if (link.Kind == TZvLinkKind::Web && address == PlaceholderLinkAddress() && IsPlaceholderParams(link.Params))
    address += u'?' + link.Params;
  else if (link.Kind == TZvLinkKind::Topic && !link.Params.isEmpty()) {
    QString params = link.Params;
    // Drops a question mark that came along with the parameters, since the next line writes its
    // own. Parameters "a=1" of an overlay link end as "?a=1&zvtheme=no".
    ReplaceFirst(params, QStringLiteral("?"), QString());
    address += u'?' + params + (link.Overlay ? u'&' + kNoTheme : QString());
  } else if (link.Overlay) {
    address += u'?' + kNoTheme;
  }
  if (link.Overlay) r.Target.clear();
  // Class list.
  const QString words = picture ? link.OtherClasses : JoinWords(link.ButtonStyle, link.OtherClasses);
  if (markers.isEmpty()) r.ClassList = words;
  else if (picture && words.isEmpty()) r.ClassList = markers;
  else r.ClassList = words + u' ' + markers;
  r.Rel = link.Rel;
  // Keeps only the part from "#", so bookmark "top" gives "#top?zvscroll", the form ReadAddress
  // recognises as a link within the page. Without ScrollFlag the topic's uid stays, and the link
  // is read back as an ordinary topic link.
  if (link.Kind == TZvLinkKind::Topic && link.CurrentPage && link.ScrollFlag)
    address = u'#' + TextAfter(QStringLiteral("#"), address) + QStringLiteral("?zvscroll");
  // Whatever was typed, a double quote or an apostrophe does not end the attribute.
  r.Href = address.replace(u'"', QStringLiteral("%22")).replace(u'\'', QStringLiteral("%27"));
  r.Title = EncodeTitle(link.Title);
  // Markup.
  const QChar q = picture ? u'"' : u'\'';
  QString& h = r.Html;
  h = QStringLiteral("<a href=") + q + r.Href + q;
  if (!r.ClassList.isEmpty()) h += QStringLiteral(" class=") + q + AttrValue(r.ClassList) + q;
  if (!r.Target.isEmpty()) h += QStringLiteral(" target=") + q + AttrValue(r.Target) + q;
  if (!r.Title.isEmpty()) h += QStringLiteral(" title='") + r.Title + u'\'';
  if (!r.Rel.isEmpty()) h += QStringLiteral(" rel='") + AttrValue(r.Rel) + u'\'';
  if (!picture) {
    // NewId may be unset; a random id is used then.
    const QString id = (context.NewId ? context.NewId() : NewRandomId()).left(8);
    // The handlers find the link by its id, so ids have to differ within a page. Picture links get
    // none of these editing attributes.
    h += QStringLiteral(" id='lnk") + id + QStringLiteral("' data-linkurl='") + r.Href +
         QStringLiteral("' onclick='javascript:return doOpenLink(this.id);'"
                        " ondblclick='javascript:return doEditLink(this.id);'");
  }
  h += u'>' + r.Content + QStringLiteral("</a>");
  return r;
}
