// The starting templates of the new-topic page: the thumbnail page of a type in the template
// browser, and what a chosen template presets on the page.
#include <QtCore/QFileInfo>
#include <QtCore/QScopedValueRollback>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLayout>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QStackedWidget>
#include <QtWidgets/QToolButton>

#include "uzvTopicsFrameTypes.h"
#include "uzvTopicsPartHost.h"
#include "fzvNewTopicPage.h"
#include "fzvNewTopicPanel.h"
#include "uzvChromiumView.h"
#include "sDVDesktop.h"
#include "sDVGettext.h"
#include "sDVLabel.h"
#include "sDVUtils.h"
#include "uzvBookingTemplates.h"
#include "uzvObjectPictures.h"
#include "uzvTopicTemplates.h"
#include "uzvTopicTemplatesView.h"

namespace {

// Example addresses of the video services, shown as hints of the address field.
const char* const kYouTubeExample = "https://www.youtube.com/watch?v=aqz-KE-bpKQ";
const char* const kYouTubeExampleFr = "https://www.youtube.com/watch?v=YE7VzlLtp-4";
const char* const kVimeoExample = "https://vimeo.com/1084537";
const char* const kVimeoExampleFr = "https://vimeo.com/76979871";

// Used to restore the capital after a whole sentence was put in lower case; an empty string comes
// back unchanged.
QString CapitalFirst(QString s) {
  if (!s.isEmpty()) s[0] = s.at(0).toUpper();
  return s;
}

// The lower-case word of a media name without "HTML5" ("video" of "HTML5 Video").
QString MediaWord(const char* name) { return ZvTr(name).remove(QStringLiteral("HTML5")).trimmed().toLower(); }

} // namespace

void TZvNewTopicPage::CreateWireFramesBrowser() {
  // The browser exists at most once; a second call keeps the present one.
  if (crmWireFrames) return;
  crmWireFrames = new TZvTopicTemplatesView(crwWireFrames);
  // One row of thumbnails (90 pixels with their margins) and a scroll bar stay visible.
  crmWireFrames->setMinimumHeight(130);
  crwWireFrames->layout()->addWidget(crmWireFrames);
  // The choice travels through FSelectedWireFrame: the handler stores the id first, because
  // WMWireFrameJsDialog takes no argument and reads it from there.
  connect(crmWireFrames, &TZvTopicTemplatesView::WireFrameChosen, this, [this](const QString& id) {
    FSelectedWireFrame = id;
    WMWireFrameJsDialog();
  });
  // A page built before the browser existed is shown now.
  if (!FTemplates.Html.isEmpty())
    crmWireFrames->ShowPage(FTemplates.Html.toUtf8(), FTemplates.Files, FTemplates.ParagFiles);
}

void TZvNewTopicPage::DeleteWireFramesBrowser() {
  delete crmWireFrames;
  // The null pointer is what lets CreateWireFramesBrowser build the view again. FTemplates is not
  // cleared, so the new view shows the last page built.
  crmWireFrames = nullptr;
}

// Fills FTemplates in any case and shows it only when load is set. The cache has to be complete
// before CreateWireFramesBrowser runs, since that method shows whatever it finds there.
void TZvNewTopicPage::BuildTopicTemplatesPage(const QString& typeKey, bool load) {
  FTemplates.Key = typeKey;
  FTemplates.Files = TopicTemplateFiles(typeKey);
  // Only the "page" type offers paragraph pictures besides its topic templates.
  FTemplates.ParagFiles = typeKey == QLatin1String("page") ? ObjectPictureFiles() : QStringList();
  // The palette colours are written into the HTML here, so a page already built keeps its old
  // colours until it is built again.
  FTemplates.Html =
      BuildTopicTemplatesHtml(FTemplates.Files, FTemplates.ParagFiles, palette().color(QPalette::Button).name(),
                              palette().color(QPalette::Highlight).name());
  if (!load) return;
  // The stored id belonged to the page shown before, so it is dropped with it.
  FSelectedWireFrame.clear();
  if (crmWireFrames)
    crmWireFrames->ShowPage(FTemplates.Html.toUtf8(), FTemplates.Files, FTemplates.ParagFiles);
  else if (H.Preview())
    // The template browser starts with the first template page the user asks for, not with
    // the topics frame (where the frame runs with browsers at all); it shows the page itself.
    CreateWireFramesBrowser();
}

// Takes a count from 1, while the combo box index starts at 0.
void TZvNewTopicPage::SetParagraphCount(int n) { cbxNewTopicParags->setCurrentIndex(n - 1); }

void TZvNewTopicPage::ShowPanels(const QString& entry) {
  // findText returns -1 for an unknown entry; qMax turns that into entry 0, no panels, instead of
  // clearing the box.
  cbxNewTopicPanels->setCurrentIndex(qMax(0, cbxNewTopicPanels->findText(entry)));
  cbxNewTopicPanels->setVisible(true);
  lblTopicPanels->setVisible(true);
  // The explicit call brings the links box up to date even if the index did not change and no
  // signal came.
  cbxNewTopicPanelsChange();
}

// Applies the chosen template in a fixed order: reset the shared options, set those that depend on
// the name alone, let the id prefix choose the kind of template, then the option sheet for a page
// and the media captions for a catalogue. Later steps override earlier ones, so moving a step
// changes the result.
void TZvNewTopicPage::WMWireFrameJsDialog() {
  const QString id = FSelectedWireFrame;
  const QString N = TemplateNameOfId(id);
  const TZvNewTopicType type = CheckedType();
  const bool page = type == TZvNewTopicType::Page;

  // What a template may have changed goes back first.
  chkNewTopicParagLinks->setChecked(false);
  cbxNewTopicPanels->setCurrentIndex(0);
  cbxNewTopicPanels->setVisible(false);
  lblTopicPanels->setVisible(false);
  cbxNewTopicPanelsChange();
  chkNewAlbumOpenFullSizeImages->setChecked(true);
  // Shown again here because ApplyCatalogueTemplate hides it for audio and video templates.
  chkNewCatalogNoText->setVisible(true);

  chkNewTopicParagCentered->setVisible(page && !N.startsWith(QLatin1String("Parallax")) && N != QLatin1String("CV"));
  // Only a default: ApplyPageTemplate runs later and sets the box again for Columns_2 and
  // Columns_3.
  chkNewTopicParagCentered->setChecked(N == QLatin1String("Info_3") || N == QLatin1String("Introduction_2") ||
                                       N == QLatin1String("Introduction_4") || N == QLatin1String("Introduction_7"));
  if (N.startsWith(QLatin1String("Introduction"))) chkNewTopicParagLinks->setChecked(true);
  chkHideNewTopicInMenu->setChecked(false);
  chkUseBkgVideo->setVisible(N == QLatin1String("Columns") || N == QLatin1String("Columns_3"));

  // The prefix decides: "topic50-" is a booking, "topic40-" a blog or a group, everything else a
  // page template. The blog test has to precede the plain "topic40-" test, which would otherwise
  // take blogs as groups.
  if (id.startsWith(QLatin1String("topic50-"))) {
    ApplyBookingTemplate(id);
  } else if (id.startsWith(QLatin1String("topic40-")) && N.startsWith(QLatin1String("Blog"))) {
    ApplyBlogTemplate(N);
  } else if (id.startsWith(QLatin1String("topic40-"))) {
    pgcControlNewTopic->setCurrentWidget(tabNewArticle);
    {
      const auto updating = H.HoldUpdating();
      edtNewTopicName->setText(GetUniqueNewTopicName(ZvTr("Group")));
    }
    // The name was filled in by the program, so the flag is cleared and btnNewAlbumAddPicsClick
    // may still replace it with a folder name.
    FNewTopicNameChanged = false;
    lblStartingTemplate->setText(ZvTr("Group"));
  } else {
    ApplyPageTemplate(id, N);
  }

  if (page) ApplyPageOptionSheet(N);
  // ApplyCatalogueTemplate checks the type again and acts only on collections and catalogues, so
  // the other types that get here are left unchanged.
  if (!page || N.startsWith(QLatin1String("Parallax")) || N.startsWith(QLatin1String("Site access")))
    ApplyCatalogueTemplate(N);
}

void TZvNewTopicPage::ApplyBookingTemplate(const QString& id) {
  pgcControlNewTopic->setCurrentWidget(tabNewBooking);
  lbxBookingTemplate->clear();
  for (const TZvBookingChoice& c : BookingTemplateChoices(FBookingTemplates, id)) {
    // Creating the item with the list as parent appends it and gives the list ownership.
    auto* item = new QListWidgetItem(c.Text, lbxBookingTemplate);
    // The choices depend on the template id, so a row number need not equal the template's index;
    // c.Index is kept with the item for that reason.
    item->setData(Qt::UserRole, c.Index);
  }
  if (lbxBookingTemplate->count() > 0) lbxBookingTemplate->setCurrentRow(0);
}

void TZvNewTopicPage::ApplyBlogTemplate(const QString& N) {
  pgcControlNewTopic->setCurrentWidget(tabNewBlog);
  {
    const auto updating = H.HoldUpdating();
    edtNewTopicName->setText(GetUniqueNewTopicName(ZvTr("Blog")));
  }
  FNewTopicNameChanged = false;
  lblStartingTemplate->setText(ZvTr("Blog"));
  QString caption = Label136->text();
  // The caption is edited in place, so the " :" of an earlier template is removed first and added
  // again only when this one has a name. Without this, each choice would add another colon.
  if (const qsizetype colon = caption.indexOf(QLatin1String(" :")); colon >= 0) caption.remove(colon, 2);
  const TZvBlogTemplateInfo info = ReadBlogTemplateInfo(BlogTemplateInfoFile(N), GetUILangCode());
  if (info.Exists) {
    QString name = info.Name;
    if (!name.isEmpty()) {
      caption += QStringLiteral(" :");
      name = QStringLiteral("<b><i>") + name + QStringLiteral("</i></b><br><br>");
    }
    htmBlogTemplateInfo->setText(name + LabelMarkupToRichText(HtmlToLabelMarkup(info.Desc)));
    lblBlogNewMaxPages2->setText(info.Content);
  }
  // Without an info file the label is hidden; its old text stays in it but is not seen.
  htmBlogTemplateInfo->setVisible(info.Exists);
  Label136->setText(caption);

  const QString package = BlogTemplatePackage(N);
  const bool hasPackage = QFileInfo(package).isFile();
  if (hasPackage) {
    const QStringList counts = BlogPageCounts(package);
    // An empty list of counts leaves the combo box with its former entries instead of emptying it.
    if (!counts.isEmpty()) {
      cbxNewBlogMaxPages->clear();
      cbxNewBlogMaxPages->addItems(counts);
      // The last count of the package is preselected.
      cbxNewBlogMaxPages->setCurrentIndex(cbxNewBlogMaxPages->count() - 1);
    }
  }
  pnlNewBlogMaxPages->setVisible(hasPackage);
}

// The first matching branch wins and a name without a branch changes nothing. Most tests look at
// the name alone; only the Card branch also asks for the type, and only the paragraph branch looks
// at the id.
void TZvNewTopicPage::ApplyPageTemplate(const QString& id, const QString& N) {
  const TZvNewTopicType type = CheckedType();
  auto is = [&N](const char* s) { return N == QLatin1String(s); };
  auto starts = [&N](const char* s) { return N.startsWith(QLatin1String(s)); };
  if (is("CV")) {
    SetParagraphCount(5);
    ShowPanels(QStringLiteral("3"));
  } else if (is("Article")) {
    cbxArticleNavTypeTop->setCurrentIndex(0);
    cbxArticleNavTypeBottom->setCurrentIndex(3);
  } else if (is("Article_2")) {
    cbxArticleNavTypeTop->setCurrentIndex(1);
    cbxArticleNavTypeBottom->setCurrentIndex(0);
  } else if (starts("Portfolio")) {
    chkNewAlbumHideTitleText->setChecked(true);
  } else if (starts("Card")) {
    // Other types have Card templates without these album options, so nothing is preset for them.
    if (type == TZvNewTopicType::Album) {
      chkNewAlbumOpenFullSizeImages->setChecked(false);
      chkNewAlbumHideTitleText->setChecked(false);
    }
  } else if (is("Album")) {
    chkNewAlbumHideTitleText->setChecked(false);
  } else if (is("Slider")) {
    SetParagraphCount(2);
  } else if (starts("Parallax")) {
    chkNoNavStruc->setChecked(true);
    chkNewTopicParagLinks->setChecked(true);
    rbtPageParallax->setChecked(true);
    pgcPageOptions->setCurrentWidget(tabPageParallaxOptions);
    rbtPageBkgImg->setChecked(true);
    // Five paragraphs are the default for this family; Parallax and Parallax_2 lower it to 3 just
    // below. In the same way the picture background set before is replaced by a colour for
    // Parallax_2 and Parallax_3.
    SetParagraphCount(5);
    if (is("Parallax")) {
      SetParagraphCount(3);
      chkNewTopicLocalMenu->setChecked(true);
    } else if (is("Parallax_2")) {
      SetParagraphCount(3);
      chkNewTopicLocalMenu->setChecked(true);
      chkPageBkColorGradient->setChecked(true);
      rbtPageBkgColor->setChecked(true);
    } else if (is("Parallax_3")) {
      chkPageBkColorGradient->setChecked(false);
      rbtPageBkgColor->setChecked(true);
    } else if (is("Parallax_4") || is("Parallax_5")) {
      chkNewTopicLocalMenu->setChecked(false);
    }
    // Must come last, because it reads the paragraph count, the background choice and the
    // navigation box set above. Parallax_2, with 3 paragraphs and a gradient, ends up showing
    // colour boxes 1 and 2 and the no-slide option.
    UpdateParallaxEnabers();
  } else if (is("Contact")) {
    SetParagraphCount(2);
  } else if (id.startsWith(QLatin1String("parag")) || is("List") || is("Comments")) {
    // A paragraph picture gives a single paragraph. The name tests above come first, but those
    // below do not, so a "parag" id named Columns gets 1 paragraph here and not 4.
    SetParagraphCount(1);
  } else if (is("Columns") || is("FAQ")) {
    SetParagraphCount(4);
  } else if (is("Columns_2") || is("Columns_3")) {
    SetParagraphCount(5);
    // Sets the box both ways: on for Columns_2, off for Columns_3.
    chkNewTopicParagCentered->setChecked(is("Columns_2"));
  } else if (is("Sidebar")) {
    SetParagraphCount(1);
    ShowPanels(QStringLiteral("1"));
  } else if (starts("Site agreement")) {
    chkHideNewTopicInMenu->setChecked(true);
    chkIntroPageAgreement->setChecked(true);
    chkIntroPageExitLink->setChecked(true);
    // "Site agreement_2" gives two paragraphs, "Site agreement" one.
    SetParagraphCount(N.contains(QLatin1String("_2")) ? 2 : 1);
  } else if (starts("Site access")) {
    chkHideNewTopicInMenu->setChecked(true);
    chkIntroPageAgreement->setChecked(false);
    chkIntroPageExitLink->setChecked(false);
    SetParagraphCount(N.contains(QLatin1String("_2")) ? 2 : 1);
    // Site access pages use the parallax sheet, which is why ApplyPageOptionSheet leaves them
    // alone.
    rbtPageParallax->setChecked(true);
    pgcPageOptions->setCurrentWidget(tabPageParallaxOptions);
  }
}

// Chooses at most one special sheet: exact names first, then charts, media and maps. A name that
// fits none gets the plain options.
void TZvNewTopicPage::ApplyPageOptionSheet(const QString& N) {
  struct Row {
    const char* Name;
    QWidget* Sheet;
  };
  const Row exact[] = {{"Note", tabPagePostIt},         {"Percentage", tabPagePercentage}, {"Time counter", tabPageCountdown},
                       {"Plan&Price", tabPagePlanPrice}, {"Key figure", tabPageKeyFigure},  {"Timeline", tabPageTimeline},
                       {"Rating", tabPageRating},        {"Table", tabPageTable},           {"Sitemap", tabPageSiteMap},
                       {"Poll", tabPagePoll}};
  QWidget* sheet = nullptr;
  for (const Row& r : exact)
    if (N == QLatin1String(r.Name)) {
      sheet = r.Sheet;
      break;
    }
  // The prefix test takes in numbered variants such as "Chart_2", which the exact table would
  // miss.
  if (!sheet && N.startsWith(QLatin1String("Chart"))) sheet = tabPageChart;
  // The paragraph pictures write the HTML5 names with "_" for the blank.
  const QString mediaName = N.startsWith(QLatin1String("HTML5_")) ? QString(N).replace(u'_', u' ') : N;
  const bool media = mediaName == QLatin1String("HTML5 Audio") || mediaName == QLatin1String("HTML5 Video") ||
                     N == QLatin1String("YouTube") || N == QLatin1String("Vimeo");
  const bool map = N == QLatin1String("Google Map") || N.startsWith(QLatin1String("Contact")) || N == QLatin1String("Form");
  if (!sheet && media) sheet = tabPageMediaURL;
  if (!sheet && map) sheet = tabPageMap;
  if (sheet) {
    // The normal page first: its handler shows the plain options, which the sheet replaces.
    rbtPageNormal->setChecked(true);
    pgcPageOptions->setCurrentWidget(sheet);
    // Gets the name with blanks, so that "HTML5_Video" is recognised as "HTML5 Video" by the
    // comparisons there.
    if (media) ApplyMediaSheet(mediaName);
    if (map) {
      // The two panels share one sheet: Google Map shows only the map, Form only the fields, and
      // the Contact templates both.
      pnlGMap->setVisible(N == QLatin1String("Google Map") || N.startsWith(QLatin1String("Contact")));
      pnlFormFields->setVisible(N.startsWith(QLatin1String("Contact")) || N == QLatin1String("Form"));
    }
    return;
  }
  // For these two families ApplyPageTemplate has already chosen the parallax sheet, which the
  // normal one would replace.
  if (!N.startsWith(QLatin1String("Parallax")) && !N.startsWith(QLatin1String("Site access"))) {
    rbtPageNormal->setChecked(true);
    pgcPageOptions->setCurrentWidget(tabPageNormalOptions);
  }
}

void TZvNewTopicPage::ApplyMediaSheet(const QString& N) {
  // The translated text writes the ampersand doubled, as Qt captions need it. Here it becomes rich
  // text, so it is made single and then escaped, before the link is added and must stay markup.
  const QString intro = ZvTr("Copy && Paste the video link from").replace(QStringLiteral("&&"), QStringLiteral("&"));
  QString help = intro.toHtmlEscaped() + QStringLiteral(" <a href=\"https://www.youtube.com\">YouTube</a>");
  // Addresses typed for another kind of media are dropped, and so is the example address, which
  // the HTML5 kinds do not set again.
  for (QLineEdit* e : edtObjMedia) e->clear();
  edtObjMedia[0]->setPlaceholderText(QString());
  const bool audio = N == QLatin1String("HTML5 Audio");
  const bool video = N == QLatin1String("HTML5 Video");
  const bool french = GetUILangCode() == QLatin1String("fr");
  if (audio) {
    QString text = CapitalFirst((intro + u' ' + ZvTr("Internet")).toLower()).trimmed();
    text += u' ' + ZvTr("or") + u' ' + ZvTr("add your video file");
    // The audio sentence is made from the video texts by swapping the word. In English, "Copy &
    // paste the video link from internet or add your video file" becomes the same sentence with
    // "audio" in both places.
    text.replace(MediaWord("HTML5 Video"), MediaWord("HTML5 Audio"));
    help = text.toHtmlEscaped();
    lblObjMedia[0]->setText(QStringLiteral("MP3"));
    lblObjMedia[1]->setText(QStringLiteral("OGG"));
  } else if (video) {
    lblObjMedia[0]->setText(QStringLiteral("MP4"));
    lblObjMedia[1]->setText(QStringLiteral("WebM"));
    lblObjMedia[2]->setText(QStringLiteral("OGV"));
  } else {
    // Matches the link text built above character for character; if one is changed without the
    // other, the Vimeo sheet keeps the YouTube link.
    if (N == QLatin1String("Vimeo")) help.replace(QStringLiteral("https://www.youtube.com\">YouTube"), QStringLiteral("https://vimeo.com\">Vimeo"));
    edtObjMedia[0]->setPlaceholderText(QString::fromLatin1(N == QLatin1String("Vimeo") ? (french ? kVimeoExampleFr : kVimeoExample)
                                                                                       : (french ? kYouTubeExampleFr : kYouTubeExample)));
    lblObjMedia[0]->setText(N);
  }
  htmObjMedia->setText(help);
  const bool html5 = audio || video;
  // A service shows one field, audio two and video three, in the order MediaBrowseClick fills
  // them.
  lblObjMedia[1]->setVisible(html5);
  edtObjMedia[1]->setVisible(html5);
  lblObjMedia[2]->setVisible(video);
  edtObjMedia[2]->setVisible(video);
  sbAudioH5Browse->setVisible(audio);
  htmAudioH5Info->setVisible(audio);
  sbVideoH5Browse->setVisible(video);
  htmVideoH5Info->setVisible(video);
}

void TZvNewTopicPage::ApplyCatalogueTemplate(const QString& N) {
  const TZvNewTopicType type = CheckedType();
  if (type == TZvNewTopicType::Collection) {
    // The captions start afresh each time, because the code below replaces the word "pictures" in
    // them. After an audio template that word would be gone and a following video template would
    // find nothing to replace.
    btnNewCatalogueAddPics->setText(ZvTr("Add pictures"));
    rbtStartCatalogueWithPics->setText(ZvTr("Start your catalog from pictures (1 picture = 1 page or item)"));
    const int kind = TemplateMediaKind(N);
    // Read by btnNewCatalogueAddPicsClick to choose the dialog and its filter.
    btnNewCatalogueAddPics->setProperty("Tag", kind);
    if (kind == 1 || kind == 2) {
      chkNewCatalogNoText->setVisible(false);
      QString word = ZvTr(N.toUtf8().constData());
      // A variant number is cut off: "Video_2" becomes "Video", then "video".
      if (const qsizetype bar = word.indexOf(u'_'); bar >= 0) word.truncate(bar);
      word = word.toLower();
      const QString pictures = ZvTr("pictures");
      QString button = btnNewCatalogueAddPics->text();
      // If the translated caption does not contain the translated word, it stays as it is.
      if (const qsizetype at = button.indexOf(pictures); at >= 0) button.replace(at, pictures.size(), word);
      btnNewCatalogueAddPics->setText(button);
      QString radio = rbtStartCatalogueWithPics->text();
      // The part in brackets speaks of pictures and is dropped first. "Start your catalog from
      // pictures (1 picture = 1 page or item)" becomes "Start your catalog from video" once the
      // word is replaced and the trailing blank trimmed.
      if (const qsizetype paren = radio.indexOf(u'('); paren >= 0) radio.truncate(paren);
      if (const qsizetype at = radio.indexOf(pictures); at >= 0) radio.replace(at, pictures.size(), word);
      rbtStartCatalogueWithPics->setText(radio.trimmed());
    }
    // The first entry stands for the whole list. Files of another kind than the template are
    // removed, while files of the same kind survive a change of template.
    if (lbxNewCataloguePics->count() > 0 && GetMediaFileKind(lbxNewCataloguePics->item(0)->text()) != kind)
      lbxNewCataloguePics->clear();
  } else if (type == TZvNewTopicType::Catalogue) {
    btnNewCatalogueAddPics->setText(ZvTr("Add pictures"));
    rbtStartCatalogueWithPics->setText(ZvTr("Start a catalog from pictures (1 picture = 1 product)"));
    // A sales catalogue starts from pictures only, whatever a catalogue of items chose before.
    btnNewCatalogueAddPics->setProperty("Tag", 0);
    // Kind 0 means pictures, so audio or video files left by a collection template are cleared and
    // pictures are kept.
    if (lbxNewCataloguePics->count() > 0 && GetMediaFileKind(lbxNewCataloguePics->item(0)->text()) != 0)
      lbxNewCataloguePics->clear();
  }
}
