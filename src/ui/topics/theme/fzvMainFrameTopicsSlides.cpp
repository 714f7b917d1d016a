// The slides of the theme's slider on the theme pages: the slide lists of the expert and
// quick pages, adding a slide, the link of a slide picture and the buttons' states.
#include <QtCore/QFileInfo>
#include <QtWidgets/QFileDialog>
#include <QtWidgets/QFormLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QVBoxLayout>

#include "fzvDialogEditLink.h"
#include "fzvMainFrameTopics.h"
#include "fzvThemeExpertPage.h"
#include "fzvThemeQuickPage.h"
#include "fzvThemeTabControls.h"
#include "sDVGettext.h"
#include "sDVLabel.h"
#include "uzvRenderState.h"
#include "uzvTheme.h"
#include "uzvTopicsFrameWidgets.h"

namespace {

// The caption arrives untranslated, marked with ZvTrNoop at the call, and is translated here.
QPushButton* Button(QWidget* parent, const char* name, const char* caption) {
  return Named(new QPushButton(ZvTr(caption), parent), name);
}

// Lets a caption stand inside a phrase: "Picture Link" becomes "picture Link". The empty check is
// needed because s[0] has no character to refer to in an empty string.
QString LowerFirstChar(QString s) {
  if (!s.isEmpty()) s[0] = s[0].toLower();
  return s;
}

} // namespace

// Fills the slide members of ThemeTabs and connects them, so it has to run before the handlers
// below, which use those pointers unchecked. Both theme pages must already exist with box layouts,
// since the layouts are cast without a test.
void TZvMainFrameTopics::BuildSlideControls() {
  TZvThemeTabControls* c = ThemeTabs;
  // The expert page's slider tab.
  QWidget* page = ThemeExpertPage->Page(TZvThemePage::Slider);
  auto* box = static_cast<QBoxLayout*>(page->layout());
  c->lbxSlides = Named(new QListWidget(page), "lbxSlides");
  c->lbxSlides->setAccessibleName(ZvTr("Slides"));
  c->btnAddSlide = Button(page, "btnAddSlide", ZvTrNoop("New Slide"));
  c->btnLinkSlideImg = Button(page, "btnLinkSlideImg", ZvTrNoop("Picture Link"));
  c->btnUnlinkSlideImg = Button(page, "btnUnlinkSlideImg", ZvTrNoop("Delete"));
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(c->btnAddSlide);
  buttons->addWidget(c->btnLinkSlideImg);
  buttons->addWidget(c->btnUnlinkSlideImg);
  buttons->addStretch(1);
  box->insertWidget(0, c->lbxSlides, 1);
  box->insertLayout(1, buttons);

  // The quick page: its slide list under the other sections.
  auto* host = ThemeQuickPage->findChild<QScrollArea*>(QStringLiteral("sbxThemeQuick"));
  // Without the scroll area the page itself takes the controls. Parent and layout have to come
  // from the same widget, so both are taken from quick.
  QWidget* quick = host ? host->widget() : ThemeQuickPage;
  auto* qbox = static_cast<QBoxLayout*>(quick->layout());
  auto* title = new QLabel(ZvTr("Slides"), quick);
  c->lbxSlidesQ = Named(new QListWidget(quick), "lbxSlidesQ");
  c->lbxSlidesQ->setAccessibleName(ZvTr("Slides"));
  c->lbxSlidesQ->setMaximumHeight(fontMetrics().height() * 8);
  title->setBuddy(c->lbxSlidesQ);
  c->btnAddSlideQ = Button(quick, "btnAddSlideQ", ZvTrNoop("Add Slide"));
  c->dvlMoreSliderQ = Named(new TDVLabel(quick), "dvlMoreSliderQ");
  c->dvlMoreSliderQ->setText(ZvTr("More..."));
  c->dvlMoreSliderQ->SetHyperLink(true);
  auto* row = new QHBoxLayout;
  row->addWidget(c->btnAddSlideQ);
  row->addWidget(c->dvlMoreSliderQ);
  row->addStretch(1);
  // Keeps a closing stretch last. With five items ending in a spacer, at is 4: title, list,
  // buttons and link go to 4 to 7 and the spacer moves to 8. Without a spacer, at is 5 and they
  // are appended.
  const int at = qbox->count() > 0 && qbox->itemAt(qbox->count() - 1)->spacerItem() ? qbox->count() - 1 : qbox->count();
  qbox->insertWidget(at, title);
  qbox->insertWidget(at + 1, c->lbxSlidesQ);
  qbox->insertLayout(at + 2, row);
  c->dvlMoreShareboxQ = Named(new TDVLabel(quick), "dvlMoreShareboxQ");
  c->dvlMoreShareboxQ->setText(ZvTr("More social buttons and options..."));
  c->dvlMoreShareboxQ->SetHyperLink(true);
  qbox->insertWidget(at + 3, c->dvlMoreShareboxQ);

  // An empty result means the user cancelled; btnAddSlideClick stops on it.
  FOpenSlidePicture = [this](const QString& title, const QString& filter) {
    return QFileDialog::getOpenFileName(this, title, QString(), filter);
  };
  // Leaves html untouched and returns false on cancel, so the caller can tell a cancelled dialog
  // from a link that was emptied.
  FEditSlideLink = [this](QString& html) {
    // The theme counts slides from 1, the list from 0: row 0 is slide 1.
    const int n = ThemeTabs->lbxSlides->currentRow() + 1;
    TZvTheme* theme = GetCurrentTheme();
    TZvDialogEditLink dialog(this, FCurrentTopic, theme ? theme->GetSlideLink(n) : QString(), false, true);
    if (dialog.exec() != QDialog::Accepted) return false;
    html = dialog.FHtmlLink;
    return true;
  };

  // Both buttons share one handler, which needs the button to know the list whose new entry it
  // should select.
  connect(c->btnAddSlide, &QPushButton::clicked, this, [this] { btnAddSlideClick(ThemeTabs->btnAddSlide); });
  connect(c->btnAddSlideQ, &QPushButton::clicked, this, [this] { btnAddSlideClick(ThemeTabs->btnAddSlideQ); });
  connect(c->btnLinkSlideImg, &QPushButton::clicked, this, &TZvMainFrameTopics::btnLinkSlideImgClick);
  connect(c->btnUnlinkSlideImg, &QPushButton::clicked, this, &TZvMainFrameTopics::btnUnlinkSlideImgClick);
  connect(c->lbxSlides, &QListWidget::currentRowChanged, this, &TZvMainFrameTopics::UpdateSlideEnablers);
  connect(c->lbxSlidesQ, &QListWidget::currentRowChanged, this, &TZvMainFrameTopics::UpdateSlideEnablers);
  connect(c->dvlMoreSliderQ, &TDVLabel::clicked, this, [this] { dvlMoreShareboxQClick(ThemeTabs->dvlMoreSliderQ); });
}

// Refills both lists from the current theme. Without an open theme, slides stays empty and the
// lists end up empty too.
void TZvMainFrameTopics::FillSlideLists() {
  QStringList slides;
  if (TZvTheme* theme = GetCurrentTheme(); theme && theme->IsOpen()) theme->GetSlideList(slides, false);
  for (QListWidget* list : {ThemeTabs->lbxSlides, ThemeTabs->lbxSlidesQ}) {
    // Read before clear(), which drops the selection. It is restored only if the row still exists:
    // row 4 is not reselected in a list that now has three entries.
    const int row = list->currentRow();
    // Refilling would otherwise run UpdateSlideEnablers through currentRowChanged on a half-filled
    // list; it is called once after the loop instead.
    const QSignalBlocker quiet(list);
    list->clear();
    list->addItems(slides);
    if (row >= 0 && row < list->count()) list->setCurrentRow(row);
  }
  UpdateSlideEnablers();
}

void TZvMainFrameTopics::btnAddSlideClick(QObject* Sender) {
  TZvTheme* theme = GetCurrentTheme();
  if (!theme || !theme->IsOpen()) return;
  QListWidget* list = Sender == ThemeTabs->btnAddSlideQ ? ThemeTabs->lbxSlidesQ : ThemeTabs->lbxSlides;
  const QString file = FOpenSlidePicture(
      QString(), ZvTr("Images") + QStringLiteral(" (*.gif *.png *.webp *.jpg *.jpeg)"));
  if (file.isEmpty()) return;
  // The new slide goes to the end: with three entries it gets number 4. This relies on the list
  // matching the theme's slides.
  const QString entry = theme->AddSlide(list->count() + 1, file, QFileInfo(file).fileName(), QString());
  if (entry.isEmpty()) return;
  // Both pages list the same slides.
  for (QListWidget* l : {ThemeTabs->lbxSlides, ThemeTabs->lbxSlidesQ}) {
    const QSignalBlocker quiet(l);
    l->addItem(entry);
  }
  // Selects the new slide on the page where the button was clicked; the other page keeps its
  // selection.
  list->setCurrentRow(list->count() - 1);
  UpdateSlideEnablers();
  ReloadPreview();
}

void TZvMainFrameTopics::btnLinkSlideImgClick() {
  TZvTheme* theme = GetCurrentTheme();
  const int row = ThemeTabs->lbxSlides->currentRow();
  if (!theme || row < 0) return;
  QString html;
  if (!FEditSlideLink(html)) return;
  theme->SetSlideLink(row + 1, html);
  UpdateSlideEnablers();
  ReloadPreview();
}

// Removes the link by storing an empty one, which UpdateSlideEnablers takes as unlinked and so
// hides this button.
void TZvMainFrameTopics::btnUnlinkSlideImgClick() {
  TZvTheme* theme = GetCurrentTheme();
  const int row = ThemeTabs->lbxSlides->currentRow();
  if (!theme || row < 0) return;
  theme->SetSlideLink(row + 1, QString());
  UpdateSlideEnablers();
  ReloadPreview();
}

// Follows the expert page's list alone, even when the quick page's selection triggered the call.
// The link button needs a selected slide, the delete button also a link on it.
void TZvMainFrameTopics::UpdateSlideEnablers() {
  if (!EditorFlags().ThemePanelShown || !ThemeTabs) return;
  const TZvThemeTabControls* c = ThemeTabs;
  const bool selected = c->lbxSlides->count() > 0 && c->lbxSlides->currentRow() >= 0;
  c->btnLinkSlideImg->setVisible(selected);
  TZvTheme* theme = GetCurrentTheme();
  const bool linked = selected && theme && !theme->GetSlideLink(c->lbxSlides->currentRow() + 1).isEmpty();
  c->btnUnlinkSlideImg->setVisible(selected && linked);
  // Names what is deleted by reusing the link button's caption, in English "Delete (picture
  // Link)".
  c->btnUnlinkSlideImg->setText(ZvTr("Delete") + QStringLiteral(" (") + LowerFirstChar(c->btnLinkSlideImg->text()) +
                                u')');
}
