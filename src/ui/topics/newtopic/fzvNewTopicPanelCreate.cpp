// "Create topic" of the new-topic page: the checks of the page's answers, the blog imported
// from its package or the topic added to the site, its place in a group or submenu, its
// starting content, and the placeholder link it answers. "Cancel" creates nothing.
#include <QtCore/QEventLoop>
#include <QtCore/QFileInfo>
#include <QtCore/QScopeGuard>
#include <QtCore/QScopedValueRollback>
#include <QtCore/QTimer>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QDateEdit>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QSpinBox>
#include <QtWidgets/QStackedWidget>
#include <QtWidgets/QTimeEdit>

#include "uzvTopicsFrameTypes.h"
#include "uzvTopicsPartHost.h"
#include "uzvTopicListBox.h"
#include "uzvTopicsPageCommands.h"
#include "fzvNewTopicPage.h"
#include "fzvNewTopicPanel.h"
#include "sDVColorBox.h"
#include "sDVGettext.h"
#include "uzvAppServices.h"
#include "uzvBrickProps.h"
#include "uzvFolders.h"
#include "uzvNewTopicCreation.h"
#include "uzvSite.h"
#include "uzvStartingContent.h"
#include "uzvTopic.h"
#include "uzvTopicList.h"
#include "uzvTopicListDelegate.h"
#include "uzvTopicPackages.h"
#include "uzvTopicTemplates.h"
#include "uzvVideoStill.h"
#include "uzvFrameIds.h"

namespace {

// The value is the topic's pointer stored as a quintptr. GroupPlace casts it back, so whatever
// fills cbxAddToGroup must store that same integer type under this role.
constexpr int kAddToGroupRole = Qt::UserRole + 1; // the group topic of an entry of cbxAddToGroup

void InformUser(const QString& text) { AppServices().MessageBox(text, TZvMsgKind::Information, mbOK, mbOK); }

// A still made by ffmpeg, waited for here.
QString WaitForStill(const QString& video) {
  QString result;
  QEventLoop loop;
  // Needed because quit has no effect on a loop that is not running yet: if the callback ran
  // before CaptureVideoStill returned, exec would start afterwards and nothing would end it.
  bool finished = false;
  // The lambda writes to this function's locals by reference, so they have to outlive the capture.
  // Waiting in the local loop keeps this stack frame in place meanwhile.
  QProcess* process = CaptureVideoStill(video, 0, TempDir() + QStringLiteral("capture/"), &loop,
                                        [&](const QString& still, const QString&) {
                                          result = still;
                                          finished = true;
                                          loop.quit();
                                        });
  // A null process means there is nothing to wait for, and the result stays as the callback left
  // it, empty if it never ran.
  if (process && !finished) loop.exec();
  return result;
}

// The starting content of a new topic of that choice, template and type ("" for none).
QString NewTopicStarter(TZvTopicChoice choice, const QString& templateName, const QString& type) {
  using C = TZvTopicChoice;
  // The tests below run from special to general and the first match wins, so their order matters.
  // A Collection with a template starting with "Videos" gives "media", but would give "catalogue"
  // if the general Collection test came first.
  const bool pageLike = choice == C::Page || choice == C::Intro;
  // This is a prefix test, used for albums and collections. A plain page needs the exact name
  // "Card" further down, so a Page with "Card_2" falls through to "page".
  const bool card = templateName.startsWith(QLatin1String("Card"));
  if (choice == C::Article || choice == C::Group) return QStringLiteral("group");
  if ((choice == C::Album || choice == C::Collection) && card) return QStringLiteral("card");
  if (choice == C::Album && templateName.startsWith(QLatin1String("Portfolio"))) return QStringLiteral("portfolio");
  if (choice == C::Collection &&
      (templateName.startsWith(QLatin1String("Videos")) || templateName.startsWith(QLatin1String("Musics"))))
    return QStringLiteral("media");
  if (choice == C::Page && templateName == QLatin1String("Card")) return QStringLiteral("cards");
  // Intro pages share this starter and the next one with plain pages, but not "cards": an Intro
  // with the template "Card" ends as "page".
  if (pageLike && templateName == QLatin1String("CV")) return QStringLiteral("cv");
  if (pageLike) return QStringLiteral("page");
  if (choice == C::Album) return QStringLiteral("album");
  if (choice == C::Catalogue || choice == C::Collection) return QStringLiteral("catalogue");
  if (choice == C::Calendar) return QStringLiteral("calendar");
  if (choice == C::Booking && type == QLatin1String("booking")) return QStringLiteral("booking");
  // Reached for instance by a Booking whose type is not "booking". FillNewTopic takes the empty
  // string as no starter to run and still counts the content as made.
  return QString();
}

} // namespace

// Takes a snapshot of the page's widgets into plain values, so that the content is built without
// touching the widgets. MakePageContent then puts its own choice and template name over the ones
// read here.
TZvNewTopicSpec TZvNewTopicPage::NewTopicSpec() const {
  TZvNewTopicSpec s;
  const TZvNewTopicType type = CheckedType();
  // The cast goes by number, so TZvNewTopicType and TZvTopicChoice must keep matching values.
  // dvlCreateTopicClick relies on the same match. With no type checked the topic counts as a plain
  // page.
  s.Choice = type == TZvNewTopicType::None ? TZvTopicChoice::Page : TZvTopicChoice(int(type));
  s.TemplateName = TemplateNameOfId(FSelectedWireFrame);
  s.ParagIndex = cbxNewTopicParags->currentIndex();
  s.PagePictures = FileListEntries(lbxNewPagePics);
  s.ParagCentered = chkNewTopicParagCentered->isChecked();
  s.ParagLinks = chkNewTopicParagLinks->isChecked();
  // A combo box without a selection reports -1, which becomes 0 panels here.
  s.PanelCount = std::max(0, cbxNewTopicPanels->currentIndex());
  s.PanelLinks = chkNewTopicPanelLinks->isChecked();
  s.UseBkgVideo = chkUseBkgVideo->isChecked();
  s.Parallax = rbtPageParallax->isChecked();
  s.BkgPictures = FileListEntries(lbxPageBkgImg);
  // Colour is the fallback when neither the picture nor the video button is checked.
  s.Bkg = rbtPageBkgImg->isChecked()     ? TZvParallaxBkg::Picture
          : rbtPageBkgVideo->isChecked() ? TZvParallaxBkg::Video
                                         : TZvParallaxBkg::Color;
  for (int i = 0; i < 5; ++i) s.Colors[i] = clrBkg[i]->SelectedHTML();
  s.Gradient = chkPageBkColorGradient->isChecked();
  s.NoColorTransition = chkNoParagSlideEffect->isChecked();
  s.ParallaxEffect = chkParagSlideEffect->isChecked();
  s.BkgVideoIndex = cbxPageBkgVideo->currentIndex();
  // The property takes precedence over the label's visible text, which serves only when no
  // FileName property was set.
  const QVariant videoFile = lblBkgVideoFile->property("FileName");
  s.BkgVideoFile = videoFile.isValid() ? videoFile.toString() : lblBkgVideoFile->text();
  s.NoTheme = chkNoNavStruc->isChecked();
  // Enabled and checked travel separately, so the content code can tell an option that was
  // unavailable from one that was turned off.
  s.LocalMenuEnabled = chkNewTopicLocalMenu->isEnabled();
  s.LocalMenu = chkNewTopicLocalMenu->isChecked();
  s.IntroAgreement = chkIntroPageAgreement->isChecked();
  s.IntroExitLink = chkIntroPageExitLink->isChecked();

  TZvNewParagraphSpec& o = s.Objects;
  // The two fields are joined by a comma without spaces: 48.5 and 2.25 give "48.5,2.25".
  o.MapLatLong = edtMapLatitude->text() + u',' + edtMapLongitude->text();
  o.MapTitle = edtMapTitle->text();
  // Qt's text edits separate lines with a bare line feed. The address and the rating text are
  // turned to CR LF here, while the note text is passed on as it is.
  o.Address = mmoAddress->toPlainText().replace(u'\n', QStringLiteral("\r\n"));
  o.FormFirstName = chkFormFirstname->isChecked();
  o.FormLastName = chkFormLastname->isChecked();
  o.FormEmail = chkFormEmail->isChecked();
  o.FormDate = chkFormDate->isChecked();
  o.FormURL = chkFormURL->isChecked();
  o.FormMsg = chkFormMsg->isChecked();
  o.ChartName1 = edtChartName1->text();
  o.ChartName2 = edtChartName2->text();
  o.ChartColor1 = clrChart1->Selected();
  o.ChartColor2 = clrChart2->Selected();
  o.PollTitle = edtObjPollTitle->text();
  // Empty lines are kept as entries: an empty box gives a list with one empty string, not an empty
  // list.
  o.PollChoices = mmoObjPollChoices->toPlainText().split(u'\n');
  o.NoteTitle = edtNoteTitle->text();
  o.NoteAuthor = edtNoteAuthor->text();
  o.NoteText = mmoNoteMsg->toPlainText();
  // One pass fills row n of the percentages, key figures, plans and media, so the widget arrays
  // need at least three entries. The media go to the spec itself, the others to its Objects part.
  for (int n = 0; n < 3; ++n) {
    o.Percentages[n] = {chkPercent[n]->isChecked(), edtPercentName[n]->text(),
                        QString::number(edtPercentVal[n]->value())};
    o.KeyFigures[n] = {chkKeyFigure[n]->isChecked(), edtKeyFigureName[n]->text(),
                       QString::number(edtKeyFigureVal[n]->value())};
    o.Plans[n] = {chkPlanPrice[n]->isChecked(), edtPlanPriceName[n]->text(), edtPlanPriceVal[n]->text()};
    s.Media[n] = edtObjMedia[n]->text();
  }
  o.KeyFigureIcons = cbxKeyfigureDesign->currentIndex() == 1;
  o.Rating = cbxRating->currentData().toString();
  o.RatingName = edtRatingName->text();
  o.RatingText = mmoRatingText->toPlainText().replace(u'\n', QStringLiteral("\r\n"));
  o.TimelineCount = cbxObjTimelinePanels->currentIndex();
  static const char* const sorts[] = {"Manually", "Ascending", "Descending"};
  // The clamp keeps the index inside the array: no selection (-1) gives "Manually", and an index
  // past the end gives "Descending".
  o.TimelineSort = QString::fromLatin1(sorts[std::clamp(cbxObjTimelineSort->currentIndex(), 0, 2)]);
  o.TimelineMilestones = chkObjTimeLineMilestone->isChecked();
  o.TimelineBubble = chkObjTimeLineBubble->isChecked();
  o.TimelineDateFirst = chkObjTimelineDateFirst->isChecked();
  o.TableCols = updObjTableCols->value();
  o.TableRows = updObjTableRows->value();
  o.TableCaption = edtTableCaption->text();
  s.TableResponsive = chkObjTableResponsive->isChecked();
  o.CountdownLabel = edtObjEventLabel->text();
  // The day of the date picker at the hour of the time picker.
  o.CountdownDate = QDateTime(dtpObjEventDate->date(), dtpObjEventTime->time());
  s.SitemapMenu = chkTopicsMenu->isChecked();
  s.SitemapHidden = chkTopicsHidden->isChecked();
  return s;
}

// ---- the page's answers for the creation ----

bool TZvNewTopicPage::CheckAnswers(TZvSite& site, const QString& templateName) {
  using T = TZvNewTopicType;
  // The checks stop at the first failure, tell the user and return false. They change nothing in
  // the site, so the user can correct the answer on the open page and try again.
  const T type = CheckedType();
  const bool blog = IsBlog();
  if (type == T::Album && lbxNewAlbumPics->count() == 0) {
    InformUser(ZvTr("Please add at least one picture to start your album"));
    return false;
  }
  if ((type == T::Catalogue || type == T::Collection) && rbtStartCatalogueWithPics->isChecked() &&
      lbxNewCataloguePics->count() == 0) {
    InformUser(ZvTr("Please add at least one picture to start your catalog"));
    return false;
  }
  // Only an enabled topic list has to have a selection. On the blog tab the checked type plays no
  // part here, since the blog comes from a package.
  if (!blog && (type == T::Article || type == T::Group) && lbxTopicsArticle->isEnabled() &&
      lbxTopicsArticle->selectedItems().size() < 2) {
    InformUser(type == T::Article ? ZvTr("You need to select at least 2 topics to create an article")
                                  : ZvTr("You need to select at least 2 topics to create a group"));
    return false;
  }
  const QString trimmed = edtNewTopicName->text().trimmed();
  if (trimmed.isEmpty()) {
    InformUser(ZvTr("Please enter a menu name for your new topic"));
    edtNewTopicName->setFocus();
    return false;
  }
  for (TZvTopic* t : *site.TopicList()) {
    // Names are compared without regard to case, so "Home" is refused when the site already has
    // "home".
    if (t->GetTopicName().toLower() == trimmed.toLower()) {
      InformUser(ZvTr("This name already exists in your menu, please choose a different one"));
      edtNewTopicName->setFocus();
      return false;
    }
  }
  if (type == T::Booking && site.HasBooking()) {
    QString sorry = ZvTr(
        "Sorry, the order $oid was not found. Please contact the administrator of the website for further "
        "information.");
    // Keeps what stands before the first comma of an existing translated message: the English text
    // gives "Sorry". A translation without a comma is kept whole.
    sorry = sorry.left(sorry.indexOf(u',') < 0 ? sorry.size() : sorry.indexOf(u','));
    AppServices().MessageBox(QStringLiteral("<b>") + sorry + QStringLiteral("</b><br><br>") +
                                 ZvTr("Only one booking system is authorized per website") + QStringLiteral(".") +
                                 ZvTr("<br>This action will be canceled."),
                             TZvMsgKind::Warning, mbOK, mbOK);
    return false;
  }
  if (templateName == QLatin1String("Google Map") || templateName.startsWith(QLatin1String("Contact"))) {
    // Each field is completed with 10.1 for the other coordinate, so that a failed test points to
    // one field: a latitude of 48.5 is tested as "48.5,10.1". Low and High serve the message, not
    // the test.
    const struct {
      QLineEdit* Edit;
      QString Text;
      const char* Caption;
      int Low, High;
    } coords[] = {{edtMapLatitude, edtMapLatitude->text() + QStringLiteral(",10.1"), "Latitude", -90, 90},
                  {edtMapLongitude, QStringLiteral("10.1,") + edtMapLongitude->text(), "Longitude", -180, 180}};
    for (const auto& c : coords) {
      if (IsLatLongText(c.Text)) continue;
      AppServices().MessageBox(QStringLiteral("<b>") +
                                   ZvTr("%s is not valid").replace(QStringLiteral("%s"), ZvTr(c.Caption)) +
                                   QStringLiteral("</b><br>") +
                                   ZvTr("The number must be between %d and %d.")
                                       .replace(QStringLiteral("%d"), QString::number(c.Low))
                                       .replace(QStringLiteral("%d"), QString::number(c.High)),
                               TZvMsgKind::Error, mbOK, mbOK);
      c.Edit->setFocus();
      return false;
    }
  }
  return true;
}

// Blog is decided by the visible tab and not by CheckedType, so callers have to ask for it
// separately.
bool TZvNewTopicPage::IsBlog() const { return pgcControlNewTopic->currentWidget() == tabNewBlog; }

QString TZvNewTopicPage::TopicName() const { return edtNewTopicName->text(); }

bool TZvNewTopicPage::AddToGroupAsked() const { return chkAddToGroup->isChecked(); }

bool TZvNewTopicPage::UpdateMenuAsked() const { return chkUpdateMenu->isChecked(); }

// Returns no value when the topic is to stay outside a group: the panel is disabled, the box is
// unchecked or no entry is selected.
std::optional<TZvNewTopicGroupPlace> TZvNewTopicPage::GroupPlace() const {
  if (!pnlAddToGroup->isEnabled() || !chkAddToGroup->isChecked() || cbxAddToGroup->currentIndex() < 0)
    return std::nullopt;
  const int entry = cbxAddToGroup->currentIndex();
  TZvNewTopicGroupPlace place;
  // An entry without a stored pointer reads as 0 and so as a null group. Its text is then taken as
  // the name of a new group.
  place.Group = reinterpret_cast<TZvTopic*>(cbxAddToGroup->itemData(entry, kAddToGroupRole).value<quintptr>());
  if (!place.Group) place.NewGroupName = cbxAddToGroup->itemText(entry);
  place.AtBeginning = chkAddToGroupBeggining->isChecked();
  return place;
}

std::optional<bool> TZvNewTopicPage::HideInMenuAnswer() const {
  // isHidden tells whether the box itself was hidden, whereas isVisible would also be false when
  // just a parent is not shown. No value means the question was not asked, which differs from the
  // answer "no".
  if (chkHideNewTopicInMenu->isHidden()) return std::nullopt;
  return chkHideNewTopicInMenu->isChecked();
}

// The first entry stands for 2 pages, so index 3 gives 5.
int TZvNewTopicPage::BlogMaxPages() const { return cbxNewBlogMaxPages->currentIndex() + 2; }

bool TZvNewTopicPage::AlbumHideTitleText() const { return chkNewAlbumHideTitleText->isChecked(); }

void TZvNewTopicPage::ResetCatalogueStart() {
  // Returns early when the empty start is already chosen, so nothing is touched without need.
  if (rbtStartEmptyCatalogue->isChecked()) return;
  // Kept in a named variable so that the hold lasts until setChecked has run. An unnamed result
  // would be destroyed at the end of its own statement.
  const auto updating = H.HoldUpdating();
  rbtStartEmptyCatalogue->setChecked(true);
}

// ---- "Create topic" ----

void TZvNewTopicPanel::dvlCreateTopicCancelClick() {
  // Forgets the placeholder link, so that a topic created later does not answer a link whose
  // creation was cancelled.
  H.SetParentTopicLink(nullptr, {});
  H.ShowPage(TZvTopicsPage::Editing);
}

void TZvNewTopicPanel::FinishOnTopicsPage(TZvTopic* topic) {
  H.ShowPage(TZvTopicsPage::Editing);
  if (FPage->UpdateMenuAsked()) {
    H.sbtEditMenuClick();
    // The position is looked up after the menu command, not before it, so a list changed by that
    // command cannot leave a stale index.
    const int at = H.TopicList().IndexOf(topic);
    if (at >= 0) H.TopicList().SetCurrent(at);
  }
  if (H.MainWindow().GotoFrame) H.MainWindow().GotoFrame(zfTopics, ztContent);
}

void TZvNewTopicPanel::ShowNewTopic(TZvSite& site, TZvTopic* topic) {
  // Refilling the list keeps the placeholder link the new topic is to answer.
  TZvTopic* const linkTopic = H.ParentTopicLink();
  // A copy taken before the reset. Both the topic and the reference are put back right after it,
  // because dvlCreateTopicClick needs them once the content is made.
  const QString linkRef = H.ParentTopicLinkRef();
  H.ResetTopicList();
  H.SetParentTopicLink(linkTopic, linkRef);
  const int at = H.TopicList().IndexOf(topic);
  if (at >= 0) H.TopicList().SetCurrent(at);
  // Row 0 is selected without running the click handler, and a topic that is not in the list (-1)
  // leaves the selection alone.
  if (at > 0) H.lbxTopicListClick();
  const TZvTopicsFrameHost& host = H.MainWindow();
  if (host.EnabledStepButtons) host.EnabledStepButtons(true, true, true, true, true, true);
  if (host.EnableBuildButtons) host.EnableBuildButtons(true, true, true);
  site.SetModified(true);
  // The condition tests whether there is an answer, not what it is: an unchecked box passes too
  // and sets the flag to false. It is written to the current topic, so the selection above has to
  // come first.
  if (const std::optional<bool> hide = FPage->HideInMenuAnswer(); hide && H.CurrentTopic())
    H.CurrentTopic()->SetHideMenuButton(*hide);
}

// Unlike the other kinds, a blog is imported whole and gets no starting content here. On failure
// the function returns before FinishOnTopicsPage, so the new-topic page is not left.
void TZvNewTopicPanel::CreateBlog(TZvSite& site, const QString& templateName) {
  TZvTopic* topic = nullptr;
  const QString package = BlogTemplatePackage(templateName);
  if (!templateName.isEmpty() && QFileInfo(package).isFile()) {
    TDVWaitCursor busy;
    try {
      topic = site.Import_Topic(package, FPage->BlogMaxPages());
    } catch (...) {
      // An exception is treated like an import that returned nothing, and both end in the one
      // message below.
      topic = nullptr;
    }
  }
  if (!topic) {
    AppServices().MessageBox(ZvTr("The blog could not be created from its template."), TZvMsgKind::Error, mbOK, mbOK);
    return;
  }
  ShowNewTopic(site, topic);
  FinishOnTopicsPage(topic);
}

void TZvNewTopicPanel::dvlCreateTopicClick() {
  TZvSite* site = AppServices().CurrentSite();
  TZvNewTopicPage& p = *FPage;
  if (!site || !site->TopicList()) return;
  using T = TZvNewTopicType;
  const T type = p.CheckedType();
  const QString templateName = TemplateNameOfId(p.SelectedTemplate());
  // Runs before anything is added to the site, so a refused answer needs no undoing.
  if (!p.CheckAnswers(*site, templateName)) return;
  if (p.IsBlog()) {
    CreateBlog(*site, templateName);
    return;
  }

  // Every other kind: a topic made here.
  const TZvTopicChoice choice = type == T::None ? TZvTopicChoice::Page : TZvTopicChoice(int(type));
  const TZvNewTopicKind kind = NewTopicKindOf(choice, templateName);
  // Remembered before the new topic becomes current, so that DropTopicWithoutContent can bring it
  // back.
  TZvTopic* const previous = H.CurrentTopic();
  const QString name = p.TopicName();
  AppServices().Log(QStringLiteral("Topic, create : ") + kind.Type);
  TZvTopic* topic = nullptr;
  {
    TDVWaitCursor busy;
    // The last argument is true only when neither a group nor the menu update was asked for;
    // either of them turns it off.
    topic = site->AddTopic(kind.Type, name, name, type == T::Catalogue, !p.AddToGroupAsked() && !p.UpdateMenuAsked());
  }
  if (!topic) {
    AppServices().Log(QStringLiteral("Topic, create aborted : ") + kind.Type);
    return;
  }
  if (!FillNewTopic(*site, *topic, kind, choice, templateName)) {
    DropTopicWithoutContent(*site, topic, previous);
    return;
  }

  // Done only after the content was made, so a topic that is dropped again never takes the
  // placeholder's place. The link is then cleared, or the next new topic would answer it as well.
  if (H.ParentTopicLink()) {
    ReplacePlaceholderLink(*site, *H.ParentTopicLink(), H.ParentTopicLinkRef(), topic->GetTopicUID());
    H.SetParentTopicLink(nullptr, {});
  }
  p.ResetCatalogueStart();
  FinishOnTopicsPage(topic);
}

// Sets the group type and place first, then shows the topic, then makes its content. A false
// result tells dvlCreateTopicClick to remove the topic again.
bool TZvNewTopicPanel::FillNewTopic(TZvSite& site, TZvTopic& topic, const TZvNewTopicKind& kind, TZvTopicChoice choice,
                                    const QString& templateName) {
  TZvNewTopicPage& p = *FPage;
  bool contentMade = true;
  try {
    // Declared inside the try block, so stack unwinding destroys it before the handler opens its
    // message box.
    TDVWaitCursor busy;
    if (!kind.GroupType.isEmpty()) topic.SetTopicGroupType(kind.GroupType);
    if (const std::optional<TZvNewTopicGroupPlace> place = p.GroupPlace())
      PlaceNewTopic(*site.TopicList(), topic, place->Group, place->NewGroupName, place->AtBeginning);
    if (kind.Type == QLatin1String("album") && p.AlbumHideTitleText()) topic.SetHideImageTextTitle(true);
    // Comes after the placing, so that the refilled list shows the new order, and before the
    // starters, which work through the frame on the topic shown.
    ShowNewTopic(site, &topic);
    if (templateName == QLatin1String("Group_2")) topic.SetCompactLayout(7);

    const QString starter = NewTopicStarter(choice, templateName, kind.Type);
    if (starter == QLatin1String("page")) {
      contentMade = MakePageContent(topic, choice, templateName);
    } else if (!starter.isEmpty()) {
      // New topics: the starting content of the other kinds (newtopic/kinds).
      contentMade = StartTopicContent(H, topic, starter, p.KindSpec(choice, templateName));
      if (starter == QLatin1String("group")) ShowNewTopic(site, &topic); // its members moved in the list
    }

    if (contentMade) {
      auto progress = AppServices().BeginProgress(QString(), false);
      progress->SetText(ZvTr("Preparing..."));
      int bricks = 0;
      // The range is the sum of the bricks over the topic's items: two items with 2 and 3 bricks
      // give 5.
      for (TXMLTag* item : topic.Item_GetAllItems()) bricks += int(topic.Item_GetBrickVals(item, -1).size());
      progress->SetRange(bricks);
      progress->SetText(ZvTr("Initializing New Topic ") + u'\'' + topic.GetTopicName() + QStringLiteral("'..."));
      AppServices().ProcessMessages();
      topic.SetModified(true);
    }
  } catch (const std::exception& e) {
    // A half-made topic goes; the failure is reported.
    AppServices().Log(QStringLiteral("Topic, create failed : ") + QString::fromLocal8Bit(e.what()));
    AppServices().MessageBox(
        ZvTr("The new topic could not be created.") + QStringLiteral("\n") + QString::fromLocal8Bit(e.what()),
        TZvMsgKind::Error, mbOK, mbOK);
    // Makes a failure by exception end like a starter that made nothing: the caller drops the
    // topic.
    contentMade = false;
  }
  return contentMade;
}

bool TZvNewTopicPanel::MakePageContent(TZvTopic& topic, TZvTopicChoice choice, const QString& templateName) {
  TZvNewTopicSpec spec = FPage->NewTopicSpec();
  // The caller's values replace those just read from the widgets, so the content is built for the
  // same choice and template that gave the topic its type.
  spec.Choice = choice;
  spec.TemplateName = templateName;
  // A still is made only for a parallax page with a video background, entry 1 of the video box and
  // a file that exists. FCaptureVideoStill, when set, takes the place of the waiting capture.
  if (spec.Parallax && spec.Bkg == TZvParallaxBkg::Video && spec.BkgVideoIndex == 1 &&
      QFileInfo(spec.BkgVideoFile).isFile())
    spec.BkgVideoStill = FCaptureVideoStill ? FCaptureVideoStill(spec.BkgVideoFile) : WaitForStill(spec.BkgVideoFile);
  // The still is a temporary file of ours: gone once the content is made, or not.
  const QScopeGuard dropStill([&spec] {
    // The guard refers to spec and is declared after it, so it runs while spec still exists, on a
    // normal return as well as on an exception. Without a still there is nothing to remove.
    if (!spec.BkgVideoStill.isEmpty()) QFile::remove(spec.BkgVideoStill);
  });
  std::unique_ptr<IZvProgress> progress;
  // Parallax pages take their pictures from the background list, the others from the page list.
  // The progress display appears only when the list in use has entries.
  if (!(spec.Parallax ? spec.BkgPictures : spec.PagePictures).isEmpty()) {
    progress = AppServices().BeginProgress(ZvTr("Adding Pictures"), false);
    progress->SetText(ZvTr("Processing image %d on %d")
                          .replace(QStringLiteral("%d"), QStringLiteral("1"))
                          .replace(QStringLiteral("%d"), QString::number(spec.PagePictures.size())));
  }
  const TZvStartingContentResult result = PageStartingContent(topic, spec);
  // Ends the progress display before the poll's configuration starts, instead of leaving it up
  // until the function returns.
  progress.reset();
  if (result.PollAdded) H.PageCommands().ConfigureNewPoll();
  // ShowNewTopic ran the click handler before there was any content, so it runs again now that the
  // topic has some.
  if (result.ContentMade) H.lbxTopicListClick();
  return result.ContentMade;
}

void TZvNewTopicPanel::DropTopicWithoutContent(TZvSite& site, TZvTopic* topic, TZvTopic* previous) {
  // Has to come before the removal, so that the frame keeps no placeholder link into the removed
  // topic.
  if (H.ParentTopicLink() == topic) H.SetParentTopicLink(nullptr, {});
  site.RemoveTopic(topic);
  H.ResetTopicList();
  // The current topic may be the one just removed. It is cleared before the click handler runs, so
  // that the handler does not find it there.
  H.SetCurrentTopic(nullptr);
  // Searched after the list was refilled, since the removal can shift the rows. With no previous
  // topic, -1 skips the selection.
  const int at = previous ? H.TopicList().IndexOf(previous) : -1;
  if (at > 0) {
    H.TopicList().SetCurrent(at);
    H.lbxTopicListClick();
  }
  // Set in any case, because the block above is skipped when the previous topic is in row 0 or not
  // in the list. A null previous leaves no current topic.
  H.SetCurrentTopic(previous);
}
