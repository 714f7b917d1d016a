// The large sites the benchmarks run on: a site file of the given number of topics, each
// a page of itemsPerTopic paragraphs titled and written in the main language (French) and German,
// with three sub-languages, written into dir; gives the file's path.
#pragma once

#include <QtCore/QDir>
#include <QtCore/QFile>

#include "sDVXML.h"
#include "uzvAppServices.h"

// Writes the document as the site file site14.xml of dir; gives its path.
inline QString SaveBenchSite(TXMLParser& doc, const QString& dir) {
  QDir().mkpath(dir);
  const QString file = dir + "/site14.xml";
  QFile f(file);
  f.open(QIODevice::WriteOnly);
  f.write("\xEF\xBB\xBF" + doc.GenerateUtf8());
  return file;
}

inline QString WriteLargeSite(const QString& dir, int topics, int itemsPerTopic) {
  TXMLParser doc;
  doc.WriteString("site.general.zvversion", ZvVersionString());
  doc.WriteInteger("site.general.lcid", 0x040C);
  doc.WriteBool("site.multilingual.enabled", true);
  for (const char* lang : {"de", "en", "es"}) doc.WriteString(QString("site.multilingual.languages.%1.disabled").arg(lang), "0");
  TXMLTag* list = doc.FindTag("site.topics", true);
  for (int t = 0; t < topics; ++t) {
    TXMLTag* topic = list->AddChild("topic");
    topic->SetAttr("type", "page");
    topic->SetAttr("uid", QString("T%1").arg(t, 7, 10, QLatin1Char('0')));
    topic->WriteString("general.title", QString("Page %1").arg(t));
    topic->WriteString("general.title-de", QString("Seite %1").arg(t));
    TXMLTag* items = topic->FindTag("data.items", true);
    for (int i = 0; i < itemsPerTopic; ++i) {
      // Items and paragraphs carry their uids, as in every site saved once.
      TXMLTag* item = items->AddChild("item");
      item->SetAttr("uid", QString("I%1x%2").arg(t).arg(i));
      TXMLTag* brick = item->FindTag("brickvals", true)->AddChild("brickval");
      brick->SetAttr("uid", QString("B%1x%2").arg(t).arg(i));
      brick->WriteString("title", QString("Paragraph %1").arg(i));
      brick->WriteString("text", QString("<p>Some text with <b>markup</b> and an image MEDIA_UID_x%1</p>\n").repeated(4).arg(i));
      brick->WriteString("text-de", QString("<p>Etwas Text %1</p>").arg(i));
    }
  }
  return SaveBenchSite(doc, dir);
}

