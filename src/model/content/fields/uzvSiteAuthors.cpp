/*
 * Keeps the authors as one text in the site settings: the list operations read the whole text and
 * work on its lines, and a change writes the whole text back. An entry is found by its name plus
 * the separator at the start of a line, case respected. The class holds no data and reaches the
 * settings by casting itself to TZvSite. It also searches the topics for custom form scripts and
 * handles a shop switch.
 */
#include "uzvSiteAuthors.h"

#include <QtCore/QStringList>

#include "sDVUtils.h"
#include "uzvTopicPropsLocal.h"

namespace {

const QChar kSep(0x00AC);

// A list ending in CR LF splits into its lines plus an empty tail, which is dropped; an empty text
// likewise gives no lines.
QStringList Lines(const QString& list) {
  QStringList lines = list.split(kCrLf);
  if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
  return lines;
}

} // namespace

// The cast is valid only when the object is the base part of a TZvSite.
TZvSite& TZvSiteAuthors::Site() { return static_cast<TZvSite&>(*this); }
const TZvSite& TZvSiteAuthors::Site() const { return static_cast<const TZvSite&>(*this); }

QString TZvSiteAuthors::ReadList() const {
  return Site().ReadStrSetting(QStringLiteral("site.general"), QStringLiteral("authors"), QString());
}
void TZvSiteAuthors::WriteList(const QString& list) {
  if (TXMLTag* g = Site().SettingsArea(QStringLiteral("site.general"))) g->WriteString(QStringLiteral("authors"), list);
}

void TZvSiteAuthors::AddAuthor(const QString& AAuthorName, const QString& AAuthorImg, const QString& AAuthorImgShape) {
  if (AAuthorName.isEmpty()) return;
  // The old entry must go before ReadList runs below, or the name would be listed twice.
  DeleteAuthor(AAuthorName);
  WriteList(AAuthorName + kSep + AAuthorImg + kSep + AAuthorImgShape + kCrLf + ReadList());
}

void TZvSiteAuthors::DeleteAuthor(const QString& AAuthorName) {
  QStringList lines = Lines(ReadList());
  // The separator belongs to the prefix so that "Ann" does not match the entry of "Anna".
  const QString prefix = AAuthorName + kSep;
  for (qsizetype i = 0; i < lines.size(); ++i) {
    if (!lines[i].startsWith(prefix)) continue;
    lines.removeAt(i);
    QString list;
    for (const QString& l : lines) list += l + kCrLf;
    WriteList(list);
    return;
  }
}

bool TZvSiteAuthors::AuthorExists(const QString& AAuthorName) const {
  const QString prefix = AAuthorName + kSep;
  for (const QString& l : Lines(ReadList()))
    if (l.startsWith(prefix)) return true;
  return false;
}

bool TZvSiteAuthors::GetAuthorInfo(const QString& AAuthorName, QString& AAuthorImg, QString& AAuthorImgShape) const {
  const QString prefix = AAuthorName + kSep;
  for (QString l : Lines(ReadList())) {
    if (!l.startsWith(prefix)) continue;
    // The fields are taken in stored order; this first one is the name, already known, and is
    // dropped.
    ExtractQuotedField(l, kSep, QStringLiteral("\""));
    AAuthorImg = ExtractQuotedField(l, kSep, QStringLiteral("\""));
    AAuthorImgShape = ExtractQuotedField(l, kSep, QStringLiteral("\"")).replace(kCrLf, QStringLiteral("{CRLF}"));
    return true;
  }
  return false;
}

QString TZvSiteAuthors::GetAuthorList(bool bOnlyName) const {
  QString r;
  for (const QString& l : Lines(ReadList())) {
    if (bOnlyName) {
      // A line without a separator gives an empty line, so the names stay in step with the full
      // list.
      const qsizetype p = l.indexOf(kSep);
      r += (p < 0 ? QString() : l.left(p)) + kCrLf;
    } else {
      r += l + kCrLf;
    }
  }
  return r;
}

bool TZvSiteAuthors::IsCustomForm2mailScriptUsed() const {
  const TZvSite& site = Site();
  if (!site.TopicList()) return false;
  for (TZvTopic* t : *site.TopicList())
    for (TXMLTag* item : t->Item_GetAllItems())
      for (TXMLTag* bv : t->Item_GetBrickVals(item, ZvBrickPosAll))
        if (t->BrickVal_GetFieldUsed(bv, QStringLiteral("form"), false) &&
            bv->ReadString(QStringLiteral("form.submit.action")) == QLatin1String("custom"))
          return true;
  return false;
}

bool TZvSiteAuthors::GetDisplayCatalogReference() const {
  return Site().ReadBoolSetting(QStringLiteral("site.shopcart"), QStringLiteral("displaycatalogreference"), true);
}
void TZvSiteAuthors::SetDisplayCatalogReference(bool value) {
  Site().StoreBoolSetting(QStringLiteral("site.shopcart"), QStringLiteral("displaycatalogreference"), value,
                          TZvSetterKind::Marks);
}
