// The scrolling strip of cards in the browser: a published and a design strip built with the
// shipped strip style repeat their first cards, size the cards from the strip's width and
// scroll, without console errors.
#include "../render/paragraphs/zvParagraphTestSupport.h"

#include <QtWebEngineCore/QWebEnginePage>
#include <QtWebEngineCore/QWebEngineSettings>
#include <QtWebEngineWidgets/QWebEngineView>
#include <QtWidgets/QApplication>

#include "sDVFiles.h"
#include "uzvCardObject.h"
#include "uzvFolders.h"
#include "zvBrowserSupport.h"

namespace test_CardStripInBrowser {

using zvtest::ParagraphTest;
using zvtest::WaitFor;
using zvtest::TConsolePage;

namespace {

class CardStripBrowserTest : public ParagraphTest {};

} // namespace

TEST_F(CardStripBrowserTest, StripsRepeatTheirCardsAndScroll) {
  QDir().mkpath(ScriptsDir() + "css");
  ASSERT_TRUE(QFile::copy(zvtest::DataDir() + "/templates/scripts/css/marquee.css", ScriptsDir() + "css/marquee.css"));
  TZvTopic& topic = *Topic("Parags01");
  QString body, css, code;
  for (const char* mode : {"publish", "design"}) {
    EditPass(mode, false);
    FSite->FGP_DocCodeJs().clear();
    TXMLTag* bv = Para("BvPar001")->Parent()->AddChild("brickval");
    bv->SetAttr("uid", QString("Strip") + (QString(mode) == "design" ? "D" : "P"));
    bv->FindTag("vcard", true)->SetAttr("used", "yes");
    bv->WriteBool("vcard.marquee.used", true);
    bv->WriteInteger("vcard.marquee.displayed_cards", 7);
    bv->WriteString("vcard.marquee.width", "600px");
    bv->WriteString("vcard.marquee.height", "200px");
    bv->WriteString("vcard.width", "100px");
    TXMLTag* list = bv->FindTag("vcard.vcards", true);
    for (int i = 0; i < 5; ++i) list->AddChild("vcard")->WriteString("name", QString("Card %1").arg(i));
    QString objW;
    body += BrickVal_GenerateVCard(topic, bv, objW);
    css += FSite->FGP_DocCss();
    code += FSite->FGP_DocCodeJs();
  }
  const QString page = "<!doctype html><html><head><meta charset=\"utf-8\"><style>" + css + "</style></head><body>" + body +
                       "<script>" + code + "window.stripsReady=1;</script></body></html>";
  QDir().mkpath(FSite->DirOutputPreview());
  const QString file = FSite->DirOutputPreview() + "strip.html";
  ASSERT_TRUE(SaveTextFileUTF8(file, page, false));

  QWebEngineView view;
  auto* console = new TConsolePage(&view);
  view.setPage(console);
  view.resize(900, 700);
  view.show();
  bool loaded = false;
  QObject::connect(&view, &QWebEngineView::loadFinished, [&](bool ok) { loaded = ok; });
  view.load(QUrl::fromLocalFile(file));
  ASSERT_TRUE(WaitFor([&] { return loaded; }));

  // Cards in each strip, the width of a card's place, the animation, and whether it moved.
  const QString probe =
      "(function(){if(!window.stripsReady)return '';var r=[];"
      "['P','D'].forEach(function(s){var ul=document.querySelector('ul.marquee-Strip'+s+'-content');"
      "var st=getComputedStyle(ul);var m=new DOMMatrix(st.transform);"
      "r.push(s+':'+ul.children.length+':'+Math.round(ul.children[0].getBoundingClientRect().width)+':'+st.animationName+"
      "':'+st.animationDuration+':'+(m.m41<0?'moved':'still'));});return r.join(' ');})()";
  QString answer;
  ASSERT_TRUE(WaitFor([&] {
    bool done = false;
    view.page()->runJavaScript(probe, [&](const QVariant& v) {
      answer = v.toString();
      done = true;
    });
    // The answer writes into this frame: it must have come before the frame ends.
    WaitFor([&] { return done; });
    return answer.contains("P:9:150:marquee-StripP-scroll:13s:moved") && answer.contains("D:9:150:marquee-StripD-scroll:13s:moved");
  })) << answer.toStdString()
      << "\n"
      << console->Errors.join("\n").toStdString();
  EXPECT_TRUE(console->Errors.isEmpty()) << console->Errors.join("\n").toStdString();
}

} // namespace test_CardStripInBrowser
