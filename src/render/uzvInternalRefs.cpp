/*
 * Turns the placeholders in stored page text into final HTML for passes other than design.
 * Html2PPHtml runs the steps on one text in place: editor leftovers go first, then topic and media
 * references become addresses, then script links, site fields, page placeholders, organisation
 * data, dates and key names are written out. The order matters, because a step can put in text
 * that a later one has to treat. Tests for characters and markers keep the costlier searches away
 * from texts that do not need them. The language for dates and the withdrawal link is that of the
 * page being generated.
 */
#include "uzvInternalRefs.h"

#include "sDVFormat.h"
#include "sDVGettext.h"
#include "sDVHTMLUtils.h"
#include "sDVIniFile.h"
#include "sDVLocale.h"
#include "sDVUtils.h"
#include "uzvFormTargets.h"
#include "uzvPageNames.h"
#include "uzvSite.h"
#include "uzvTopic.h"

namespace {

const QString kTopicPrefix = QStringLiteral("TOPIC_UID_");
const QString kMediaPrefix = QStringLiteral("MEDIA_UID_");

// The language of the page being generated.
QString PageLang(const TZvSite& site) {
  return site.FML_LangISO639.isEmpty() ? site.GetSiteISO639Code() : site.FML_LangISO639;
}

// Each reference runs from the prefix to the next double quote, so it has to stand in a
// double-quoted attribute; without a closing quote the rest of the text is left as it is. A uid
// that is neither a topic nor a pseudo page leads to the home page.
void ResolveTopicLinks(TZvSite& site, QString& text) {
  qsizetype pos = text.indexOf(kTopicPrefix);
  while (pos >= 0) {
    const qsizetype start = pos + kTopicPrefix.size();
    const qsizetype quote = text.indexOf(QLatin1Char('"'), start);
    if (quote < 0) return;
    QString ref = text.mid(start, quote - start);
    QString query;
    // The query is split off before the anchor is looked for. "A1?x=1#p2" therefore gives uid A1
    // and query "?x=1#p2" with no anchor, and the whole query is added again behind the page name.
    if (const qsizetype q = ref.indexOf(QLatin1Char('?')); q >= 0) {
      query = ref.mid(q);
      ref.truncate(q);
    }
    QString uid = ref, anchor;
    if (const qsizetype h = ref.indexOf(QLatin1Char('#')); h >= 0) {
      anchor = ref.mid(h + 1);
      uid = ref.left(h);
    }
    int code = 0;
    TZvTopic* topic = site.GetTopicFromUID(uid, &code);
    TZvTopicRef topicRef = topic ? TZvTopicRef::Of(topic) : code ? TZvTopicRef::Pseudo(code) : TZvTopicRef::Home();

    // With an anchor the replacement ends right after the uid, so for "A1#p2" the "#p2" stays in
    // the text behind the new page name. Without one it reaches to the quote.
    qsizetype end = anchor.isEmpty() ? quote : start + uid.size();
    QString replacement;
    bool done = false;
    // Entries of albums and catalogues have pages of their own, so here the anchor selects another
    // file instead of a place in the page. If no item has that uid, the link goes to the topic's
    // page.
    if (!anchor.isEmpty() && topic &&
        (topic->GetType() == QLatin1String("album") || topic->GetType() == QLatin1String("catalogue"))) {
      // The anchor names an item page; it is used up whether the item exists or not.
      end = quote;
      for (TXMLTag* item : topic->Item_GetAllItems()) {
        if (item->GetAttr(QStringLiteral("uid")) == anchor) {
          replacement = RemoveIndexFilename(site, GetPageFN(site, topicRef, TZvItemRef::Of(item)));
          done = true;
          break;
        }
      }
    }
    if (!done) replacement = RemoveIndexFilename(site, GetPageFN(site, topicRef, TZvItemRef::None())) + query;
    text.replace(pos, end - pos, replacement);
    // The search goes on behind the text just put in, so a replacement is never resolved a second
    // time and the loop comes to an end.
    pos = text.indexOf(kTopicPrefix, pos + replacement.size());
  }
}

void ResolveMediaLinks(TZvSite& site, QString& text) {
  qsizetype pos = text.indexOf(kMediaPrefix);
  while (pos >= 0) {
    const qsizetype start = pos + kMediaPrefix.size();
    const qsizetype quote = text.indexOf(QLatin1Char('"'), start);
    if (quote < 0) return;
    const QString uid = text.mid(start, quote - start);
    // Without a media library the reference is replaced by nothing, so the placeholder does not
    // reach the page.
    const QString path = site.MediaLib() ? site.MediaLib()->GetMediaRelPath(uid, 1600, false) : QString();
    text.replace(pos, quote - pos, path);
    pos = text.indexOf(kMediaPrefix, pos + path.size());
  }
}

// Moves script from the address into a click handler. A link to "javascript:f()" ends up with the
// onclick "f();return(false);", where the last part keeps the browser from following a link. The
// leading blank in the marker makes sure that only a real href attribute matches, not one whose
// name merely ends in href.
void ResolveScriptLinks(QString& text) {
  static const QString kStart = QStringLiteral(" href=\"javascript:");
  static const QString kOnClick = QStringLiteral(" onclick=\"");
  qsizetype pos = text.indexOf(kStart);
  while (pos >= 0) {
    // The script ends where the attribute's value does; other attributes may follow it.
    const qsizetype s = pos + kStart.size();
    const qsizetype quote = text.indexOf(QLatin1Char('"'), s);
    if (quote < 0 || quote == s) break;
    QString script = text.mid(s, quote - s);
    // The editor's codes for characters that cannot stand in the stored attribute.
    script.replace(QStringLiteral("\u00B2\u00A8\u00B2"), QStringLiteral("'"));
    script.replace(QStringLiteral("\u00B0\u00B2\u00B0"), QStringLiteral("\\"));
    script.replace(QStringLiteral("\u00B2^\u00B2"), QStringLiteral("'"));
    // More script is put directly behind this one in both cases below, so it has to end with a
    // semicolon.
    if (!script.endsWith(QLatin1Char(';'))) script += QLatin1Char(';');
    const qsizetype tagEnd = text.indexOf(QLatin1Char('>'), quote);
    const qsizetype ownClick = text.indexOf(kOnClick, quote);
    QString replacement;
    // The handler must lie before the end of this tag, otherwise it belongs to a later element.
    // With an own handler "g()" the result is "f();g()", and no return is added.
    if (ownClick >= 0 && (tagEnd < 0 || ownClick < tagEnd)) {
      // The link has a click handler of its own: the link's script runs first, then the handler.
      text.insert(ownClick + kOnClick.size(), script);
      // The insertion above comes first because it lies behind the href; removing the href first
      // would shift ownClick.
      text.remove(pos, quote + 1 - pos);
    } else {
      replacement = kOnClick + script + QStringLiteral("return(false);\"");
      text.replace(pos, quote + 1 - pos, replacement);
    }
    pos = text.indexOf(kStart, pos + replacement.size());
  }
  // A "#" address directly in front of a handler is dropped throughout the text, not just for the
  // links changed above.
  text.replace(QStringLiteral(" href=\"#\" onclick="), QStringLiteral(" onclick="));
}

// Replaces %name% by the field's value. When both lists know a name, the script field wins. Values
// are not searched again for fields, so a value that names its own field cannot loop.
void ResolveSiteFields(TZvSite& site, QString& text) {
  const TZvSiteFieldList* scripts = site.FSiteFieldScripts.get();
  const TZvSiteFieldList* texts = site.FSiteFieldTexts.get();
  if ((!scripts || scripts->Count() == 0) && (!texts || texts->Count() == 0)) return;
  qsizetype first = text.indexOf(QLatin1Char('%'));
  while (first >= 0) {
    const qsizetype second = text.indexOf(QLatin1Char('%'), first + 1);
    if (second < 0) break;
    const QString name = text.mid(first + 1, second - first - 1);
    const TZvSiteFieldList* list = scripts && scripts->IsField(name) ? scripts
                                   : texts && texts->IsField(name)   ? texts
                                                                     : nullptr;
    if (list) {
      const QString value = list->GetSiteFieldValue(name);
      text.replace(first, second + 1 - first, value);
      first = text.indexOf(QLatin1Char('%'), first + value.size());
    } else {
      // The closing percent sign may open the next field, so the search restarts on it. In "50% of
      // %NAME%" the first pair encloses " of ", which is no field; starting again from the second
      // sign then finds NAME.
      first = second;
    }
  }
  text.replace(QStringLiteral("%ZV-PAGELANG%"), PageLang(site));
}

// value is called only when the placeholder occurs, so unused labels and addresses are never
// fetched, and one result serves all its occurrences.
void ReplaceIfPresent(QString& text, const QString& placeholder, const std::function<QString()>& value) {
  if (text.contains(placeholder)) text.replace(placeholder, value());
}

void ResolvePagePlaceholders(TZvSite& site, QString& text) {
  if (!text.contains(QLatin1String("%ZV-"))) return;
  // The site's own cookie dialogue applies only if the Clausia consent is not in use and the
  // site's settings for GDPR, cookie consent and a custom consent are all on. Otherwise the button
  // and link placeholders simply vanish.
  const bool ownCookieBox = !site.IsClausiaCookieConsentInUse() && site.GetComplyToGDPR() &&
                            site.GetShowCookieConsent() && site.GetUseCustomCookieConsent();
  ReplaceIfPresent(text, QStringLiteral("%ZV-COOKIE-BTN%"), [&]() -> QString {
    return ownCookieBox ? QStringLiteral("<a class=\"btn\" style=\"margin-left:8px;margin-right:8px\" "
                                         "onclick=\"return(openDlgCookies())\" href=\"#\">") +
                              site.GetCookieBoxTitle() + QStringLiteral("</a>")
                        : QString();
  });
  ReplaceIfPresent(text, QStringLiteral("%ZV-COOKIE-LINK%"), [&]() -> QString {
    return ownCookieBox ? QStringLiteral("<a onclick=\"return(openDlgCookies())\" "
                                         "style=\"margin-left:8px;margin-right:8px\"  href=\"#\">") +
                              site.GetCookieBoxTitle() + QStringLiteral("</a>")
                        : QString();
  });
  // Without an address the placeholder is replaced by nothing, so no dead link appears.
  const auto external = [&](const QString& url, const char* label) {
    return url.isEmpty() ? QString() : MakeExternalLink(url, site._LC(QString::fromUtf8(label)));
  };
  ReplaceIfPresent(text, QStringLiteral("%ZV-CGU-LINK%"), [&] { return external(site.GetClausiaCGUUrl(), "CGU label"); });
  ReplaceIfPresent(text, QStringLiteral("%ZV-CGV-LINK%"),
                   [&] { return external(site.GetClausiaCGVUrl(), "Terms of sales label"); });
  ReplaceIfPresent(text, QStringLiteral("%ZV-PRIVACY-LINK%"),
                   [&] { return external(site.GetClausiaPrivacyUrl(), "Privacy policy (%ZV-PRIVACY%)"); });
  ReplaceIfPresent(text, QStringLiteral("%ZV-COOKIEPOLICY-LINK%"),
                   [&] { return external(site.GetClausiaCookiesUrl(), "Cookie policy label"); });
  // Needs both the withdrawal service and a cart in use; otherwise nothing is written.
  ReplaceIfPresent(text, QStringLiteral("%ZV-WITHDRAWAL-LINK%"), [&]() -> QString {
    if (!site.GetUseISWithdrawal() || !site.IsCartUsed()) return QString();
    const QString label = site._LC(QStringLiteral("Withdraw from contract here"));
    // The preview shows a message in place of the service's page. This javascript address is put
    // in after ResolveScriptLinks has run in Html2PPHtml, so it stays an href.
    if (site.FGP_Preview) {
      const QString notice = EscapeJSString(ZvTr("This feature is not available in preview mode. You need to "
                                                 "publish your website in order to use it."),
                                            QStringLiteral(" "));
      return QStringLiteral("<a href=\"javascript:alert('") + notice + QStringLiteral("')\">") + label +
             QStringLiteral("</a>");
    }
    return QStringLiteral("<a href=\"_iserv/zvsc/withdrawal.php?lang=") + PageLang(site) +
           QStringLiteral("\" class=\"tos cboxElement\" rel=\"nofollow\">") + label + QStringLiteral("</a>");
  });
}

void ResolveDates(const TZvSite& site, QString& text) {
  if (!text.contains(QLatin1String("%ZV-"))) return;
  // Read once, so that the year and both dates agree even when the text is processed around
  // midnight.
  const QDateTime now = QDateTime::currentDateTime();
  const QString lang = PageLang(site);
  ReplaceIfPresent(text, QStringLiteral("%ZV-YEAR%"), [&] { return QString::number(now.date().year()); });
  ReplaceIfPresent(text, QStringLiteral("%ZV-DATE%"), [&]() -> QString {
    // For English pages a user format of dd/mm/yyyy takes precedence over the format that goes
    // with the language code.
    if (lang == QLatin1String("en") && site.GetUserDateFormat() == QLatin1String("dd/mm/yyyy"))
      return FormatDateTime(QStringLiteral("dd/mm/yyyy"), now);
    return FormatDateTimeLCID(LCIDFromLanguageCode(lang), QStringLiteral("ddddd"), now);
  });
  ReplaceIfPresent(text, QStringLiteral("%ZV-DATEFULL%"),
                   [&] { return FormatDateTimeLCID(LCIDFromLanguageCode(lang), QStringLiteral("dddddd"), now); });
}

// "[[Ctrl+S]]" becomes two kbd elements joined by a plus sign. Empty brackets stay as they are,
// and an opening pair without a closing one ends the search.
void ResolveKeys(QString& text) {
  static const QString kOpen = QStringLiteral("[[");
  static const QString kClose = QStringLiteral("]]");
  qsizetype pos = text.indexOf(kOpen);
  while (pos >= 0) {
    const qsizetype close = text.indexOf(kClose, pos + kOpen.size());
    if (close < 0) break;
    QString keys = text.mid(pos + kOpen.size(), close - pos - kOpen.size());
    if (keys.isEmpty()) {
      pos = text.indexOf(kOpen, pos + kOpen.size());
      continue;
    }
    // A lone "+" is the plus key itself and must not be split into two empty keys.
    if (keys != QLatin1String("+")) keys.replace(QLatin1Char('+'), QStringLiteral("</kbd> + <kbd>"));
    const QString replacement = QStringLiteral("<kbd>") + keys + QStringLiteral("</kbd>");
    text.replace(pos, close + kClose.size() - pos, replacement);
    pos = text.indexOf(kOpen, pos + replacement.size());
  }
}

} // namespace

// The address stands in single quotes, so an apostrophe in it would end the attribute and is
// written as %27. Apart from its double quotes the text goes in as it is, so it may hold markup,
// and plain text has to be escaped by the caller.
QString MakeExternalLink(const QString& address, const QString& text) {
  QString href = address;
  href.replace(QLatin1Char('\''), QStringLiteral("%27"));
  QString label = text;
  label.replace(QLatin1Char('"'), QStringLiteral("&quot;"));
  return QStringLiteral("<a href='") + href + QStringLiteral("' target='_blank' rel='nofollow'>") + label +
         QStringLiteral("</a>");
}

// The values are plain text and are escaped here, with their line breaks written as br elements so
// that an address keeps its lines. Only getters whose token occurs are called.
QString ReplaceOrganizationTokens(const TZvSite& site, const QString& text) {
  if (!text.contains(QLatin1String("%ZV-ORG-"))) return text;
  const auto esc = [](const QString& v) { return HtmlEscapeLines(v, QStringLiteral("<br>")); };
  const std::pair<const char*, std::function<QString()>> tokens[] = {
      {"%ZV-ORG-NAME%", [&] { return site.GetOrganizationName(); }},
      {"%ZV-ORG-LEGALNAME%", [&] { return site.GetOrganizationLegalName(); }},
      {"%ZV-ORG-LEGALFORM%", [&] { return site.GetOrganizationLegalForm(); }},
      {"%ZV-ORG-SIRET%", [&] { return site.GetOrganizationRegistrationNumber(); }},
      {"%ZV-ORG-VAT%", [&] { return site.GetOrganizationVATNumber(); }},
      {"%ZV-ORG-CAPITAL%", [&] { return site.GetOrganizationCapital(); }},
      {"%ZV-ORG-DIRECTOR%", [&] { return site.GetOrganizationDirector(); }},
      {"%ZV-ORG-COURT%", [&] { return site.GetOrganizationCourt(); }},
      {"%ZV-ORG-EMAIL%", [&] { return site.GetOrganizationEmail(); }},
      {"%ZV-ORG-PHONE%", [&] { return site.GetOrganizationPhone(); }},
      {"%ZV-ORG-ADDRESS%", [&] { return site.GetOrganizationAddress(); }},
  };
  QString result = text;
  for (const auto& [token, value] : tokens) {
    const QString t = QString::fromLatin1(token);
    if (result.contains(t)) result.replace(t, esc(value()));
  }
  return result;
}

// Design pages return at once and keep their placeholders and editor attributes.
void Html2PPHtml(TZvSite& site, QString& text) {
  if (site.FGP_Design) return;
  // One look at the characters the rewrites below start from: most texts need few of them.
  bool quote = false, percent = false, bracket = false, brace = false, zeroWidth = false;
  // The flags are only ever set, never cleared, so a second look can add to them. One that is
  // still set after its character has gone costs a needless search but changes nothing.
  const auto look = [&] {
    for (const QChar c : std::as_const(text)) {
      switch (c.unicode()) {
      case u'"': quote = true; break;
      case u'%': percent = true; break;
      case u'[': bracket = true; break;
      case u'{': brace = true; break;
      case 0x200B: zeroWidth = true; break;
      default: break;
      }
    }
  };
  look();
  // Comes first, because a zero-width space inside a marker would hide it from all the searches
  // below.
  if (zeroWidth) text = RemoveZeroWidthSpaces(text);
  if (quote && text.contains(QLatin1String("=\"\"")))
    for (const char* empty : {" rel=\"\"", " target=\"\"", " class=\"\""}) text.remove(QString::fromLatin1(empty));
  const bool data = quote && text.contains(QLatin1String(" data-"));
  if (data && text.contains(QLatin1String(" data-linkurl=\"")))
    text = ReplaceBetween(text, QStringLiteral(" data-linkurl=\""), QStringLiteral("\""), QString(), true, true);
  if (text.contains(QLatin1String("_UID_"))) {
    if (text.contains(kTopicPrefix)) ResolveTopicLinks(site, text);
    if (text.contains(kMediaPrefix)) ResolveMediaLinks(site, text);
    look(); // the addresses put in may bring any of them
  }
  // Applies to publishing only, with the LinkScript setting, which is on by default, and the
  // site's download service. It stands after the media references so that addresses they bring in
  // under "_media/" are counted as well.
  if (quote && site.FGP_Publish && SettingsIni().ReadBool(QStringLiteral("General"), QStringLiteral("LinkScript"), true) &&
      site.GetUseISDownloadFiles())
    text.replace(QStringLiteral("href=\"_media/"), QStringLiteral("href=\"_iserv/dlfiles/dl.php?ddl="));
  // Outside design pages the wrapper is taken off and the bare class name takes effect; design
  // pages keep it wrapped, so there the class does nothing.
  if (brace && text.contains(QLatin1String("design{"))) {
    text.replace(QStringLiteral("design{tos cboxElement}"), QStringLiteral("tos cboxElement"));
    text.replace(QStringLiteral("design{visible-phone}"), QStringLiteral("visible-phone"));
    text.replace(QStringLiteral("design{hidden-phone}"), QStringLiteral("hidden-phone"));
  }
  // Both opening marks become a span and "[/phone]" closes either, so the text has to hold them in
  // pairs.
  if (bracket && text.contains(QLatin1String("phone]"))) {
    text.replace(QStringLiteral("[-phone]"), QStringLiteral("<span class=\"hidden-phone\">"));
    text.replace(QStringLiteral("[+phone]"), QStringLiteral("<span class=\"visible-phone\">"));
    text.replace(QStringLiteral("[/phone]"), QStringLiteral("</span>"));
  }
  if (data && text.contains(QLatin1String(" data-cke-pa-on"))) {
    text.remove(QStringLiteral(" data-cke-pa-onclick=\"javascript:return doOpenLink(this.id);\""));
    text.remove(QStringLiteral(" data-cke-pa-ondblclick=\"javascript:return doEditLink(this.id);\""));
  }
  // The end marker reaches into the real href that follows, which is why the replacement writes
  // its beginning again: the editor's saved copy goes and the live address stays.
  if (data && text.contains(QLatin1String(" data-cke-saved-href=\"")))
    text = ReplaceBetween(text, QStringLiteral(" data-cke-saved-href=\""), QStringLiteral("\" href=\""),
                          QStringLiteral(" href=\""), true, true);
  if (quote && text.contains(QLatin1String("href=\"javascript:"))) ResolveScriptLinks(text);
  // Site fields, page placeholders, organisation tokens and dates all start with "%"; a
  // field's value may bring keys in.
  if (percent) {
    // Fields come before the other percent steps, so placeholders, organisation tokens and dates
    // inside a field's value are still resolved. In a snapshot pass the fields stay as they are.
    if (!site.FGP_4Snapshot) ResolveSiteFields(site, text);
    ResolvePagePlaceholders(site, text);
    text = ReplaceOrganizationTokens(site, text);
    ResolveDates(site, text);
  }
  if ((bracket || percent) && text.contains(QLatin1String("[["))) ResolveKeys(text);
}
