// The starting content of a new topic of the kinds other than a plain page, made by the
// "Create topic" handler of the new-topic page: the page's answers for them, and the builders
// run on the new topic (albums and catalogues get their pictures as items through the topics
// frame, with its progress window).

#include <QtCore/QDateTime>
#include <QtCore/QDir>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QRadioButton>

#include "uzvTopicsFrameTypes.h"
#include "uzvTopicsPartHost.h"
#include "uzvTopicItemCommands.h"
#include "uzvTopicPanelCommands.h"
#include "fzvNewTopicPage.h"
#include "sDVGettext.h"
#include "uzvAppServices.h"
#include "uzvStartingKinds.h"
#include "uzvTopic.h"

// Rows are read from top to bottom. A row with no string under Qt::UserRole gives its visible text
// instead, so a row showing "a.png" with "/pics/a.png" as its data yields the full path, and one
// without data yields "a.png".
QStringList FileListEntries(const QListWidget* list) {
  QStringList files;
  for (int i = 0; i < list->count(); ++i) {
    const QListWidgetItem* item = list->item(i);
    const QString file = item->data(Qt::UserRole).toString();
    files << (file.isEmpty() ? item->text() : file);
  }
  return files;
}

// Reads the answers of all these kinds at once, whatever the choice; StartTopicContent and its
// builders later take the fields they need. NewTopicSpec fills the page part first, and the choice
// and template name passed in then replace what it set there.
TZvKindSpec TZvNewTopicPage::KindSpec(TZvTopicChoice choice, const QString& templateName) const {
  const TZvNewTopicPage& p = *this;
  TZvKindSpec s;
  s.Page = p.NewTopicSpec();
  s.Page.Choice = choice;
  s.Page.TemplateName = templateName;
  s.AlbumPictures = FileListEntries(p.lbxNewAlbumPics);
  s.AlbumHideTitleText = p.chkNewAlbumHideTitleText->isChecked();
  s.AlbumOpenFullSize = p.chkNewAlbumOpenFullSizeImages->isChecked();
  // Pictures is tested before Import, and Empty is the answer when neither button is checked.
  s.CatalogueStart = p.rbtStartCatalogueWithPics->isChecked() ? TZvCatalogueStart::Pictures
                     : p.rbtStartImportCatalogue->isChecked() ? TZvCatalogueStart::Import
                                                              : TZvCatalogueStart::Empty;
  s.CataloguePictures = FileListEntries(p.lbxNewCataloguePics);
  s.CatalogueNoText = p.chkNewCatalogNoText->isChecked();
  s.ArticleNewPages = choice == TZvTopicChoice::Article && p.rbtArticleWithNewPages->isChecked();
  // The topics chosen count only while their list can be used.
  if (p.lbxTopicsArticle->isEnabled())
    for (int i = 0; i < p.lbxTopicsArticle->count(); ++i) {
      const QListWidgetItem* item = p.lbxTopicsArticle->item(i);
      // The item data holds the topic's address as an integer. The spec only borrows these topics,
      // so it must be used while they still exist.
      if (item->isSelected()) s.Members << reinterpret_cast<TZvTopic*>(item->data(Qt::UserRole).value<quintptr>());
    }
  s.NewPageIndex = p.cbxArticlesNewPageCount->currentIndex();
  // A combo box without a current entry reports -1. Here that becomes 0, while the page count and
  // both navigation indexes pass -1 on.
  s.NewParagIndex = std::max(0, p.cbxArticlesParagCount->currentIndex());
  s.NavTop = p.cbxArticleNavTypeTop->currentIndex();
  s.NavBottom = p.cbxArticleNavTypeBottom->currentIndex();
  s.ImportICS = p.rbtICSCal->isChecked();
  s.ICSFile = p.lblICSFilename->text();
  // An item can be current without being selected, so both are required. Its data is an index into
  // FBookingTemplates and is checked against the list's size; if a test fails, the booking fields
  // keep their initial values.
  if (const QListWidgetItem* item = p.lbxBookingTemplate->currentItem()) {
    const int index = item->data(Qt::UserRole).toInt();
    if (item->isSelected() && index >= 0 && index < p.FBookingTemplates.size()) {
      s.BookingID = p.FBookingTemplates.at(index).ID;
      s.BookingConfigJSON = p.FBookingTemplates.at(index).ConfigJSON;
    }
  }
  return s;
}

// Picks one branch by the starter word and keeps the outcome in made. Only the first five kinds,
// the album and the catalogue started with pictures can turn it false. A word that matches no
// branch builds nothing and still returns true.
bool StartTopicContent(IZvTopicsPartHost& host, TZvTopic& topic, const QString& starter, const TZvKindSpec& spec) {
  const auto has = [&](const char* s) { return starter == QLatin1String(s); };
  const auto items = [&topic] { return topic.Item_GetAllItems().size(); };
  bool made = true;
  // These kinds share one progress object, which lives until the end of this branch and so
  // outlasts the message about skipped files. Only the media builder is given the list of skipped
  // files.
  if (has("card") || has("cards") || has("portfolio") || has("media") || has("cv")) {
    const std::unique_ptr<IZvStartingProgress> progress = DefaultStartingProgress();
    QStringList skipped;
    if (has("card")) made = CardListContent(topic, spec, *progress);
    else if (has("cards")) made = PageCardsContent(topic, spec, *progress);
    else if (has("portfolio")) made = PortfolioContent(topic, spec, *progress);
    else if (has("media")) made = MediaListContent(topic, spec, *progress, &skipped);
    else made = CVContent(topic, spec, *progress);
    if (!skipped.isEmpty()) {
      QStringList names;
      for (const QString& f : skipped) names << QDir::toNativeSeparators(f);
      AppServices().MessageBox(ZvTr("These files are neither audio nor video files the page can play; they were not added:") +
                                   QStringLiteral("\n") + names.join(u'\n'),
                               TZvMsgKind::Warning, mbOK, mbOK);
    }
  } else if (has("album")) {
    PrepareAlbum(topic, spec.AlbumOpenFullSize);
    // The call's outcome is judged by the topic's items afterwards: an album left without an item
    // counts as not made.
    host.ItemCommands().AddPicturesAsItems(spec.AlbumPictures, -1, false);
    made = items() > 0;
  } else if (has("catalogue")) {
    // Other choices can share the "catalogue" starter; they get the same steps with sell false.
    const bool sell = spec.Page.Choice == TZvTopicChoice::Catalogue;
    SetCatalogueLayout(topic, sell, spec.Page.TemplateName);
    if (spec.CatalogueStart == TZvCatalogueStart::Pictures) {
      // Clearing the items first makes the count below mean added pictures only. Without it, an
      // item already in the topic would make an empty result look successful. Texts are set only
      // when at least one picture arrived.
      DeleteAllItems(topic);
      host.ItemCommands().AddPicturesAsItems(spec.CataloguePictures, -1, false);
      made = items() > 0;
      if (made) SetCatalogueItemTexts(topic, sell, spec.Page.TemplateName, spec.CatalogueNoText);
    } else if (spec.CatalogueStart == TZvCatalogueStart::Import) {
      host.PanelCommands().btnImportCatalogClick(nullptr);
      // The item made with the topic gives way to the imported ones.
      const TXMLTags all = topic.Item_GetAllItems();
      if (!all.isEmpty()) topic.Item_Delete(all.first());
    }
  } else if (has("group")) {
    GroupContent(topic, spec);
  } else if (has("calendar")) {
    QString error;
    // A failed import is reported through error and leaves made true, so the calendar topic stays.
    CalendarContent(topic, spec, QDateTime::currentDateTime(), &error);
    if (!error.isEmpty())
      AppServices().MessageBox(ZvTr("The events of the iCalendar file could not be imported.") + QStringLiteral("\n") + error,
                               TZvMsgKind::Error, mbOK, mbOK);
  } else if (has("booking")) {
    BookingContent(topic, spec);
  }
  // The list click comes after the content is in place. A start that failed skips it, as the
  // caller then removes the topic, and booking topics skip it too.
  if (made && !has("booking")) host.lbxTopicListClick();
  return made;
}
