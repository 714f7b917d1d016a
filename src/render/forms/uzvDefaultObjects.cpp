/*
 * Writes ready-made settings into paragraphs' XML tags: a map, a contact form or a consent field.
 * The map setter asks one replaceable source which kind of map applies and, when it gets no
 * position, takes the sample from it too. The form setter fills a fresh form tag through the
 * shared field function, while the consent pass walks a topic's items and extends existing forms;
 * both use the same consent text.
 */
#include "uzvDefaultObjects.h"

#include <QtCore/QRegularExpression>

#include "sDVGettext.h"
#include "sDVUtils.h"
#include "uzvAdviceTexts.h"
#include "uzvBrickProps.h"
#include "uzvFormFields.h"
#include "uzvMapObject.h"
#include "uzvSampleContent.h"
#include "uzvSite.h"
#include "uzvTopic.h"

namespace {

const QString kSamplePosition = QStringLiteral("33.6608333,-95.5652778");

// Made on first use, so code that runs during static initialisation elsewhere can already call it.
// While it is empty, DefaultMapSource falls back to the built-in source.
std::unique_ptr<IZvDefaultMapSource>& Installed() {
  static std::unique_ptr<IZvDefaultMapSource> source;
  return source;
}

// The consent text of new consent fields: the site text in the current language.
QString ConsentText(const TZvTopic& topic) { return GetAdviceMsg(*topic.ParentSite(), zvAdvPrivacyAgreement, false, false); }

} // namespace

bool IZvDefaultMapSource::LeafletIsUsed(TZvTopic& topic, TXMLTag* brickVal) { return Leaflet_IsUsed(topic, brickVal); }

QString IZvDefaultMapSource::SampleMapLocation() { return GetSampleMapLocation(false, false); }

// The first line shaped like two numbers with a comma decides: it is returned if IsLatLongText
// accepts it, otherwise the fixed position is, and later lines are not tried. The pattern also
// accepts missing digits, even a lone comma, so the second check is needed.
QString IZvDefaultMapSource::SampleLatLong(const QString& sample) {
  static const QRegularExpression pair(QStringLiteral("^-?\\d*(\\.\\d+)?\\s*,\\s*-?\\d*(\\.\\d+)?$"));
  for (QString line : TextToLines(sample)) {
    // The popup text is cut off before blanks are removed, so "48.1, 11.5: Office" becomes
    // "48.1,11.5".
    if (line.contains(u':')) line = line.left(line.indexOf(u':'));
    line.remove(QRegularExpression(QStringLiteral("\\s")));
    if (pair.match(line).hasMatch()) return IsLatLongText(line) ? line : kSamplePosition;
  }
  return kSamplePosition;
}

IZvDefaultMapSource& DefaultMapSource() {
  static IZvDefaultMapSource builtIn;
  return Installed() ? *Installed() : builtIn;
}
// Destroys the source installed before, so a reference to it from DefaultMapSource must not be
// kept across this call.
void SetDefaultMapSource(std::unique_ptr<IZvDefaultMapSource> source) { Installed() = std::move(source); }

void Brickval_SetGoogleMap(TZvTopic& topic, TXMLTag* brickVal, QString ALatLong, QString ATitle, QString AAddress) {
  if (!brickVal) return;
  IZvDefaultMapSource& source = DefaultMapSource();
  const bool leaflet = source.LeafletIsUsed(topic, brickVal);
  // Without a position the title and address passed in are dropped as well, and all three come
  // from the sample.
  if (ALatLong.isEmpty()) {
    AAddress = source.SampleMapLocation();
    brickVal->WriteString(QStringLiteral("design.layout"), QStringLiteral("0"));
    ALatLong = source.SampleLatLong(AAddress);
    const qsizetype colon = AAddress.indexOf(u':');
    if (colon >= 0) {
      // The title is the rest of the first marker's line. If the sample is "1,2: A", CR LF, "3,4:
      // B", the colon is at 3 and the line feed at 7, so three characters are taken and trimming
      // leaves "A". It has to be read before AAddress is shortened below.
      const qsizetype lf = AAddress.indexOf(u'\n', colon);
      ATitle = AAddress.mid(colon + 1, lf < 0 ? -1 : lf - colon - 1).trimmed();
    } else {
      ATitle.clear();
    }
    if (leaflet) {
      if (colon >= 0) AAddress.truncate(colon);
    } else {
      // The first line (CR LF ends it).
      AAddress = TextToLines(AAddress).value(0);
    }
  }
  if (leaflet) {
    Leaflet_SetLatLong(brickVal, ALatLong);
    Leaflet_SetTitle(brickVal, ATitle);
    Leaflet_SetText(brickVal, AAddress);
  } else {
    brickVal->WriteString(QStringLiteral("gmap.center"), ATitle);
    brickVal->WriteString(QStringLiteral("gmap.markers"), AAddress);
  }
  brickVal->WriteInteger(QStringLiteral("gmap.zoom"), 16);
  brickVal->WriteString(QStringLiteral("gmap.width"), QStringLiteral("100%"));
  brickVal->WriteString(QStringLiteral("gmap.height"), QStringLiteral("300px"));
  topic.BrickVal_SetFieldUsed(brickVal, QStringLiteral("gmap"), true, false);
}

void Brickval_SetContactForm(TZvTopic& topic, TXMLTag* brickVal, bool bFirstName, bool bLastName, bool bEmail,
                             bool bDate, bool bURL, bool bMsg) {
  if (!brickVal) return;
  brickVal->WriteString(QStringLiteral("design.layout"), QStringLiteral("5"));
  // The old form goes first, together with its fields, so that the new one starts empty.
  brickVal->DeleteTag(QStringLiteral("form"));
  TXMLTag* form = brickVal->AddChild(QStringLiteral("form"));
  AddContactFormFields(topic, form->AddChild(QStringLiteral("formfields")), bFirstName, bLastName, bEmail, bDate, bURL,
                       bMsg, false);
  form->AddChild(QStringLiteral("labels"))->AddChild(QStringLiteral("position"), QStringLiteral("aside"));
  topic.BrickVal_SetFieldUsed(brickVal, QStringLiteral("form"), true, false);
  brickVal->WriteString(QStringLiteral("form.labels.position"), QStringLiteral("aside"));
  brickVal->WriteBool(QStringLiteral("form.centered"), true);
}

void AddContactFormFields(TZvTopic& topic, TXMLTag* fields, bool bFirstName, bool bLastName, bool bEmail, bool bDate,
                          bool bURL, bool bMsg, bool singleConsentMark) {
  if (!fields) return;
  const QString xx = QStringLiteral("xxlarge"), none = QStringLiteral("none");
  if (bFirstName) AddContactFormField(fields, ZvTr("First Name"), false, xx, 1, none, 50);
  if (bLastName) AddContactFormField(fields, ZvTr("Last Name"), true, xx, 1, none, 50);
  if (bEmail) AddContactFormField(fields, QStringLiteral("Email"), true, xx, 1, QStringLiteral("email"), 60);
  if (bDate) AddContactFormField(fields, ZvTr("Date"), false, QStringLiteral("auto"), 1, QStringLiteral("dateus"), 10);
  if (bURL) AddContactFormField(fields, ZvTr("URL (web address)"), false, xx, 1, QStringLiteral("url"), 150);
  if (bMsg) AddContactFormField(fields, ZvTr("Message"), true, xx, 6, none, 700);
  // Depends on the site alone: even with no field chosen, a complying site gets this one.
  if (topic.ParentSite()->GetComplyToGDPR()) AddConsentFormField(fields, ConsentText(topic), singleConsentMark);
}

int MakeFormCompliantToGDPR(TZvTopic& topic) {
  int count = 0;
  for (TXMLTag* item : topic.Item_GetEnabledItems()) {
    // The brick values of both positions: the first of the item and those after it in its
    // own position, then the side panel's (a form there needs the consent field as well).
    TXMLTags bvs;
    for (TXMLTag* bv = topic.Item_GetFirstBrickVal(item); bv; bv = topic.BrickVal_GetNext(bv)) bvs << bv;
    for (TXMLTag* bv : topic.Item_GetBrickVals(item, ZvBrickPosAll))
      if (!bvs.contains(bv)) bvs << bv;
    // The list is complete before any form is changed, and a brick value reached by both walks is
    // in it once, so it is handled and counted once.
    for (TXMLTag* bv : bvs) {
      if (!topic.BrickVal_HasForm(bv) || topic.BrickVal_IsFormGDPR(bv)) continue;
      AddConsentFormField(bv->FindTag(QStringLiteral("form.formfields"), true), ConsentText(topic));
      ++count;
    }
  }
  return count;
}
