// The page editor of a real design page in the browser, as a user drives it: a word selected
// and the link button or Ctrl+K press asks the program's link editor about that word, and the
// link chosen lands in the page and in the site file; a double click on a link, the icon and
// site-field buttons reach their dialogs; formatting alone is stored and saved. Also what the
// design page shows (the footer's symbols, nothing wider than the view) and every command the
// pages can send has its row in the command table.
#include "uzvDesignMarkup.h"
#include "uzvPageCommandDispatcher.h"
#include "zvDesignPreviewFixture.h"

namespace test_DesignEditorInBrowser {

using zvtest::WaitFor;

// Readable texts in failure messages.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {

// The paragraph text the tests edit on the home page of a new site.
const QString kText = QStringLiteral("This is the home page of your new website");

class DesignEditorInBrowser : public zvtest::DesignPreviewTest {
 protected:
  // The home page with the inline editor open on the first paragraph's text.
  void OpenEditor() {
    FLogStart = HeadlessAppServices().LogLines().size();
    ASSERT_TRUE(Load(TopicAt(0)));
    FText = "[data-xmltagname=\"text\"][contenteditable]";
    ASSERT_TRUE(Js("String(!!document.querySelector(" + PreviewJSString(FText) + "))") == "true")
        << Js("document.body.innerHTML.substr(0,3000)").toStdString();
    ASSERT_TRUE(Js("document.querySelector(" + PreviewJSString(FText) + ").textContent").contains(kText));
    DoubleClick(CentreOf(FText));
    ASSERT_TRUE(WaitFor([&] { return Js("String(!!activeEditor&&activeEditor.status==='ready')") == "true"; }))
        << Js("String(activeEditor)").toStdString();
  }
  // Selects the first occurrence of the word in the edited text.
  void SelectWord(const QString& word) {
    Js("(function(){var ed=activeEditor,w=" + PreviewJSString(word) +
       ";var walk=document.createTreeWalker(ed.editable().$,NodeFilter.SHOW_TEXT);var n;"
       "while((n=walk.nextNode()))if(n.data.indexOf(w)>=0)break;if(!n)return 'no word';"
       "var i=n.data.indexOf(w);var r=ed.createRange();r.setStart(new CKEDITOR.dom.text(n),i);"
       "r.setEnd(new CKEDITOR.dom.text(n),i+w.length);ed.getSelection().selectRanges([r]);return 'ok';})()");
  }
  // The centre of the first occurrence of the word in the edited text, in the view's pixels.
  QPoint WordCentre(const QString& word) {
    const QString xy =
        Js("(function(){var w=" + PreviewJSString(word) + ",e=document.querySelector(" + PreviewJSString(FText) +
           ");var walk=document.createTreeWalker(e,NodeFilter.SHOW_TEXT);var n;"
           "while((n=walk.nextNode()))if(n.data.indexOf(w)>=0)break;if(!n)return '-1,-1';"
           "var r=document.createRange(),i=n.data.indexOf(w);r.setStart(n,i);r.setEnd(n,i+w.length);"
           "var b=r.getBoundingClientRect();return Math.round(b.left+b.width/2)+','+Math.round(b.top+b.height/2);})()");
    const double zoom = View().zoomFactor();
    return QPoint(qRound(xy.section(u',', 0, 0).toInt() * zoom), qRound(xy.section(u',', 1, 1).toInt() * zoom));
  }
  // A click in the page outside the edited text ends the editing.
  void ClickOutside() {
    Click(QPoint(5, 5));
    ASSERT_TRUE(WaitFor([&] { return Js("String(!!activeEditor)") == "false"; }));
  }
  TXMLTag* EditedNode() {
    const QString ref =
        Js("String(document.querySelector(" + PreviewJSString(FText) + ").getAttribute('data-xmltagref'))");
    return ResolveBrickRef(*FSite, ref);
  }
  QString Stored() { return FSite->ReadLocString(EditedNode(), "text", QString()); }
  // The script errors of the page (logged by the preview) and whether the editor's own
  // dialog cover dims the page.
  QStringList ScriptErrors() const { return HeadlessAppServices().LogLines().mid(FLogStart).filter("[JS]"); }
  bool PageDimmed() {
    return Js("(function(){var c=document.querySelector('.cke_dialog_background_cover');"
              "return String(!!c&&c.offsetParent!==null);})()") == "true";
  }

  QString FText;
  qsizetype FLogStart = 0;
};

TEST_F(DesignEditorInBrowser, LinkButtonAndCtrlKAskTheLinkEditorAndTheLinkIsStored) {
  OpenEditor();
  QStringList asked;
  QString answer;
  EditorDialogs().EditLink = [&](QWidget*, TZvTopic* topic, const QString& data, QString& html) {
    EXPECT_EQ(topic, TopicAt(0));
    asked << data;
    html = answer;
    return true;
  };
  const QString link =
      "<a href='https://example.org/home' id='lnk1a2b3c4d' data-linkurl='https://example.org/home' "
      "onclick='javascript:return doOpenLink(this.id);' "
      "ondblclick='javascript:return doEditLink(this.id);'>home</a>";
  // The toolbar's link button on a selected word.
  answer = link;
  SelectWord("home");
  const QPoint button = CentreOf(".cke_button__link");
  ASSERT_GE(button.x(), 0);
  Click(button);
  ASSERT_TRUE(WaitFor([&] { return asked.size() == 1; })) << Js("String(CAN_DESTROY_CKE)").toStdString();
  EXPECT_TRUE(asked[0].contains("<ZVLK-TEXT>home</ZVLK-TEXT>")) << (asked[0]).toStdString();
  EXPECT_FALSE(asked[0].contains("<ZVLK-HREF>h")) << (asked[0]).toStdString();
  ASSERT_TRUE(WaitFor([&] {
    return Js("String(document.querySelectorAll('a[data-linkurl=\"https://example.org/home\"]').length)") == "1";
  }));
  EXPECT_EQ(Js("document.querySelector('a[data-linkurl=\"https://example.org/home\"]').textContent"), "home");
  EXPECT_TRUE(WaitFor([&] { return Js("String(CAN_DESTROY_CKE)") == "true"; }));
  // The word became the link, in the topic as typed text would.
  EXPECT_TRUE(WaitFor([&] { return Stored().contains("https://example.org/home"); })) << (Stored()).toStdString();
  EXPECT_TRUE(Stored().contains("This is the ")) << (Stored()).toStdString();

  // Ctrl+K on another word asks again with that word.
  answer = "<a href='TOPIC_UID_x' id='lnk0000000a' data-linkurl='TOPIC_UID_x'>website</a>";
  SelectWord("website");
  Key(Qt::Key_K, Qt::ControlModifier);
  ASSERT_TRUE(WaitFor([&] { return asked.size() == 2; }));
  EXPECT_TRUE(asked[1].contains("<ZVLK-TEXT>website</ZVLK-TEXT>")) << (asked[1]).toStdString();
  EXPECT_TRUE(WaitFor([&] { return Stored().contains("TOPIC_UID_x"); })) << (Stored()).toStdString();

  // Ctrl+K inside the link edits that link: its address and text go to the editor.
  answer = link;
  SelectWord("om");
  Key(Qt::Key_K, Qt::ControlModifier);
  ASSERT_TRUE(WaitFor([&] { return asked.size() == 3; }));
  EXPECT_TRUE(asked[2].contains("<ZVLK-HREF>https://example.org/home</ZVLK-HREF>")) << (asked[2]).toStdString();
  EXPECT_TRUE(asked[2].contains("<ZVLK-TEXT>home</ZVLK-TEXT>")) << (asked[2]).toStdString();
  // Replaced, not nested or doubled.
  EXPECT_TRUE(WaitFor([&] {
    return Js("String(document.querySelectorAll('a[data-linkurl=\"https://example.org/home\"]').length)") == "1";
  }));

  // The editor's own link dialog never showed: no script error, the page is not dimmed.
  EXPECT_FALSE(PageDimmed());
  EXPECT_TRUE(ScriptErrors().isEmpty()) << ScriptErrors().join('\n').toStdString();

  // Editing ends: the text is stored clean and saved in the site file.
  ClickOutside();
  const QString saved = SavedSiteFile();
  EXPECT_TRUE(saved.contains("https://example.org/home")) << (Stored()).toStdString();
  EXPECT_TRUE(saved.contains("TOPIC_UID_x")) << (Stored()).toStdString();
  EXPECT_FALSE(Stored().contains("data-cke-")) << (Stored()).toStdString();

  // A double click on the link, the editor closed, opens the editor with the link editor.
  const qsizetype before = asked.size();
  DoubleClick(CentreOf("a[data-linkurl=\"https://example.org/home\"]"));
  ASSERT_TRUE(WaitFor([&] { return asked.size() == before + 1; })) << Js("String(activeEditor)").toStdString();
  EXPECT_TRUE(asked.last().contains("<ZVLK-HREF>https://example.org/home</ZVLK-HREF>")) << (asked.last()).toStdString();
  EXPECT_FALSE(PageDimmed());
  EXPECT_TRUE(ScriptErrors().isEmpty()) << ScriptErrors().join('\n').toStdString();
}

TEST_F(DesignEditorInBrowser, FormattingAloneIsStoredAndSaved) {
  OpenEditor();
  FSite->SetModified(false);
  SelectWord("This");
  Key(Qt::Key_B, Qt::ControlModifier);
  ASSERT_TRUE(WaitFor([&] { return Js("String(!!activeEditor.editable().findOne('strong'))") == "true"; }));
  ClickOutside();
  EXPECT_TRUE(WaitFor([&] { return Stored().contains("<strong>This</strong>"); })) << (Stored()).toStdString();
  EXPECT_TRUE(FSite->GetModified());
  const QString saved = SavedSiteFile();
  EXPECT_TRUE(saved.contains("&lt;strong&gt;This&lt;/strong&gt;") || saved.contains("<strong>This</strong>"))
      << (saved.left(2000)).toStdString();
  // The page shown again from the saved site keeps it.
  ASSERT_TRUE(Load(TopicAt(0)));
  EXPECT_EQ(Js("String(document.querySelector(" + PreviewJSString(FText) + ").querySelector('strong').textContent)"),
            "This");
}

TEST_F(DesignEditorInBrowser, IconAndSiteFieldButtonsAskTheirDialogs) {
  OpenEditor();
  QStringList icons, fields;
  EditorDialogs().BrowseIcon = [&](QWidget*, const QString& data, TZvIconChoice& c) {
    icons << data;
    c.Icon = "fa fa-star";
    c.Pos = "pull-left";
    return true;
  };
  EditorDialogs().SiteField = [&](QWidget*, const QString& field) {
    fields << field;
    return QStringLiteral("Mobile");
  };
  // An icon at the caret.
  SelectWord("page");
  Click(CentreOf(".cke_button__zvicon"));
  ASSERT_TRUE(WaitFor([&] { return icons.size() == 1; }));
  EXPECT_TRUE(icons[0].isEmpty()) << (icons[0]).toStdString();
  EXPECT_TRUE(WaitFor([&] { return Stored().contains("fa fa-star pull-left"); })) << (Stored()).toStdString();
  // The icon at the caret is the one the picker edits.
  Js("(function(){var ed=activeEditor,i=ed.editable().findOne('i');var r=ed.createRange();"
     "r.selectNodeContents(i);ed.getSelection().selectRanges([r]);})()");
  Click(CentreOf(".cke_button__zvicon"));
  ASSERT_TRUE(WaitFor([&] { return icons.size() == 2; }));
  EXPECT_EQ(icons[1], "<ZVTI-ICOFONT>fa fa-star pull-left</ZVTI-ICOFONT>");

  // A site field typed in the text: the button on it opens the field, whose new name
  // replaces it.
  Js("activeEditor.insertText(' %Phone% ')");
  ASSERT_TRUE(WaitFor([&] { return Stored().contains("%Phone%"); })) << (Stored()).toStdString();
  SelectWord("Phon");
  Click(CentreOf(".cke_button__zvfield"));
  ASSERT_TRUE(WaitFor([&] { return fields.size() == 1; }));
  EXPECT_EQ(fields[0], "Phone");
  EXPECT_TRUE(WaitFor([&] { return Stored().contains("%Mobile%") && !Stored().contains("%Phone%"); }))
      << (Stored()).toStdString();
  // A double click on the field's name does the same.
  DoubleClick(WordCentre("Mobile"));
  ASSERT_TRUE(WaitFor([&] { return fields.size() == 2; }));
  EXPECT_EQ(fields[1], "Mobile");
  // A double click on a plain word asks nothing.
  DoubleClick(WordCentre("website"));
  WaitFor([] { return false; }, 500);
  EXPECT_EQ(fields.size(), 2);
}

TEST_F(DesignEditorInBrowser, FooterShowsItsSymbolsAndNothingIsWiderThanTheView) {
  ASSERT_TRUE(Load(TopicAt(0)));
  const QString footer = Js("document.body.innerText");
  EXPECT_FALSE(footer.contains("((c))")) << (footer).toStdString();
  EXPECT_TRUE(footer.contains(QChar(0xA9))) << (footer).toStdString();
  // Nothing sticks out on the right: the terms link shows whole.
  EXPECT_EQ(Js("String(document.documentElement.scrollWidth<=document.documentElement.clientWidth)"), "true")
      << Js("document.documentElement.scrollWidth+' '+document.documentElement.clientWidth").toStdString();
  const QString terms =
      Js("(function(){var a=document.getElementById('lnkfootertos');if(!a)return 'none';"
         "var r=a.getBoundingClientRect();return String(r.right<=document.documentElement.clientWidth);})()");
  EXPECT_EQ(terms, "true");
}

// Every command the design pages of a site can send reaches a row of the command table.
TEST_F(DesignEditorInBrowser, EveryCommandOfThePagesHasARow) {
  static const QRegularExpression sent(
      QStringLiteral("appmsg\\(\\s*(?:\\\\*[\"']|&quot;|&#39;)([A-Za-z_][^\"'\\\\&]*)"));
  QStringList commands;
  for (int i = 0; i < FSite->TopicList()->Count(); ++i) {
    TZvTopic* topic = TopicAt(i);
    ASSERT_TRUE(Load(topic)) << topic->GetTopicUID().toStdString();
    const QString page = Js("document.documentElement.outerHTML") +
                         Js("Array.prototype.map.call(document.scripts,function(s){return s.text;}).join('\\n')");
    for (const QRegularExpressionMatch& m : sent.globalMatch(page)) commands << m.captured(1);
  }
  commands.removeDuplicates();
  ASSERT_GT(commands.size(), 10) << (commands.join("\n")).toStdString();
  for (const QString& c : commands)
    EXPECT_FALSE(TZvPageCommandDispatcher::MatchingPrefixes(c).isEmpty())
        << "no row for the command " << c.toStdString();
}

} // namespace

} // namespace test_DesignEditorInBrowser
