/*
 * Turns stored country codes and taxes into the texts that the checkout script and the shop
 * windows read. ListCountries does the shared work: it looks up a selling-country list in the
 * countries and states files of one language, and GetSC_Countries and GetSC_CountriesAsList only
 * format its result. GetSC_TaxesList walks the stored taxes and asks TaxRateForStore for each rate
 * at the store's address. The site is only read, and a missing countries file or taxes element
 * gives an empty text.
 */
#include "uzvShopLists.h"

#include <QtCore/QFileInfo>

#include "sDVFiles.h"
#include "sDVUtils.h"
#include "uzvSite.h"

namespace {

// "FR;France" gives "France". A line without ";" is returned whole, since lastIndexOf then gives
// -1.
QString NameOf(const QString& line) { return line.mid(line.lastIndexOf(u';') + 1); }

struct TListedState {
  QString Code, Name;
};

// One country of a selling-country list with what is listed of it.
struct TListedCountry {
  QString Code, Name;
  // Means that a states file was found, not that a state matched, so States can be empty while
  // this is true.
  bool WithStates = false;
  // The first entry of the country named a state (not the whole country).
  bool Restricted = false;
  QString Heading;
  QList<TListedState> States;
};

// The countries of cntList in the language of lcid, consecutive entries of one country merged.
QList<TListedCountry> ListCountries(const TZvSite& site, LCID lcid, const QString& cntList) {
  QList<TListedCountry> result;
  const QString countriesFile = GetCountriesFile(lcid);
  if (!QFileInfo::exists(countriesFile)) return result;
  const QStringList countries = LoadUtf8Lines(countriesFile);
  const QString enabled = GetShopEnabledStates(site);
  QString statesPath;
  QStringList states;

  // "USCA;USNY;FR" gives the United States with the selections "CA" and "NY", then France with one
  // empty selection, which stands for the whole country.
  const QStringList entries = cntList.split(u';');
  for (qsizetype i = 0; i < entries.size(); ++i) {
    const QString& entry = entries.at(i);
    if (entry.isEmpty()) continue;
    const QString code = entry.left(2);
    // The entries of the same country that follow add their selections to this one.
    QStringList selections{entry.size() >= 3 ? entry.mid(2) : QString()};
    // An empty entry or another country ends the run, so "USCA;FR;USNY" lists the United States
    // twice.
    while (i + 1 < entries.size() && !entries.at(i + 1).isEmpty() && entries.at(i + 1).left(2) == code) {
      ++i;
      selections << (entries.at(i).size() >= 3 ? entries.at(i).mid(2) : QString());
    }
    const qsizetype line = IndexOfLineStartingWith(countries, code + u';');
    // The merged entries are already behind i, so an unknown country is skipped together with its
    // states.
    if (line < 0) continue;
    TListedCountry country;
    country.Code = code;
    country.Name = NameOf(countries.at(line));
    country.Restricted = !selections.first().isEmpty();
    // The ";" on both sides makes this a whole-code match, which works only if the setting also
    // begins and ends with ";".
    if (enabled.contains(u';' + code + u';')) {
      const QString file = GetStatesFile(code, lcid);
      if (!file.isEmpty() && QFileInfo::exists(file)) {
        // The last states file stays loaded, so it is not read again when the next country with
        // states uses the same one.
        if (file != statesPath) {
          statesPath = file;
          states = LoadUtf8Lines(file);
        }
        country.WithStates = true;
        // The first line of a states file is the heading, which is why the states are searched
        // from index 1.
        country.Heading = states.value(0);
        for (const QString& selection : selections)
          for (qsizetype s = 1; s < states.size(); ++s) {
            const QString& state = states.at(s);
            const qsizetype sep = state.lastIndexOf(u';');
            // The added ";" makes the selection match a full state code and not just its
            // beginning. Lines without ";" hold no state and are passed over.
            if (sep < 0 || !(selection.isEmpty() || state.startsWith(selection + u';'))) continue;
            country.States << TListedState{state.left(sep), state.mid(sep + 1)};
          }
      }
    }
    result << country;
  }
  return result;
}

QString Quoted(const QString& s) { return u'"' + EscapeJSString(s, QStringLiteral("\\n")) + u'"'; }

void DropFinalComma(QString& s) {
  if (s.endsWith(u',')) s.chop(1);
}

} // namespace

QString GetShopEnabledStates(const TZvSite& site) {
  return site.ReadStrSetting(QStringLiteral("site.shopcart"), QStringLiteral("countries.enabled_states"),
                             QString::fromLatin1(kZvDefaultEnabledStates));
}

// Each item is written with a comma after it, and DropFinalComma takes the surplus one off before
// each closing bracket. A country without states would otherwise end in "FR",] and leave an empty
// place in the array.
QString GetSC_Countries(const TZvSite& site, LCID LocaleLCID, const QString& cntList) {
  QString result;
  for (const TListedCountry& c : ListCountries(site, LocaleLCID, cntList)) {
    result += u'[' + Quoted(c.Name) + u',' + Quoted(c.Code) + u',';
    if (c.WithStates) {
      result += Quoted(c.Heading) + QStringLiteral(",[");
      for (const TListedState& s : c.States) result += u'[' + Quoted(s.Name) + u',' + Quoted(s.Code) + QStringLiteral("],");
      DropFinalComma(result);
      result += QStringLiteral("],");
    }
    DropFinalComma(result);
    result += QStringLiteral("],");
  }
  DropFinalComma(result);
  return result;
}

QString GetSC_CountriesAsList(const TZvSite& site, LCID LocaleLCID, const QString& cntList, bool bMultiline,
                              bool bNoStatesIfAllCountry) {
  QString result;
  for (const TListedCountry& c : ListCountries(site, LocaleLCID, cntList)) {
    result += c.Name;
    // Without a matching state the country stands alone, with no empty brackets. Restricted
    // depends on the first selection only.
    if (c.WithStates && !c.States.isEmpty() && (!bNoStatesIfAllCountry || c.Restricted)) {
      if (!c.Restricted) {
        result += QStringLiteral(" (");
        for (const TListedState& s : c.States) result += s.Name + u',';
      } else {
        // Each state opens its own bracket here: "United States (California, (New York)". The
        // replacement of ", (" at the end turns this into "United States (California,New York)".
        for (qsizetype i = 0; i < c.States.size(); ++i)
          result += (i ? QStringLiteral(",") : QString()) + QStringLiteral(" (") + c.States.at(i).Name;
      }
      result += u')';
    }
    result += bMultiline ? kCrLf : QStringLiteral(",");
  }
  // Removes the separator after the last country, be it a comma or a line break, before the inner
  // commas are tidied.
  qsizetype end = result.size();
  while (end > 0 && (result.at(end - 1).isSpace() || result.at(end - 1) == u',')) --end;
  result.truncate(end);
  result.replace(QStringLiteral(", ("), QStringLiteral(","));
  // Whole countries are listed with a comma after each state, so their last one is removed here.
  result.replace(QStringLiteral(",)"), QStringLiteral(")"));
  return result;
}

namespace {

// The first place of code followed by the character after, as a whole code: at the start of
// the text or after a character that is no letter or digit ("CA" is not found in "USCA").
qsizetype FindWholeCode(const QString& zones, const QString& code, QChar after) {
  const QString needle = code + after;
  // The needle's last character fixes the right end of the code and the test below the left end.
  // In "USCA;CA=5" the search for "CA" and "=" finds position 5.
  for (qsizetype at = zones.indexOf(needle); at >= 0; at = zones.indexOf(needle, at + 1))
    if (at == 0 || !zones.at(at - 1).isLetterOrNumber()) return at;
  return -1;
}

} // namespace

// With "US=5" and "USCA=7.25" on two lines, a store in California gets 7.25. One in New York finds
// no "USNY", falls back to "US" and gets 5.
QString TaxRateForStore(const QString& zones, const QString& storeCountry, const QString& storeState) {
  const auto later = [&](const QString& code) {
    // An empty code would leave a bare ";" or "=" as the needle, which could match where no code
    // stands.
    if (code.isEmpty()) return qsizetype(-1);
    return qMax(FindWholeCode(zones, code, u';'), FindWholeCode(zones, code, u'='));
  };
  qsizetype pos = later(storeCountry + storeState);
  if (pos < 0) pos = later(storeCountry);
  if (pos < 0) return QStringLiteral("0");
  // Codes that share a rate are separated by ";", so the search runs on to the next "=". In
  // "FR;BE=20" France is found at 0 and still gets 20.
  const qsizetype eq = zones.indexOf(u'=', pos);
  if (eq < 0) return QStringLiteral("0");
  // Stops at the first character that is neither digit nor point; when nothing was collected, the
  // rate is "0".
  qsizetype end = eq + 1;
  while (end < zones.size() && (zones.at(end).isDigit() || zones.at(end) == u'.')) ++end;
  const QString rate = zones.mid(eq + 1, end - eq - 1);
  return rate.isEmpty() ? QStringLiteral("0") : rate;
}

QString GetSC_TaxesList(const TZvSite& site, const QString& ASepChar) {
  QString result;
  const TXMLTag* taxes = site.XMLData() ? std::as_const(*site.XMLData()).FindTag(QStringLiteral("site.shopcart.taxes"))
                                        : nullptr;
  if (!taxes) return result;
  const QString country = site.GetSC_StoreCnt();
  const QString state = site.GetSC_StoreSta();
  for (const TXMLTag* tax : taxes->FindTags(QStringLiteral("tax"))) {
    // An automatic tax of type "rate" with uid "a1", rate 20 and name "VAT" gives "a1=1/20%#VAT".
    // The separator also follows the last entry.
    result += tax->ReadString(QStringLiteral("uid")) + u'=' +
              (tax->ReadBool(QStringLiteral("autoapply"), false) ? u'1' : u'0') + u'/' +
              TaxRateForStore(tax->ReadString(QStringLiteral("zones")), country, state) +
              (tax->ReadString(QStringLiteral("type")) == QLatin1String("rate") ? QStringLiteral("%") : QString()) +
              u'#' + tax->ReadString(QStringLiteral("name")) + ASepChar;
  }
  return result;
}
