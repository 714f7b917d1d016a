// The sites of the build and preview benchmarks: topics of one page each (3 paragraphs, the
// first 20 topics in the menu) in English, and the same content as a Hugo site written in
// Markdown with a layout of like weight (the same 20-entry menu).
#pragma once

#include <QtCore/QDir>
#include <QtCore/QFile>

#include "sDVXML.h"
#include "uzvAppServices.h"
#include "zvLargeSite.h"

// Builds two inputs of like content from the same topic count, one as a TXMLParser document and
// one as a tree of Markdown and template files. Both writers loop over topics and paragraphs by
// index, so a given count yields the same text every time. The paragraph wording stands once as
// HTML and once as Markdown, and the two need to change together to stay comparable.
inline constexpr int kBenchInMenu = 20;
inline constexpr int kBenchParagraphs = 3;

inline QString BenchParagraphText(int t, int i) {
  return QStringLiteral("<p>Paragraph %1 of page %2: some text with <b>markup</b>, a <a href=\"https://example.org/\">link</a> "
                        "and enough words to make it look like a real paragraph of a real website.</p>")
      .arg(i)
      .arg(t);
}

// Writes site14.xml into dir; gives its path.
inline QString WriteBenchSite(const QString& dir, int topics) {
  TXMLParser doc;
  doc.WriteString("site.general.zvversion", ZvVersionString());
  doc.WriteInteger("site.general.lcid", 0x0409);
  TXMLTag* list = doc.FindTag("site.topics", true);
  for (int t = 0; t < topics; ++t) {
    TXMLTag* topic = list->AddChild("topic");
    topic->SetAttr("type", "page");
    // Zero-padded to seven digits, so topic 12 gets T0000012 and uids keep one length up to topic
    // 9999999.
    topic->SetAttr("uid", QString("T%1").arg(t, 7, 10, QLatin1Char('0')));
    topic->WriteString("general.name", QString("Page %1").arg(t));
    topic->WriteString("general.title", QString("Page %1").arg(t));
    // Topics 0 to 19 keep their menu button; topic 20 is the first one hidden.
    if (t >= kBenchInMenu) topic->WriteString("general.hidemenubutton", "1");
    TXMLTag* item = topic->FindTag("data.items", true)->AddChild("item");
    item->SetAttr("uid", QString("I%1").arg(t, 31, 10, QLatin1Char('0')));
    TXMLTag* bricks = item->FindTag("brickvals", true);
    for (int i = 0; i < kBenchParagraphs; ++i) {
      TXMLTag* brick = bricks->AddChild("brickval");
      // Page and paragraph number together make the uid unique: paragraph 2 of page 1 is B1x2.
      brick->SetAttr("uid", QString("B%1x%2").arg(t).arg(i));
      brick->WriteString("title", QString("Paragraph %1").arg(i));
      brick->WriteString("text", BenchParagraphText(t, i));
    }
  }
  return SaveBenchSite(doc, dir);
}

// The bench's own input files: plain writes, not synced (they are not what is measured).
inline void WriteBenchText(const QString& fileName, const QString& text) {
  QFile f(fileName);
  if (f.open(QIODevice::WriteOnly)) f.write(text.toUtf8());
}

inline void WriteHugoSite(const QString& dir, int topics) {
  // The folders come first because WriteBenchText opens files but creates no directories.
  QDir().mkpath(dir + "/content");
  QDir().mkpath(dir + "/layouts/_default");
  // The disabled kinds keep Hugo from generating taxonomy, feed and sitemap output that would add
  // to its work.
  WriteBenchText(dir + "/config.toml",
                 "baseURL = \"http://example.org/\"\ntitle = \"Bench\"\ndisableKinds = [\"taxonomy\", \"term\", "
                 "\"RSS\", \"sitemap\"]\n");
  // The 20 in the template is a literal, so a change to kBenchInMenu has to be repeated here.
  WriteBenchText(dir + "/layouts/_default/single.html",
                 "<!doctype html><html lang=\"en\"><head><meta charset=\"utf-8\"><title>{{ .Title }}</title>"
                 "<link href=\"_frame/style.css\" rel=\"stylesheet\"></head><body><nav><ul id=\"mainmenu\">"
                 "{{ range first 20 .Site.RegularPages.ByWeight }}<li><a href=\"{{ .RelPermalink }}\">{{ .Title }}</a></li>{{ end }}"
                 "</ul></nav><main>{{ .Content }}</main></body></html>");
  WriteBenchText(dir + "/layouts/_default/list.html", "<html></html>");
  WriteBenchText(dir + "/layouts/index.html", "<html></html>");
  for (int t = 0; t < topics; ++t) {
    // One arg call fills both %1 places: page 5 gets the title Page 5 and weight 5.
    QString md = QString("---\ntitle: \"Page %1\"\nweight: %1\n---\n").arg(t);
    for (int i = 0; i < kBenchParagraphs; ++i)
      md += QString("## Paragraph %1\n\nParagraph %1 of page %2: some text with **markup**, a [link](https://example.org/) "
                    "and enough words to make it look like a real paragraph of a real website.\n\n")
                .arg(i)
                .arg(t);
    WriteBenchText(dir + QString("/content/page%1.md").arg(t), md);
  }
}
