#include "uzvObjectSamples.h"

#include <QtCore/QRegularExpression>

#include "sDVGettext.h"
#include "sDVXML.h"
#include "uzvAdBlocks.h"
#include "uzvAdviceTexts.h"
#include "uzvSampleContent.h"
#include "uzvSite.h"
#include "uzvSiteServices.h"
#include "uzvTopic.h"

namespace {

struct TListPlace {
  int Kind;
  const char* Element;
  const char* List;   // path below the object element
  const char* Entry;  // name of one entry of the list
};

constexpr TListPlace kLists[] = {
    {3, "form", "formfields", "formfield"},         {14, "percentbars", "percentages", "percentage"},
    {15, "keyfigurebars", "keyfigures", "keyfigure"}, {17, "planprice", "planprices", "planprice"},
    {18, "vcard", "vcards", "vcard"},                 {19, "timeline", "timelines", "timeline"},
    {20, "ratings", "ratings", "rating"},             {22, "multilinks", "links", "link"},
};

const TListPlace* ListOf(int kind) {
  for (const TListPlace& p : kLists)
    if (p.Kind == kind) return &p;
  return nullptr;
}

void AddFormField(TXMLTag* fields, const QString& label) {
  TXMLTag* f = fields->AddChild(QStringLiteral("formfield"));
  f->AddChild(QStringLiteral("label"), label);
  f->AddChild(QStringLiteral("hint"))->AddChild(QStringLiteral("text"));
  for (const char* zero : {"required", "confirmed", "hidden"}) f->AddChild(QString::fromLatin1(zero), QStringLiteral("0"));
  f->AddChild(QStringLiteral("type"), QStringLiteral("input"));
  f->AddChild(QStringLiteral("password"), QStringLiteral("0"));
  TXMLTag* width = f->AddChild(QStringLiteral("width"));
  width->AddChild(QStringLiteral("mode"), QStringLiteral("auto"));
  width->AddChild(QStringLiteral("value"), QStringLiteral("150"));
  f->AddChild(QStringLiteral("height"), QStringLiteral("1"));
  f->AddChild(QStringLiteral("append2subject"), QStringLiteral("0"));
  f->AddChild(QStringLiteral("usemailasexp"), QStringLiteral("0"));
  TXMLTag* validator = f->AddChild(QStringLiteral("validator"));
  validator->AddChild(QStringLiteral("type"), QStringLiteral("none"));
  validator->AddChild(QStringLiteral("minlen"), QStringLiteral("0"));
  validator->AddChild(QStringLiteral("maxlen"), QStringLiteral("50"));
  f->AddChild(QStringLiteral("defaultvalue"));
}

void WriteForm(TZvSite* site, TXMLTag* form) {
  TXMLTag* fields = form->AddChild(QStringLiteral("formfields"));
  AddFormField(fields, ZvTr("First Name"));
  AddFormField(fields, ZvTr("Last Name"));
  if (!site || site->GetComplyToGDPR()) {
    // The consent box: one "confirmed" mark, which the form renderer reads.
    TXMLTag* f = fields->AddChild(QStringLiteral("formfield"));
    f->AddChild(QStringLiteral("label"));
    f->AddChild(QStringLiteral("hint"))->AddChild(QStringLiteral("text"));
    f->AddChild(QStringLiteral("required"), QStringLiteral("1"));
    f->AddChild(QStringLiteral("confirmed"), QStringLiteral("0"));
    f->AddChild(QStringLiteral("type"), QStringLiteral("confirm"));
    f->AddChild(QStringLiteral("confirm_msg"), site ? GetAdviceMsg(*site, 14, false, false) : QString());
  }
  form->AddChild(QStringLiteral("labels"))->AddChild(QStringLiteral("position"), QStringLiteral("aside"));
}

void AddEntry(TXMLTag* list, const char* entry, std::initializer_list<std::pair<const char*, QString>> values) {
  TXMLTag* e = list->AddChild(QString::fromLatin1(entry));
  for (const auto& [name, value] : values) e->AddChild(QString::fromLatin1(name), value);
}

// The sample date's parts (year, month, ... second) as child elements.
void WriteDateParts(TXMLTag* date, const QString& parts) {
  static const QRegularExpression part(QStringLiteral("<([a-z]+)>(-?[0-9]+)</\\1>"));
  for (auto it = part.globalMatch(parts); it.hasNext();) {
    const auto m = it.next();
    date->AddChild(m.captured(1), m.captured(2));
  }
}

void WriteList(TZvTopic& topic, int kind, TXMLTag* list) {
  switch (kind) {
  case 14:
    AddEntry(list, "percentage", {{"label", ZvTr("Quality")}, {"value", QStringLiteral("100")}});
    AddEntry(list, "percentage", {{"label", ZvTr("Price")}, {"value", QStringLiteral("60")}});
    AddEntry(list, "percentage", {{"label", ZvTr("Style")}, {"value", QStringLiteral("40")}});
    break;
  case 15:
    AddEntry(list, "keyfigure", {{"label", ZvTr("Projects")}, {"value", QStringLiteral("15")}, {"icon", QStringLiteral("fa fa-line-chart")}});
    AddEntry(list, "keyfigure", {{"label", ZvTr("Employees")}, {"value", QStringLiteral("124")}, {"icon", QStringLiteral("fa fa-comments-o")}});
    AddEntry(list, "keyfigure", {{"label", ZvTr("Skills")}, {"value", QStringLiteral("49")}, {"icon", QStringLiteral("fa fa-check-square-o")}});
    break;
  case 17:
    for (int n = 1; n <= 3; ++n) {
      TXMLTag* e = list->AddChild(QStringLiteral("planprice"));
      e->AddChild(QStringLiteral("label"), GetSamplePlanPriceField(QStringLiteral("label"), n));
      if (n == 2) e->AddChild(QStringLiteral("selected"), QStringLiteral("1"));
      e->AddChild(QStringLiteral("value"), GetSamplePlanPriceField(QStringLiteral("value"), n));
    }
    break;
  case 18:
    for (int n = 1; n <= 4; ++n) {
      TXMLTag* e = list->AddChild(QStringLiteral("vcard"));
      e->AddChild(QStringLiteral("name"), GetSampleCardField(QStringLiteral("name"), n));
      e->AddChild(QStringLiteral("text"), GetSampleCardField(QStringLiteral("text"), n));
      IZvSiteMediaLib* lib = topic.ParentSite() ? topic.ParentSite()->MediaLib() : nullptr;
      const QString uid = lib ? lib->AddMedia(GetSampleCardField(QStringLiteral("img"), n), QString(), QString(), QString(), QString(), 0)
                              : QString();
      // A picture that could not be stored leaves the card without one.
      if (!uid.isEmpty()) e->AddChild(QStringLiteral("img"))->AddChild(QStringLiteral("muid"), uid);
    }
    break;
  case 19:
    for (int n = 1; n <= 5; ++n) {
      TXMLTag* e = list->AddChild(QStringLiteral("timeline"));
      e->AddChild(QStringLiteral("type"), GetSampleTimelineField(QStringLiteral("type"), n));
      WriteDateParts(e->AddChild(QStringLiteral("date")), GetSampleTimelineField(QStringLiteral("date"), n));
      for (const char* field : {"display_date", "title", "text"})
        e->AddChild(QString::fromLatin1(field), GetSampleTimelineField(QString::fromLatin1(field), n));
      e->AddChild(QStringLiteral("dateicon"))->AddChild(QStringLiteral("used"), QStringLiteral("1"));
      TXMLTag* bubble = e->AddChild(QStringLiteral("bubble"));
      bubble->AddChild(QStringLiteral("used"), QStringLiteral("1"));
      bubble->AddChild(QStringLiteral("type"), QStringLiteral("text"));
    }
    break;
  case 20: {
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
  case 22:
    for (int n = 1; n <= 3; ++n)
      AddEntry(list, "link", {{"name", GetSampleLinkField(QStringLiteral("name"), n)}, {"url", GetSampleLinkField(QStringLiteral("url"), n)}});
    break;
  default:
    break;
  }
}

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

} // namespace

QString SampleNoteAuthor() { return QStringLiteral("Zarvo"); }

bool ObjectSampleListHasEntry(const TXMLTag* brickVal, int kind) {
  const TListPlace* place = ListOf(kind);
  if (!place || !brickVal) return false;
  const TXMLTag* list = brickVal->FindTag(QString::fromLatin1(place->Element) + u'.' + QString::fromLatin1(place->List));
  return list && list->FindTag(QString::fromLatin1(place->Entry));
}

bool WriteObjectSample(TZvTopic& topic, TXMLTag* brickVal, int kind) {
  if (!brickVal) return false;
  if (kind == 16) return WriteNote(topic.ParentSite(), brickVal);
  const TListPlace* place = ListOf(kind);
  if (!place || ObjectSampleListHasEntry(brickVal, kind)) return false;
  TXMLTag* element = brickVal->FindTag(QString::fromLatin1(place->Element), true);
  element->Clear();
  if (kind == 3)
    WriteForm(topic.ParentSite(), element);
  else
    WriteList(topic, kind, element->AddChild(QString::fromLatin1(place->List)));
  return true;
}
