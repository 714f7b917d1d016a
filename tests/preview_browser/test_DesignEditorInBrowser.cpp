// The page editor of a real design page in the browser, as a user drives it: a word selected
// and the link button or Ctrl+K press asks the program's link editor about that word, and the
// link chosen lands in the page and in the site file; a double click on a link, the icon and
// site-field buttons reach their dialogs; formatting alone is stored and saved. Also what the
// design page shows (the footer's symbols, nothing wider than the view) and every command the
// pages can send has its row in the command table.
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QToolButton>

#include "fzvDialogSiteFields.h"
#include "uzvDesignMarkup.h"
#include "uzvPageCommandDispatcher.h"
#include "uzvSiteFields.h"
#include "zvDesignPreviewFixture.h"
#include "zvModalDriver.h"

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

  // Puts the caret in the edited text right after the first occurrence of the word.
  void CaretAfter(const QString& word) {
    Js("(function(){var ed=activeEditor,w=" + PreviewJSString(word) +
       ";var walk=document.createTreeWalker(ed.editable().$,NodeFilter.SHOW_TEXT);var n;"
       "while((n=walk.nextNode()))if(n.data.indexOf(w)>=0)break;if(!n)return 'no word';"
       "var r=ed.createRange();r.setStart(new CKEDITOR.dom.text(n),n.data.indexOf(w)+w.length);r.collapse(true);"
       "ed.getSelection().selectRanges([r]);return 'ok';})()");
  }
  // Keys typed as the user types them.
  void Type(const QString& text) {
    for (const QChar c : text)
      Key(c == u' ' ? Qt::Key_Space : Qt::Key(c.toUpper().unicode()), Qt::NoModifier, QString(c));
  }
  // The text of the edited element as the page shows it.
  QString Shown() { return Js("document.querySelector(" + PreviewJSString(FText) + ").textContent"); }
  // The edited text's markup, for failure messages.
  std::string Dom() { return Js("document.querySelector(" + PreviewJSString(FText) + ").innerHTML").toStdString(); }

  QString FText;
  qsizetype FLogStart = 0;
};

// The site fields dialog as the program opens it from the page editor.
QString SiteFieldDialog(QWidget* parent, const QString& field) {
  TZvDialogSiteFields dlg(parent, field);
  return dlg.exec() == QDialog::Accepted ? dlg.edtFieldName->text() : QString();
}

// A message box answered with Yes, its text kept.
zvtest::ModalDriver::Step Yes(QStringList& texts) {
  return [&texts](QWidget* w) {
    auto* box = qobject_cast<QMessageBox*>(w);
    ASSERT_NE(box, nullptr) << w->metaObject()->className();
    texts << box->text();
    box->button(QMessageBox::Yes)->click();
  };
}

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

// A format button pressed with the caret at the end of the text and nothing selected only
// changes how the next typing looks: leaving the editor, saving and editing the text again
// finds no empty element and no zero-width space, and what is typed at the end is plain.
TEST_F(DesignEditorInBrowser, FormatButtonsWithNothingSelectedLeaveNothingBehind) {
  const QRegularExpression empty("<(b|strong|i|em|u|s|strike|sub|sup|span|font)\\b[^>]*>\\s*</\\1>");
  const QRegularExpression formattedTyping("<(b|strong|i|em|u|s|strike|sub|sup)\\b[^>]*>[^<]*Plain");
  int pressed = 0;
  for (const char* button : {"bold", "italic", "underline", "strike", "subscript", "superscript"}) {
    SCOPED_TRACE(button);
    OpenEditor();
    const QString selector = QStringLiteral(".cke_button__%1").arg(button);
    // The buttons the editor's toolbar offers.
    if (Js("String(!!document.querySelector(" + PreviewJSString(selector) + "))") != "true") continue;
    ++pressed;
    CaretAfter("website");
    Click(CentreOf(selector));
    // The editor holds the typing state in an element of its own where the caret stands.
    ASSERT_TRUE(WaitFor([&] {
      return Js("String(activeEditor.editable().$.innerHTML.indexOf('\\u200B')>=0)") == "true";
    })) << Dom();
    ClickOutside();
    EXPECT_FALSE(Stored().contains(QChar(0x200B))) << Stored().toStdString();
    EXPECT_FALSE(empty.match(Stored()).hasMatch()) << Stored().toStdString();
    const QString saved = SavedSiteFile();
    EXPECT_FALSE(saved.contains(QChar(0x200B)));
    // The text edited again after a reload of the saved site: typing at its end is plain.
    ASSERT_TRUE(Load(TopicAt(0)));
    OpenEditor();
    CaretAfter("website");
    Type(" Plain");
    ASSERT_TRUE(WaitFor([&] { return Stored().contains("Plain"); })) << Stored().toStdString();
    ClickOutside();
    EXPECT_FALSE(formattedTyping.match(Stored()).hasMatch()) << Stored().toStdString();
    EXPECT_FALSE(Stored().contains(QChar(0x200B))) << Stored().toStdString();
    EXPECT_FALSE(empty.match(Stored()).hasMatch()) << Stored().toStdString();
    // The next row starts from the text as the site had it.
    FSite->WriteLocString(EditedNode(), "text", Stored().replace(" Plain", QString()));
    ASSERT_TRUE(Load(TopicAt(0)));
  }
  EXPECT_GE(pressed, 3) << "the bold, italic and strike buttons at least";
  // A text stored with the leftovers of earlier versions loses them once it is edited.
  OpenEditor();
  ClickOutside();
  FSite->WriteLocString(EditedNode(), "text", "<p>" + kText + "<s>\u200B\u200B\u200B</s><strong></strong>\u200B</p>");
  ASSERT_TRUE(Load(TopicAt(0)));
  OpenEditor();
  CaretAfter("website");
  Type(" Plain");
  ASSERT_TRUE(WaitFor([&] { return Stored().contains("Plain"); })) << Stored().toStdString();
  ClickOutside();
  EXPECT_FALSE(Stored().contains(QChar(0x200B))) << Stored().toStdString();
  EXPECT_FALSE(empty.match(Stored()).hasMatch()) << Stored().toStdString();
  EXPECT_FALSE(formattedTyping.match(Stored()).hasMatch()) << Stored().toStdString();
  EXPECT_TRUE(ScriptErrors().isEmpty()) << ScriptErrors().join('\n').toStdString();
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

// An icon or a sized symbol put in from the icon picker, then typing: what is typed stands
// beside the element, never inside it (where it would show in the icon font or the size).
TEST_F(DesignEditorInBrowser, TextTypedAfterAnInsertedIconIsItsSibling) {
  OpenEditor();
  struct Case {
    const char* name;
    TZvIconChoice choice;
    QString element, typed;
  };
  std::vector<Case> cases(2);
  cases[0].name = "icon of the font";
  cases[0].choice.Icon = "fa fa-phone";
  cases[0].element = "i.fa-phone";
  cases[0].typed = "Call";
  cases[1].name = "symbol with a size and a colour";
  cases[1].choice.Symbol = QString(QChar(0x2605));
  cases[1].choice.SymbolSize = "2em";
  cases[1].choice.Color = "#ff0000";
  cases[1].element = "span[style*=\"font-size\"]";
  cases[1].typed = "Star";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EditorDialogs().BrowseIcon = [&c](QWidget*, const QString&, TZvIconChoice& choice) {
      choice = c.choice;
      return true;
    };
    CaretAfter("home");
    Click(CentreOf(".cke_button__zvicon"));
    const QString inEditor = "activeEditor.editable().$.querySelector(" + PreviewJSString(c.element) + ")";
    ASSERT_TRUE(WaitFor([&] { return Js("String(!!" + inEditor + ")") == "true"; })) << Dom();
    ASSERT_TRUE(WaitFor([&] { return Js("String(CAN_DESTROY_CKE)") == "true"; }));
    Type(c.typed);
    ASSERT_TRUE(WaitFor([&] { return Shown().contains(c.typed); })) << Dom();
    // The element holds only its glyph; the typed text is a text beside it.
    EXPECT_FALSE(Js(inEditor + ".textContent").contains(c.typed)) << Dom();
    EXPECT_EQ(
        Js("(function(){var e=" + inEditor +
           ",w=document.createTreeWalker(e.parentNode,NodeFilter.SHOW_TEXT),n;"
           "while((n=w.nextNode()))if(n.data.indexOf(" +
           PreviewJSString(c.typed) +
           ")>=0)"
           "return "
           "String(n.parentNode===e.parentNode&&!!(e.compareDocumentPosition(n)&Node.DOCUMENT_POSITION_FOLLOWING));"
           "return 'not found';})()"),
        "true")
        << Dom();
    // So is it in the topic.
    EXPECT_TRUE(WaitFor([&] { return Stored().contains(c.typed); })) << Stored().toStdString();
    const QString tag = c.element.section(u'.', 0, 0).section(u'[', 0, 0);
    EXPECT_FALSE(QRegularExpression("<" + tag + "[^>]*>[^<]*" + c.typed).match(Stored()).hasMatch())
        << Stored().toStdString();
  }
}

// The site field button: with nothing selected it offers the fields and puts the chosen one
// in at the caret; a new word selected becomes a field and its reference; a reference
// selected opens its field. The page shows the fields' texts, the site keeps the references,
// and a double click on a shown field opens it.
TEST_F(DesignEditorInBrowser, SiteFieldButtonPutsTheFieldInAndThePageShowsItsText) {
  EditorDialogs().SiteField = SiteFieldDialog;
  OpenEditor();
  const TZvSiteFieldList& texts = *FSite->FSiteFieldTexts;
  const auto dialog = [](QWidget* w) {
    auto* d = qobject_cast<TZvDialogSiteFields*>(w);
    EXPECT_NE(d, nullptr) << w->metaObject()->className();
    return d;
  };
  const auto released = [&] {
    return WaitFor([&] { return Js("String(CAN_DESTROY_CKE)") == "true"; });
  };

  // Nothing selected: the dialog offers the fields; a field made there goes in at the caret.
  CaretAfter("home");
  {
    zvtest::ModalDriver driver({[&](QWidget* w) {
      TZvDialogSiteFields* d = dialog(w);
      if (!d) return;
      EXPECT_FALSE(d->btnInsert->isHidden());
      d->imgNewField->click();
      d->edtFieldName->setText("Phone");
      d->mmoFieldText->setPlainText("+33 1 23 45");
      d->btnInsert->click();
    }});
    Click(CentreOf(".cke_button__zvfield"));
    ASSERT_TRUE(WaitFor([&] { return Stored().contains("home%Phone%"); })) << Stored().toStdString();
    EXPECT_EQ(driver.StepsRun(), 1u);
  }
  EXPECT_EQ(texts.GetSiteFieldValue("Phone"), "+33 1 23 45");
  ASSERT_TRUE(released());

  // A new word selected: asked whether to make it, made, and the word becomes its reference.
  SelectWord("website");
  {
    QStringList boxes;
    const auto step = [&](QWidget* w) {
      if (qobject_cast<QMessageBox*>(w)) return Yes(boxes)(w);
      TZvDialogSiteFields* d = dialog(w);
      if (!d) return;
      EXPECT_EQ(d->edtFieldName->text(), "website");
      // A text whose markup the browser writes otherwise ("&amp;").
      d->mmoFieldText->setPlainText("Tom & Co");
      d->btnOK->click();
    };
    zvtest::ModalDriver driver({step, step});
    Click(CentreOf(".cke_button__zvfield"));
    ASSERT_TRUE(WaitFor([&] { return Stored().contains("new %website%"); })) << Stored().toStdString();
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_TRUE(boxes[0].contains("\"website\"")) << boxes[0].toStdString();
  }
  EXPECT_EQ(texts.GetSiteFieldValue("website"), "Tom & Co");
  ASSERT_TRUE(released());

  // A reference selected: its field in the dialog; its text changed, the reference stays.
  SelectWord("%Phone%");
  {
    const QString before = Stored();
    zvtest::ModalDriver driver({[&](QWidget* w) {
      TZvDialogSiteFields* d = dialog(w);
      if (!d) return;
      EXPECT_EQ(d->edtFieldName->text(), "Phone");
      EXPECT_TRUE(d->lbxFields->isHidden());
      d->mmoFieldText->setPlainText("+33 9 87");
      d->btnOK->click();
    }});
    Click(CentreOf(".cke_button__zvfield"));
    ASSERT_TRUE(WaitFor([&] { return texts.GetSiteFieldValue("Phone") == "+33 9 87"; }));
    ASSERT_TRUE(released());
    EXPECT_EQ(Stored(), before);
  }

  // Editing ends: the page shows the fields' texts, the topic keeps their references.
  ClickOutside();
  ASSERT_TRUE(WaitFor([&] { return Shown().contains("+33 9 87") && Shown().contains("Tom & Co"); }))
      << Shown().toStdString();
  EXPECT_FALSE(Shown().contains("%Phone%")) << Shown().toStdString();
  EXPECT_TRUE(Stored().contains("home%Phone%")) << Stored().toStdString();
  EXPECT_TRUE(Stored().contains("%website%")) << Stored().toStdString();
  EXPECT_FALSE(Stored().contains("+33")) << Stored().toStdString();
  // Shown again from the site: the same.
  ASSERT_TRUE(Load(TopicAt(0)));
  ASSERT_TRUE(WaitFor([&] { return Shown().contains("+33 9 87"); })) << Shown().toStdString();
  EXPECT_FALSE(Shown().contains("%website%")) << Shown().toStdString();

  // A double click on a field shown: the dialog on that field; a new name takes its place.
  {
    zvtest::ModalDriver driver({[&](QWidget* w) {
      TZvDialogSiteFields* d = dialog(w);
      if (!d) return;
      EXPECT_EQ(d->edtFieldName->text(), "Phone");
      d->edtFieldName->setText("Mobile");
      d->btnOK->click();
    }});
    DoubleClick(CentreOf("[data-zvfield=\"Phone\"]"));
    ASSERT_TRUE(WaitFor([&] { return Stored().contains("%Mobile%") && !Stored().contains("%Phone%"); }))
        << Stored().toStdString();
  }
  ASSERT_TRUE(released());
  ClickOutside();
  EXPECT_TRUE(WaitFor([&] { return Shown().contains("+33 9 87") && !Shown().contains("%Mobile%"); }))
      << Shown().toStdString();
  const QString saved = SavedSiteFile();
  EXPECT_TRUE(saved.contains("%Mobile%")) << Stored().toStdString();
  EXPECT_TRUE(saved.contains("<name>Mobile</name>"));
  EXPECT_TRUE(saved.contains("<name>website</name>"));
  EXPECT_TRUE(ScriptErrors().isEmpty()) << ScriptErrors().join('\n').toStdString();
}

// The pictures of the program's own buttons (abbreviation, icon, site field) load.
TEST_F(DesignEditorInBrowser, TheProgramsButtonsShowTheirPictures) {
  OpenEditor();
  for (const QString name : {"zvabbr", "zvicon", "zvfield"}) {
    SCOPED_TRACE(name.toStdString());
    const QString url =
        Js("(function(){var e=document.querySelector('.cke_button__" + name +
           "_icon');if(!e)return '';var m=/url\\(\"?([^\")]*)\"?\\)/.exec(getComputedStyle(e).backgroundImage);"
           "return m?m[1]:'';})()");
    ASSERT_FALSE(url.isEmpty())
        << Js("document.querySelector('.cke_button__" + name + "_icon').outerHTML").toStdString();
    Js("window.zvPic='';var i=new Image();i.onload=function(){zvPic=i.naturalWidth+'x'+i.naturalHeight;};"
       "i.onerror=function(){zvPic='failed';};i.src=" +
       PreviewJSString(url) + ";'ok'");
    QString loaded;
    ASSERT_TRUE(WaitFor([&] {
      loaded = Js("window.zvPic");
      return !loaded.isEmpty();
    })) << url.toStdString();
    EXPECT_EQ(loaded, "16x16") << url.toStdString();
  }
}

// A single click on a text and typing: the editor starts where the click was and takes every
// key, typed at once while it loads or once it is ready.
TEST_F(DesignEditorInBrowser, ASingleClickOnATextThenTypingChangesIt) {
  ASSERT_TRUE(Load(TopicAt(0)));
  FText = "[data-xmltagname=\"text\"][contenteditable]";
  ASSERT_TRUE(Shown().contains(kText)) << Shown().toStdString();
  struct Case {
    const char* name;
    bool waitReady;
    QString word, typed, after, before;
  };
  const Case cases[] = {
      {"typed at once", false, "website", "Zarvo", "your new", "Replace"},
      {"typed once the editor is ready", true, "home", "Sweet", "This is the", "page of"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Click(WordCentre(c.word));
    if (c.waitReady) {
      ASSERT_TRUE(WaitFor([&] { return Js("String(!!activeEditor&&activeEditor.status==='ready')") == "true"; }));
      WaitFor([] { return false; }, 300);
    }
    Type(c.typed);
    ASSERT_TRUE(WaitFor([&] { return Shown().contains(c.typed); })) << Shown().toStdString();
    // In the clicked word, not at the start of the text.
    const qsizetype at = Shown().indexOf(c.typed);
    EXPECT_GT(at, Shown().indexOf(c.after)) << Shown().toStdString();
    EXPECT_LT(at, Shown().indexOf(c.before)) << Shown().toStdString();
    EXPECT_TRUE(WaitFor([&] { return Stored().contains(c.typed); })) << Stored().toStdString();
    ClickOutside();
    // Closing the editor keeps what was typed, also while it loaded.
    EXPECT_TRUE(Shown().contains(c.typed)) << Shown().toStdString();
  }
}

// After a save, a click right of a text's end starts the editor with the caret at that end,
// as a click in its words does, every time: what is typed goes there and into the saved site.
TEST_F(DesignEditorInBrowser, AfterASaveAClickRightOfATextsEndTypesAtItsEnd) {
  ASSERT_TRUE(Load(TopicAt(0)));
  FText = "[data-xmltagname=\"text\"][contenteditable]";
  ASSERT_TRUE(Shown().contains(kText)) << Shown().toStdString();
  // A point on the text's last line, right of its last character, inside the text's box.
  const auto rightOfEnd = [&] {
    const QString xy = Js("(function(){var e=document.querySelector(" + PreviewJSString(FText) +
                          ");var w=document.createTreeWalker(e,NodeFilter.SHOW_TEXT),n,last=null;"
                          "while((n=w.nextNode()))if(n.data.trim())last=n;if(!last)return '-1,-1';"
                          "var t=last.data.replace(/\\s+$/,'').length,r=document.createRange();"
                          "r.setStart(last,t-1);r.setEnd(last,t);var b=r.getBoundingClientRect(),"
                          "box=e.getBoundingClientRect();"
                          "return Math.round(Math.min(box.right-3,b.right+30))+','+Math.round(b.top+b.height/2);})()");
    const double zoom = View().zoomFactor();
    return QPoint(qRound(xy.section(u',', 0, 0).toInt() * zoom), qRound(xy.section(u',', 1, 1).toInt() * zoom));
  };
  const QStringList typed = {"Fresh", "Daily"};
  for (const QString& word : typed) {
    SCOPED_TRACE(word.toStdString());
    // A save, as the toolbar's button or Ctrl+S makes it.
    SavedSiteFile();
    Click(rightOfEnd());
    Type(word);
    ASSERT_TRUE(WaitFor([&] { return Shown().contains(word); })) << Dom();
    EXPECT_TRUE(Shown().trimmed().endsWith(word)) << Shown().toStdString();
    EXPECT_TRUE(WaitFor([&] { return Stored().contains(word); })) << Stored().toStdString();
    ClickOutside();
    // The editor leaves the text as it was typed.
    EXPECT_TRUE(Shown().trimmed().endsWith(word)) << Shown().toStdString();
  }
  const QString saved = SavedSiteFile();
  for (const QString& word : typed) EXPECT_TRUE(saved.contains(word)) << word.toStdString();
}

// The same with a click on a site field's shown value: the caret goes right after the field
// (its shown value cannot be typed into), every time.
TEST_F(DesignEditorInBrowser, AfterASaveAClickOnAFieldsShownValueTypesAfterTheField) {
  ASSERT_TRUE(Load(TopicAt(0)));
  FText = "[data-xmltagname=\"text\"][contenteditable]";
  FSite->FSiteFieldTexts->SetSiteFieldValue("Shop", "Sunrise Bakery");
  FSite->WriteLocString(EditedNode(), "text", "<p>Welcome to %Shop% today</p>");
  ASSERT_TRUE(Load(TopicAt(0)));
  ASSERT_TRUE(WaitFor([&] { return Shown().contains("Sunrise Bakery"); })) << Dom();
  const struct {
    QString typed, stored;
  } rounds[] = {{"Fresh", "Welcome to %Shop%Fresh today"}, {"Daily", "Welcome to %Shop%DailyFresh today"}};
  for (const auto& r : rounds) {
    SCOPED_TRACE(r.typed.toStdString());
    SavedSiteFile();
    Click(CentreOf("[data-zvfield]"));
    Type(r.typed);
    EXPECT_TRUE(WaitFor([&] { return Stored().contains(r.stored); })) << Stored().toStdString();
    ClickOutside();
    EXPECT_TRUE(Shown().contains("Sunrise Bakery" + r.typed)) << Shown().toStdString();
  }
  EXPECT_TRUE(SavedSiteFile().contains("Welcome to %Shop%DailyFresh today"));
}

TEST_F(DesignEditorInBrowser, FooterShowsItsSymbolsAndNothingIsWiderThanTheView) {
  // Terms written: the footer links to them.
  FSite->SettingsArea("site.tos")->WriteString("text", "<p>Our terms.</p>");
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

// The footer of a design page shows what the published page's footer shows, and the
// back-to-top button, scrolled into view, covers none of it; in the design page its toolbar
// opens its settings.
TEST_F(DesignEditorInBrowser, FooterAsPublishedAndNotUnderTheBackToTopButton) {
  // The footers' texts, blanks run together, and what of them the button covers.
  const QString footers =
      "(function(){return ['footersmall','footerfat'].map(function(id){var e=document.getElementById(id);"
      "return e?e.innerText.replace(/\\s+/g,' ').trim():'';}).join(' | ');})()";
  const QString covered =
      "(function(){var b=document.querySelector('.toTop');if(!b||getComputedStyle(b).display==='none')return 'no "
      "button';"
      "var k=b.getBoundingClientRect(),hit=[];['footersmall','footerfat'].forEach(function(id){var "
      "e=document.getElementById(id);"
      "if(!e)return;var "
      "w=document.createTreeWalker(e,NodeFilter.SHOW_TEXT),n;while((n=w.nextNode())){if(!n.data.trim())continue;"
      "var r=document.createRange();r.selectNodeContents(n);[].forEach.call(r.getClientRects(),function(t){"
      "if(t.width&&t.right>k.left&&t.left<k.right&&t.bottom>k.top&&t.top<k.bottom)hit.push(n.data.trim());});}});"
      "return hit.join(' | ');})()";
  const auto scrolledDown = [&] {
    Js("window.scrollTo(0,document.documentElement.scrollHeight);'ok'");
    return WaitFor([&] {
      return Js("(function(){var b=document.querySelector('.toTop');return "
                "String(!!b&&getComputedStyle(b).display!=='none'"
                "&&getComputedStyle(b).opacity==='1');})()") == "true";
    });
  };
  // A window low enough for the page to scroll.
  FFrame->resize(1100, 420);
  ASSERT_TRUE(Load(TopicAt(0)));
  const QString design = Js(footers);
  ASSERT_TRUE(scrolledDown());
  EXPECT_EQ(Js(covered), "") << design.toStdString();
  // The button's own design toolbar opens its settings.
  QStringList asked;
  EditorDialogs().Theme = [&](QWidget*, TZvTopic*, const QString& request) {
    asked << request;
    return false;
  };
  Js("document.querySelector('#totop-btn .lve-toolbar').click();'ok'");
  EXPECT_TRUE(WaitFor([&] { return asked.contains("gotopbutton"); })) << asked.join(',').toStdString();

  ASSERT_TRUE(GenerateSite(*FSite, "publish", nullptr, QString()));
  FSite->SetMode("design");
  const QString published = FSite->DirOutputPublish() + "index.html";
  ASSERT_TRUE(QFileInfo::exists(published));
  ASSERT_TRUE(zvtest::LoadPage(View(), QUrl::fromLocalFile(published)));
  ASSERT_TRUE(WaitFor([&] { return Js("document.readyState") == "complete"; }));
  const QString publishedText = Js(footers);
  ASSERT_FALSE(QString(publishedText).remove(" | ").trimmed().isEmpty());
  EXPECT_EQ(design, publishedText);
  ASSERT_TRUE(scrolledDown());
  EXPECT_EQ(Js(covered), "");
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
