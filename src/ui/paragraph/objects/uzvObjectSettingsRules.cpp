/*
 * Pure functions turn the text and stored values of an object's settings into a kind, a stored
 * form or a set of flags. They keep no state, so call order does not matter. Sizes make a round
 * trip: CountdownSizeValue strips the unit before storing and CountdownSizeShown puts it back.
 * CountdownEndMode expects the redirect in its stored form, where empty means none.
 */
#include "uzvObjectSettingsRules.h"

#include "sDVHTMLUtils.h"
#include "sDVXML.h"

TZvVideoSource VideoSourceKind(const QString& text, const QString& ext, bool isExistingFile) {
  if (text.trimmed().isEmpty()) return TZvVideoSource::Empty;
  if (!text.endsWith(ext, Qt::CaseInsensitive)) return TZvVideoSource::Refused;
  // The extension has been checked by now, so an existing file without it is refused too. A file
  // wins over an address.
  if (isExistingFile) return TZvVideoSource::File;
  if (text.startsWith(QLatin1String("http://"), Qt::CaseInsensitive) ||
      text.startsWith(QLatin1String("https://"), Qt::CaseInsensitive))
    return TZvVideoSource::Address;
  return TZvVideoSource::Refused;
}

QString VideoSourceSuffix(const QString& ext) {
  QString suffix = ext;
  return suffix.replace(u'.', u'_');
}

QString CountdownSizeValue(const QString& typed) {
  QString value = typed;
  const qsizetype at = value.indexOf(QLatin1String("px"));
  if (at >= 0) value.remove(at, 2);
  return value;
}

QString CountdownSizeShown(const QString& stored) {
  bool number = false;
  // Only the success flag counts: "780" converts and gets its unit, "50%" fails and comes back
  // untouched.
  stored.trimmed().toInt(&number);
  return number ? stored.trimmed() + QStringLiteral("px") : stored;
}

QString CountdownRedirectValue(const QString& typed) {
  const QString address = typed.trimmed();
  if (address.isEmpty()) return {};
  if (address.startsWith(QLatin1String("./")) || address.startsWith(QLatin1String("../"))) return address;
  return EnsureUrlScheme(address, true);
}

TZvCountdownEnd CountdownEndMode(const QString& redirect, bool countPastZero) {
  if (!redirect.isEmpty()) return TZvCountdownEnd::Redirect;
  return countPastZero ? TZvCountdownEnd::CountPastZero : TZvCountdownEnd::HideAtZero;
}

bool CountdownHasDate(const QDateTime& stored) {
  return stored.isValid() && stored != TXMLTag::NullDateTime() && stored.date() != QDate(1971, 2, 28);
}

QDateTime CountdownDefaultDate(const QDateTime& now) {
  // Two hours on, but still on today's date.
  return QDateTime(now.date(), now.addSecs(120 * 60).time());
}

TZvCountdownEnablers CountdownEnablers(bool circle, const std::array<bool, 4>& unitsShown, bool redirect) {
  TZvCountdownEnablers e;
  for (size_t i = 0; i < unitsShown.size(); ++i) e.UnitColorsEnabled[i] = circle && unitsShown[i];
  e.BackgroundShown = circle;
  e.RedirectShown = redirect;
  return e;
}

QString KeyFigureDesignValue(int entry) {
  return entry == 1 ? QStringLiteral("icon") : QStringLiteral("horseshoe");
}

int KeyFigureDesignEntry(const QString& stored) { return stored == QLatin1String("icon") ? 1 : 0; }
