// Buttons and clicks of a real design page in the browser that reach the program's editors:
// the edit buttons of a card and of a rating open their entry in the card dialog and the
// answer shows in the page; on the theme pages a click on an outlined element of the page
// selects its node in the expert theme editor's tree.
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QStackedWidget>
#include <QtWidgets/QTreeWidget>

#include "fzvDialogEditCard.h"
#include "fzvFrameBrick.h"
#include "fzvThemeExpertPage.h"
#include "uzvDesignMarkup.h"
#include "uzvThemeElementTreeView.h"
#include "uzvThemeElementTreeWidget.h"
#include "zvDesignPreviewFixture.h"
#include "zvFrameControls.h"

namespace test_PreviewButtonsInBrowser {

using zvtest::WaitFor;

namespace {

class PreviewButtonsInBrowser : public zvtest::DesignPreviewTest {
 protected:
  // Brings the element into the view and clicks its centre as the user does.
  void ClickElement(const QString& selector) {
    Js("document.querySelector(" + PreviewJSString(selector) + ").scrollIntoView({block:'center'})");
    const QPoint at = CentreOf(selector);
    ASSERT_GE(at.x(), 0) << selector.toStdString();
    Click(at);
  }
};

TEST_F(PreviewButtonsInBrowser, CardAndRatingEditButtonsOpenTheirEntry) {
  struct Case {
    TZvParaObject kind;  // the paragraph's object
    const char* command; // what its edit buttons send
  };
  for (const Case& c : {Case{TZvParaObject::VCard, "edit_vcard"}, Case{TZvParaObject::Ratings, "edit_rating"}}) {
    SCOPED_TRACE(c.command);
    TZvTopic* home = TopicAt(0);
    TXMLTag* item = home->Item_GetAllItems().first();
    TXMLTag* brick = home->BrickVal_Add(item, 0);
    FFrame->SelectBrick(brick);
    FFrame->FrameBrick()->SetParagObject(c.kind, nullptr);
    QStringList asked;
    const auto answer = [&](TZvDialogEditCard& d) {
      auto* name = zvtest::Ctl<QLineEdit>(d, "edtName");
      asked << name->text();
      name->setText("Anna from the night bakery");
      return true;
    };
    // Cards and ratings ask the card dialog through their editors' dialogs.
    struct TCardDialogs : IZvObjectDialogs {
      std::function<bool(TZvDialogEditCard&)> Answer;
      bool Run(QDialog& dialog) override {
        auto* d = dynamic_cast<TZvDialogEditCard*>(&dialog);
        return d && Answer(*d);
      }
    } dialogs;
    dialogs.Answer = answer;
    FFrame->FrameBrick()->SetObjectDialogs(&dialogs);
    ASSERT_TRUE(Load(home));
    const QString button = QStringLiteral("a[onclick^=\"appmsg('%1:%2,1')\"]").arg(c.command, BrickRef(*FSite, brick));
    ASSERT_EQ(Js("String(!!document.querySelector(" + PreviewJSString(button) + "))"), "true");
    // The second entry's button: its own entry goes to the dialog.
    const QString second = Js("String(document.querySelector(" + PreviewJSString(button) + ").parentNode.textContent)")
                               .replace(QChar(0xA0), u' ');
    ClickElement(button);
    ASSERT_TRUE(WaitFor([&] { return asked.size() == 1; }));
    EXPECT_FALSE(asked[0].isEmpty());
    EXPECT_TRUE(second.contains(asked[0])) << second.toStdString() << " / " << asked[0].toStdString();
    EXPECT_EQ(FFrame->FrameBrick()->Binding().BrickVal(), brick);
    // The new name is stored and shows in the page.
    EXPECT_TRUE(WaitFor([&] { return Js("document.body.innerText").contains("Anna from the night bakery"); }));
    EXPECT_TRUE(FSite->GetModified());
    FFrame->FrameBrick()->SetObjectDialogs(nullptr);
  }
}

TEST_F(PreviewButtonsInBrowser, AClickOnAThemeElementSelectsItsNode) {
  FFrame->RefreshThemeTree();
  auto* tree = zvtest::Ctl<QTreeWidget>(*FFrame->ThemeExpert(), "tvElements");
  ASSERT_GT(tree->topLevelItemCount(), 0);
  // The quick theme page is shown: the page's theme elements are outlined once it loaded.
  FFrame->SetThemeEditMode(true, false);
  ASSERT_TRUE(Load(TopicAt(0)));
  ASSERT_TRUE(WaitFor([&] { return Js("String(document.querySelectorAll('.lve-thm-editable').length>3)") == "true"; }));
  // The innermost outlined element under the centre of the page's first heading.
  const QString target = "h1.lve-thm-editable, h1 .lve-thm-editable, .lve-thm-editable h1";
  Js("document.querySelector(" + PreviewJSString(target) + ").scrollIntoView({block:'center'})");
  const QPoint at = CentreOf(target);
  ASSERT_GE(at.x(), 0);
  const double zoom = View().zoomFactor();
  const QString node =
      Js(QStringLiteral("(function(){var e=document.elementFromPoint(%1,%2);"
                        "e=e&&e.closest('.lve-thm-editable');return e?String($(e).data('thm-node')):'';})()")
             .arg(qRound(at.x() / zoom))
             .arg(qRound(at.y() / zoom)));
  ASSERT_FALSE(node.isEmpty());
  Click(at);
  // The expert page replaces the quick page, its tree on the clicked element's node.
  ASSERT_TRUE(WaitFor([&] {
    QTreeWidgetItem* cur = tree->currentItem();
    return cur && cur->data(0, ThemeNodeIdRole).toString() == node;
  })) << node.toStdString();
  EXPECT_TRUE(FFrame->ShownEditorPage() == TZvTopicsEditorPage::ThemeExpert);
}

} // namespace

} // namespace test_PreviewButtonsInBrowser
