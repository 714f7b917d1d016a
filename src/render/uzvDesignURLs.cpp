/*
 * Turns the address of a design page into language, topic and item, and has the registered
 * generator render that page. GeneratePageFromDesignUrl is the way in: it splits the address with
 * ExplodeDesignUrl, sets the language on the site and then calls the generator. The generator is
 * kept in one place for the whole program, so it has to be registered before the first page is
 * asked for.
 */
#include "uzvDesignURLs.h"

#include "sDVIniFile.h"
#include "uzvAppServices.h"
#include "uzvSite.h"
#include "uzvTopic.h"

namespace {

// Built at first use, so a registration made during static initialisation already finds it
// constructed.
TZvPageGenerator& Generator() {
  static TZvPageGenerator generator;
  return generator;
}

bool Tracing() { return SettingsIni().ReadInteger(QStringLiteral("General"), QStringLiteral("debugmode"), 0) > 0; }

// 0 means an ordinary page. The words are tried before the uid lookup, so a topic whose uid equals
// one of them cannot be reached by address.
int PseudoCode(const QString& word) {
  static const QHash<QString, int> codes = {
      {QStringLiteral("checkout"), ZvPfnCheckout}, {QStringLiteral("search"), ZvPfnSearch},
      {QStringLiteral("search2"), ZvPfnSearch2},   {QStringLiteral("message"), ZvPfnMessage},
      {QStringLiteral("tos"), ZvPfnTos},           {QStringLiteral("accounts"), ZvPfnAccounts},
  };
  return codes.value(word, 0);
}

} // namespace

TZvDesignURLParts ExplodeDesignUrl(const TZvSite& site, const QString& url) {
  TZvDesignURLParts parts;
  if (Tracing()) AppServices().Log(QStringLiteral("ExplodeDesignUrl(") + url + QStringLiteral(")"));
  if (url.contains(QLatin1String("ui_organize_items"))) return parts;

  QString text = url;
  text.replace(QStringLiteral("%3D"), QStringLiteral("="));
  const qsizetype marker = text.lastIndexOf(QLatin1String("_design="));
  // 8 is the length of "_design=". From "x_design=en=AB12=3" this leaves "en=AB12=3", that is
  // language en, page AB12 and item field 3. Without the marker nothing is left, and value() below
  // then gives empty strings instead of failing.
  text = marker < 0 ? QString() : text.mid(marker + 8);
  const QStringList fields = text.split(QLatin1Char('='), Qt::SkipEmptyParts);
  if (fields.size() < 3)
    AppServices().Log(QStringLiteral("ERROR in ExplodeDesignUrl(") + text + QStringLiteral(") :") +
                      QStringLiteral("List index out of bounds (%1)").arg(fields.size()));
  parts.lang = fields.value(0);
  const QString page = fields.value(1);
  const QString itemField = fields.value(2);

  if (const int code = PseudoCode(page)) {
    parts.topic = TZvTopicRef::Pseudo(code);
    return parts;
  }
  TZvTopic* topic = page.isEmpty() ? nullptr : site.GetTopicFromUID(page);
  parts.topic = TZvTopicRef::Of(topic);

  bool isNumber = false;
  const qlonglong number = itemField.toLongLong(&isNumber);
  // A number above ZvMaxIndexPage falls through and is looked up as an item uid. If no item has
  // the uid, the item part keeps its default.
  if (isNumber && number <= ZvMaxIndexPage) {
    // Numbers below 1 are never written and mean no item.
    parts.item = TZvItemRef::IndexPage(int(number));
  } else if (topic) {
    for (TXMLTag* item : topic->Item_GetAllItems()) {
      if (item->GetAttr(QStringLiteral("uid")) == itemField) {
        parts.item = TZvItemRef::Of(item);
        break;
      }
    }
  } else {
    AppServices().Log(QStringLiteral("ERROR in ExplodeDesignUrl(") + text + QStringLiteral(")"));
  }
  return parts;
}

// An empty function takes the registration away again.
void SetPageGenerator(TZvPageGenerator generator) { Generator() = std::move(generator); }
bool HasPageGenerator() { return bool(Generator()); }

QString GeneratePageFromDesignUrl(TZvSite& site, const QString& url) {
  if (Tracing()) AppServices().Log(QStringLiteral("GeneratePage(") + url + QStringLiteral(")"));
  const TZvDesignURLParts parts = ExplodeDesignUrl(site, url);
  // The language has to be set before the generator runs, as it renders in the site's current one.
  // It is not put back here afterwards.
  site.SetFMLVars(parts.lang.isEmpty() ? site.GetSiteISO639Code() : parts.lang, false);
  return Generator() ? Generator()(site, parts.topic, parts.item) : QString();
}
