// The object layouts of the paragraph panel in a design page in the browser: for each layout
// the paragraph's elements end in the layout's order, with and without title and text;
// layouts 1 and 3 wrap the content beside the object in "div.aside" and give the paragraph
// "flexrow", the others unwrap it.
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtWidgets/QComboBox>

#include "sDVFiles.h"
#include "uzvChromiumView.h"
#include "uzvParagraph.h"
#include "uzvTheme.h"
#include "zvBrowserSupport.h"
#include "../../../widgets/paragraph/zvChromiumPreviewView.h"
#include "../../../widgets/paragraph/zvParagraphPageTest.h"
#include "fzvBrickDesignPage.h"
#include "zvFrameControls.h"

namespace test_ParagraphDesignInBrowser {

using zvtest::RunScript;
using zvtest::WaitFor;

namespace {

class ParagraphDesignInBrowser : public zvtest::ParagraphPageTest {
protected:
  void SetUp() override {
    ParagraphPageTest::SetUp();
    FView.resize(1000, 700);
    FView.show();
  }

  // The page with the paragraphs given, rendered as a design page in the browser.
  void Open(const QStringList& paragraphs) {
    OpenPage(paragraphs, &FBridge);
    QString body;
    for (TXMLTag* bv : Paragraphs()) body += GenerateBrick(*FTopic, bv, false);
    const QString dir = PathOf(QStringLiteral("design/"));
    QDir().mkpath(dir);
    ASSERT_TRUE(QFile::link(zvtest::DataDir() + QStringLiteral("/templates/scripts"), dir + QStringLiteral("_scripts")));
    const QString page = QStringLiteral("<!doctype html><html><head><meta charset=\"utf-8\">"
                                        "<script src=\"_scripts/jquery/jquery.min.js\"></script></head><body>"
                                        "<div id=\"top-content\">") +
                         body + QStringLiteral("</div></body></html>");
    ASSERT_TRUE(SaveTextFileUTF8(dir + QStringLiteral("page.html"), page, false));
    ASSERT_TRUE(zvtest::LoadPage(FView, QUrl::fromLocalFile(dir + QStringLiteral("page.html"))));
    ASSERT_TRUE(WaitFor([&] { return Js("typeof $") == "function"; }));
  }
  QString Js(const QString& script) { return RunScript(*FView.page(), script); }
  // The title, object, text and aside wrapper in the paragraph, in their order; the aside's
  // content in parentheses; "+flex" when the paragraph has "flexrow".
  QString Order(const QString& uid) {
    return Js(QStringLiteral(
                  "(function(){function walk(e){var out=[];$(e).children().each(function(){var c=$(this);"
                  "if(c.is('h2'))out.push('title');else if(c.hasClass('pobj'))out.push('obj');"
                  "else if(c.hasClass('ptext'))out.push('text');else if(c.hasClass('aside'))out.push('aside('+walk(this)+')');"
                  "else{var w=walk(this);if(w)out.push(w);}});return out.join(',');}"
                  "var p=$('#%1');return walk(p[0])+(p.hasClass('flexrow')?'+flex':'');})()")
                  .arg(uid));
  }

  TZvChromiumView FView;
  zvtest::ChromiumPreviewView FBridge{FView};
};

} // namespace

TEST_F(ParagraphDesignInBrowser, LayoutsOrderTheParagraph) {
  const QString object = QStringLiteral("<postit used=\"yes\"><text>Note</text></postit>");
  Open({QStringLiteral("<brickval uid=\"tt\"><title>Title</title><text>&lt;p&gt;Text&lt;/p&gt;</text>%1</brickval>").arg(object),
        QStringLiteral("<brickval uid=\"t\"><title>Title</title>%1</brickval>").arg(object),
        QStringLiteral("<brickval uid=\"x\"><text>&lt;p&gt;Text&lt;/p&gt;</text>%1</brickval>").arg(object),
        QStringLiteral("<brickval uid=\"n\"><title>Title</title><text>&lt;p&gt;Text&lt;/p&gt;</text></brickval>")});
  const struct Case {
    const char* uid;
    const char* orders[6];
  } cases[] = {
      {"tt",
       {"title,obj,text", "aside(title,text),obj+flex", "title,obj,text", "obj,aside(title,text)+flex", "title,obj,text",
        "title,text,obj"}},
      // A design page keeps an empty title and text to type into, so these move as the full
      // paragraph's do.
      {"t",
       {"title,obj,text", "aside(title,text),obj+flex", "title,obj,text", "obj,aside(title,text)+flex", "title,obj,text",
        "title,text,obj"}},
      {"x",
       {"title,obj,text", "aside(title,text),obj+flex", "title,obj,text", "obj,aside(title,text)+flex", "title,obj,text",
        "title,text,obj"}},
  };
  for (const Case& c : cases) {
    TZvFrameBrick& panel = Bind(QString::fromLatin1(c.uid));
    for (int layout = 0; layout <= 5; ++layout) {
      zvtest::Ctl<QComboBox>(panel, "cbxBrickLayout")->setCurrentIndex(layout);
      panel.DesignPage().cbxBrickLayoutChange();
      const QString expected = QString::fromLatin1(c.orders[layout]);
      EXPECT_TRUE(WaitFor([&] { return Order(QString::fromLatin1(c.uid)) == expected; }))
          << c.uid << " layout " << layout << ": " << Order(QString::fromLatin1(c.uid)).toStdString();
    }
  }
}

} // namespace test_ParagraphDesignInBrowser
