/*
 * Fills an object element of a brick value with sample data and marks objects as unused again.
 * WriteObjectSample is the way in: notes, videos and audios have writers with their own rules, and
 * the remaining kinds go through one table that says where their list lies. For those kinds the
 * sample is written just when the list holds no entry, so data already entered is kept. Pictures
 * and media files go through the site's media library; without one, cards get no picture and media
 * objects stay as they are.
 */
#include "uzvObjectSamples.h"

#include <QtCore/QRegularExpression>

#include "sDVGettext.h"
#include "sDVXML.h"
#include "uzvAdBlocks.h"
#include "uzvAdviceTexts.h"
#include "uzvSampleContent.h"
#include "uzvSite.h"
#include "uzvSiteServices.h"
#include "uzvFolders.h"
#include "uzvFormFields.h"
#include "uzvTopic.h"

namespace {

// Tells the check for entries and the sample writer where a kind keeps its repeated entries, so
// that both look at the same list.
struct TListPlace {
  TZvParaObject Kind;
  const char* Element;
  const char* List;   // path below the object element
  const char* Entry;  // name of one entry of the list
};

// A kind without a row here counts as having no list, so WriteObjectSample writes nothing for it
// unless it has a branch of its own. Element, list and entry names may coincide or differ: ratings
// lie at "ratings.ratings" with entries "rating".
constexpr TListPlace kLists[] = {
    {TZvParaObject::Form, "form", "formfields", "formfield"},
    {TZvParaObject::PercentBars, "percentbars", "percentages", "percentage"},
    {TZvParaObject::KeyFigureBars, "keyfigurebars", "keyfigures", "keyfigure"},
    {TZvParaObject::PlanPrice, "planprice", "planprices", "planprice"},
    {TZvParaObject::VCard, "vcard", "vcards", "vcard"},
    {TZvParaObject::Timeline, "timeline", "timelines", "timeline"},
    {TZvParaObject::Ratings, "ratings", "ratings", "rating"},
    {TZvParaObject::MultiLinks, "multilinks", "links", "link"},
};

const TListPlace* ListOf(TZvParaObject kind) {
  for (const TListPlace& p : kLists)
    if (p.Kind == kind) return &p;
  return nullptr;
}

// Makes the list element itself, unlike WriteList, because a form also needs the "labels" element
// beside its fields.
void WriteForm(TZvSite* site, TXMLTag* form) {
  TXMLTag* fields = form->AddChild(QStringLiteral("formfields"));
  const QString none = QStringLiteral("none"), autoWidth = QStringLiteral("auto");
  AddContactFormField(fields, ZvTr("First Name"), false, autoWidth, 1, none, 50);
  AddContactFormField(fields, ZvTr("Last Name"), false, autoWidth, 1, none, 50);
  // A topic without a site is treated like one that must ask for consent: the field is added, with
  // an empty text since there is no site to take the advice from.
  if (!site || site->GetComplyToGDPR())
    AddConsentFormField(fields, site ? GetAdviceMsg(*site, zvAdvPrivacyAgreement, false, false) : QString(), true);
  form->AddChild(QStringLiteral("labels"))->AddChild(QStringLiteral("position"), QStringLiteral("aside"));
}

void AddEntry(TXMLTag* list, const char* entry, std::initializer_list<std::pair<const char*, QString>> values) {
  TXMLTag* e = list->AddChild(QString::fromLatin1(entry));
  for (const auto& [name, value] : values) e->WriteString(QString::fromLatin1(name), value);
}

// Expects a newly made, empty list, as entries are appended without a check. A kind without a case
// leaves the list empty; forms do not come here because WriteForm serves them.
void WriteList(TZvTopic& topic, TZvParaObject kind, TXMLTag* list) {
  switch (kind) {
  case TZvParaObject::PercentBars:
    AddEntry(list, "percentage", {{"label", ZvTr("Quality")}, {"value", QStringLiteral("100")}});
    AddEntry(list, "percentage", {{"label", ZvTr("Price")}, {"value", QStringLiteral("60")}});
    AddEntry(list, "percentage", {{"label", ZvTr("Style")}, {"value", QStringLiteral("40")}});
    break;
  case TZvParaObject::KeyFigureBars:
    AddEntry(list, "keyfigure", {{"label", ZvTr("Projects")}, {"value", QStringLiteral("15")}, {"icon", QStringLiteral("fa fa-line-chart")}});
    AddEntry(list, "keyfigure", {{"label", ZvTr("Employees")}, {"value", QStringLiteral("124")}, {"icon", QStringLiteral("fa fa-comments-o")}});
    AddEntry(list, "keyfigure", {{"label", ZvTr("Skills")}, {"value", QStringLiteral("49")}, {"icon", QStringLiteral("fa fa-check-square-o")}});
    break;
  case TZvParaObject::PlanPrice:
    for (int n = 1; n <= 3; ++n) {
      TXMLTag* e = list->AddChild(QStringLiteral("planprice"));
      e->WriteString(QStringLiteral("label"), GetSamplePlanPriceField(QStringLiteral("label"), n));
      if (n == 2) e->WriteString(QStringLiteral("selected"), QStringLiteral("1"));
      e->WriteString(QStringLiteral("value"), GetSamplePlanPriceField(QStringLiteral("value"), n));
    }
    break;
  case TZvParaObject::VCard:
    for (int n = 1; n <= 4; ++n) {
      TXMLTag* e = list->AddChild(QStringLiteral("vcard"));
      e->WriteString(QStringLiteral("name"), GetSampleCardField(QStringLiteral("name"), n));
      e->WriteString(QStringLiteral("text"), GetSampleCardField(QStringLiteral("text"), n));
      IZvSiteMediaLib* lib = topic.ParentSite() ? topic.ParentSite()->MediaLib() : nullptr;
      const QString uid = lib ? lib->AddMedia(GetSampleCardField(QStringLiteral("img"), n), QString(), QString(), QString(), QString(), 0)
                              : QString();
      // A picture that could not be stored leaves the card without one.
      if (!uid.isEmpty()) e->AddChild(QStringLiteral("img"))->AddChild(QStringLiteral("muid"), uid);
    }
    break;
  case TZvParaObject::Timeline:
    for (int n = 1; n <= 5; ++n) AddSampleTimelineEvent(list, n, true);
    break;
  case TZvParaObject::Ratings: {
    const auto card = [](const char* f, int n) { return GetSampleCardField(QString::fromLatin1(f), n); };
    AddEntry(list, "rating",
             {{"name", card("name", 1)}, {"text", GetSampleTimelineField(QStringLiteral("text"), 1)}, {"value", QStringLiteral("5")}});
    AddEntry(list, "rating",
             {{"name", card("name", 2)},
              {"text", card("text", 2) + QStringLiteral(" Ipsum dolor sit amet, consectetur adipisicing elit, sed do eiusmod "
                                                        "tempor incididunt ut labore et dolore magna aliqua.")},
              {"value", QStringLiteral("4.5")}});
    AddEntry(list, "rating",
             {{"name", card("name", 3)},
              {"text", card("text", 3) + GetSamplePlanPriceField(QStringLiteral("msg"), 0) + u' ' + card("text", 2)},
              {"value", QStringLiteral("4")}});
    break;
  }
  case TZvParaObject::MultiLinks:
    for (int n = 1; n <= 3; ++n)
      AddEntry(list, "link", {{"name", GetSampleLinkField(QStringLiteral("name"), n)}, {"url", GetSampleLinkField(QStringLiteral("url"), n)}});
    break;
  default:
    break;
  }
}

// Fills in text and author separately, so a note with a text but no author gets just the author.
// The title goes with the text: a note that has a text and no title stays without one.
bool WriteNote(TZvSite* site, TXMLTag* brickVal) {
  TXMLTag* note = brickVal->FindTag(QStringLiteral("postit"), true);
  bool written = false;
  if (!note->FindTag(QStringLiteral("text"))) {
    note->WriteString(QStringLiteral("title"), QStringLiteral("Zarvo V14"));
    note->WriteString(QStringLiteral("text"), GetSampleNoteText(site ? site->FML_LangISO639 : QString(), false));
    written = true;
  }
  if (!note->FindTag(QStringLiteral("author"))) {
    note->WriteString(QStringLiteral("author"), SampleNoteAuthor());
    written = true;
  }
  return written;
}

// A video or audio object not edited by the user plays the program's own samples, stored in
// the site's media library once.
bool WriteMediaSample(TZvTopic& topic, TXMLTag* brickVal, const QString& element, const QStringList& formats) {
  TXMLTag* object = brickVal->FindTag(element, true);
  if (object->ReadBool(QStringLiteral("edited"), false)) return false;
  IZvSiteMediaLib* lib = topic.ParentSite() ? topic.ParentSite()->MediaLib() : nullptr;
  bool written = false;
  for (const QString& ext : formats) {
    const QString muid = QStringLiteral("muid_") + ext;
    // A format that already has a media id is skipped, which keeps a second call from adding the
    // same file to the library again.
    if (!lib || !object->ReadString(muid).isEmpty()) continue;
    const QString uid = lib->AddMedia(SampleMediaFile(element, ext), QString(), QString(), QString(), QString(), 0);
    // A format the library did not take keeps its former address and gets no id, so a later call
    // tries it again.
    if (uid.isEmpty()) continue;
    object->WriteString(muid, uid);
    object->DeleteTag(QStringLiteral("src_") + ext);
    written = true;
  }
  return written;
}

} // namespace

// Elements are looked up without creating them, so a brick value gains no empty objects from being
// cleared. An object whose name is not in the list below keeps its mark, so a new kind of object
// needs its name added there.
void ClearBrickValObjects(TZvTopic& topic, TXMLTag* brickVal) {
  if (!brickVal) return;
  static const char* const objects[] = {"table",     "form",        "gmap",          "youtube", "picture", "video",
                                        "audio",     "poll",        "mailinglist",   "tweets",  "chart",   "countdown",
                                        "vimeo",     "percentbars", "keyfigurebars", "postit",  "planprice", "vcard",
                                        "timeline",  "ratings",     "lottie",        "multilinks", "tiktok"};
  for (const char* name : objects)
    if (TXMLTag* element = brickVal->FindTag(QString::fromLatin1(name))) element->SetAttr(QStringLiteral("used"), QStringLiteral("no"));
  brickVal->DeleteTag(QStringLiteral("poll.uid"));
  brickVal->DeleteTag(QStringLiteral("mailinglist.uid"));
  const QString mailing = topic.GetISMailingListUsed();
  if (!mailing.isEmpty() && mailing == brickVal->GetAttr(QStringLiteral("id"))) topic.SetISMailingListUsed(QString());
}

// Composes the path without looking at the disk: "video" and "mp4" give "media/sample-video.mp4"
// below the templates folder, whose path has to end with a separator.
QString SampleMediaFile(const QString& element, const QString& ext) {
  return TemplatesDir() + QStringLiteral("media/sample-") + element + u'.' + ext;
}

TXMLTag* AddSampleTimelineEvent(TXMLTag* list, int n, bool bubble) {
  // Static, so the pattern is compiled once. The back reference demands a closing tag of the same
  // name, and the sign allows negative numbers; a year element holding 2020 gives the name "year"
  // and the value "2020".
  static const QRegularExpression part(QStringLiteral("<([a-z]+)>(-?[0-9]+)</\\1>"));
  TXMLTag* e = list->AddChild(QStringLiteral("timeline"));
  e->WriteString(QStringLiteral("type"), GetSampleTimelineField(QStringLiteral("type"), n));
  // The sample date comes as its parts (year to second), each an element of the date.
  TXMLTag* date = e->AddChild(QStringLiteral("date"));
  // Parts come out in the order they have in the text, and whatever does not fit the pattern is
  // passed over, so an empty sample date leaves an empty date element.
  for (auto it = part.globalMatch(GetSampleTimelineField(QStringLiteral("date"), n)); it.hasNext();) {
    const auto m = it.next();
    date->AddChild(m.captured(1), m.captured(2));
  }
  for (const char* field : {"display_date", "title", "text"})
    e->WriteString(QString::fromLatin1(field), GetSampleTimelineField(QString::fromLatin1(field), n));
  e->AddChild(QStringLiteral("dateicon"))->AddChild(QStringLiteral("used"), QStringLiteral("1"));
  TXMLTag* b = e->AddChild(QStringLiteral("bubble"));
  b->AddChild(QStringLiteral("used"), bubble ? QStringLiteral("1") : QStringLiteral("0"));
  b->AddChild(QStringLiteral("type"), QStringLiteral("text"));
  return e;
}

QString SampleNoteAuthor() { return QStringLiteral("Zarvo"); }

// Looks up a path such as "vcard.vcards" and then one entry in it, without creating anything. A
// list element that exists but holds no entry answers false, so WriteObjectSample may fill it.
bool ObjectSampleListHasEntry(const TXMLTag* brickVal, TZvParaObject kind) {
  const TListPlace* place = ListOf(kind);
  if (!place || !brickVal) return false;
  const TXMLTag* list = brickVal->FindTag(QString::fromLatin1(place->Element) + u'.' + QString::fromLatin1(place->List));
  return list && list->FindTag(QString::fromLatin1(place->Entry));
}

bool WriteObjectSample(TZvTopic& topic, TXMLTag* brickVal, TZvParaObject kind) {
  if (!brickVal) return false;
  // Notes, videos and audios have no row in the table and must branch off before the lookup, which
  // would end the call with false.
  if (kind == TZvParaObject::PostIt) return WriteNote(topic.ParentSite(), brickVal);
  if (kind == TZvParaObject::Video)
    return WriteMediaSample(topic, brickVal, QStringLiteral("video"), {QStringLiteral("mp4"), QStringLiteral("webm")});
  if (kind == TZvParaObject::Audio)
    return WriteMediaSample(topic, brickVal, QStringLiteral("audio"), {QStringLiteral("mp3"), QStringLiteral("ogg")});
  const TListPlace* place = ListOf(kind);
  if (!place || ObjectSampleListHasEntry(brickVal, kind)) return false;
  TXMLTag* element = brickVal->FindTag(QString::fromLatin1(place->Element), true);
  // Emptying comes after the check for entries, so it removes leftovers but no filled list. It
  // also makes the list element added below the one list there.
  element->Clear();
  if (kind == TZvParaObject::Form)
    WriteForm(topic.ParentSite(), element);
  else
    WriteList(topic, kind, element->AddChild(QString::fromLatin1(place->List)));
  return true;
}
