// The commands design pages send to the topics frame: the dispatcher over the command table
// (uzvPageCommands.h) and the work of each row. Rows whose work other parts of the editor
// build call their dialog seam (TZvEditorDialogs) or CommandStub and do nothing else.
#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QRegularExpression>
#include <QtCore/QUrl>
#include <QtGui/QGuiApplication>
#include <QtGui/QImageReader>
#include <QtWidgets/QApplication>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QMenu>
#include <QtWidgets/QStackedWidget>
#include <QtWidgets/QToolButton>

#include "fzvFrameBrick.h"
#include "fzvMainFrameTopics.h"
#include "sDVDesktop.h"
#include "uzvEventLog.h"
#include "sDVFiles.h"
#include "sDVGettext.h"
#include "sDVHTMLUtils.h"
#include "sDVLabel.h"
#include "sDVUtils.h"
#include "sDVXML.h"
#include "uzvAppServices.h"
#include "uzvChromiumView.h"
#include "uzvDesignMarkup.h"
#include "uzvEditorCleanup.h"
#include "uzvEditorDialogs.h"
#include "uzvFolders.h"
#include "uzvPageCommands.h"
#include "uzvPictureMarkup.h"
#include "uzvPreviewBridge.h"
#include "uzvRenderState.h"
#include "uzvSite.h"
#include "uzvTopic.h"

namespace {

TXMLTag* Resolve(const QString& ref) {
  TZvSite* site = CurrentSite();
  return site ? ResolveBrickRef(*site, ref.trimmed()) : nullptr;
}

// $("#id") of an element id sent by the page, written as a script string.
QString ById(const QString& id) { return QStringLiteral("$(") + PreviewJSString(u'#' + id) + u')'; }

QString SetHtmlScript(const QString& id, const QString& html) {
  return ById(id) + QStringLiteral(".html(") + PreviewJSString(html) + QStringLiteral(");");
}

QString ScrollToScript(const QString& uid) {
  return QStringLiteral("$(\"html,body\").animate({ scrollTop: ") + ById(uid) + QStringLiteral(".offset().top},\"slow\");");
}

// The first brick value of the item that holds the brick value, none outside items.
bool IsFirstOfItem(TZvTopic& topic, TXMLTag* brick) {
  TXMLTag* item = topic.Item_FromBrickVal(brick);
  return item && topic.Item_GetFirstBrickVal(item) == brick;
}

bool IsType(TZvTopic* t, const char* type) { return t && t->GetType() == QLatin1String(type); }

} // namespace

void TZvMainFrameTopics::PreviewCommand(const QString& text) {
  if (HandleEditorCommand(text)) return;
  FMessageText = text;
  WMPreviewJsDialog();
}

void TZvMainFrameTopics::WMPreviewJsDialog() {
  const QString text = FMessageText;
  for (TZvPageCmd cmd : MatchingPageCommands(text))
    if (RunPageCommand(cmd, text)) return;
}

void TZvMainFrameTopics::CommandStub(const QString& target, const QString& argument) {
  if (DebugMode() > 0) AppServices().Log(QStringLiteral("Page command for ") + target + u' ' + argument);
  if (FOnCommandStub) return FOnCommandStub(target, argument);
  // The mailing-list service of a subscribe form (paragraph object settings).
  if (target == QLatin1String("btnConfigureISMLClick") && FFrameBrick) return FFrameBrick->btnConfigureISMLClick(nullptr);
  // The site's polls (a settings dialog): after OK the poll service is on and the page shows them.
  QString request = QStringLiteral("ISPollConfig");
  if (!argument.isEmpty()) request += u':' + argument;
  if (target == QLatin1String("btnConfigureISPollClick") &&
      TZvEditorDialogs::Run(EditorDialogs().Settings, this, FCurrentTopic, request)) {
    if (TZvSite* site = AppServices().CurrentSite()) site->SetUseISPoll(true);
    ReloadPreview();
  }
}

void TZvMainFrameTopics::OnBrickLayoutChanged() {
  // The panel's bars show the stored width and offset, and the page sets its rows again.
  if (!FFrameBrick) return;
  FFrameBrick->Load();
  FFrameBrick->UpdateParaLayout();
}

void TZvMainFrameTopics::RunPreviewJS(const QString& script) {
  if (FOnRunJS)
    FOnRunJS(script);
  else if (crmPreview)
    crmPreview->RunJS(script);
}

bool TZvMainFrameTopics::RunPageCommand(TZvPageCmd cmd, const QString& text) {
  using C = TZvPageCmd;
  TZvSite* site = CurrentSite();
  const QString afterColon = TextAfter(text, u':');
  const QString afterEq = TextAfter(text, u'=');
  switch (cmd) {
    case C::SelectBrick:
      if (FSkipNextBrickSelect) {
        FSkipNextBrickSelect = false;
        return true;
      }
      if (TXMLTag* brick = Resolve(afterColon)) {
        SelectBrick(brick);
        pgcEditor->setCurrentWidget(tabEditTopic);
      }
      return true;
    case C::SelectThmNode: CommandStub(QStringLiteral("DoSelectThmNode"), afterColon); return true;
    case C::EditTabTitle: EditTabTitle(afterColon); return true;
    case C::FocusBrick: {
      TXMLTag* brick = Resolve(afterColon);
      const QString uid = brick ? brick->GetAttr(QStringLiteral("uid")) : QString();
      if (uid.isEmpty()) return false;
      RunPreviewJS(ById(uid) + QStringLiteral(".addClass(\"lve-selected\");"));
      SelectBrick(brick);
      return true;
    }
    case C::EditableCreate: return true;
    case C::EditableDestroy: EditableDestroyed(afterEq); return true;
    case C::EditableChange: EditableChanged(text); return true;
    case C::NewTopic: dvlStartNewTopicClick(nullptr); return true;
    case C::OpenUrl:
      if (!afterEq.startsWith(QLatin1String("http"))) return false;
      OpenPageUrl(afterEq);
      return true;
    case C::EditMetaAuthor:
      btnCustomHeadClick(nullptr);
      return true;
    case C::ItemsAdd:
      if (IsType(FCurrentTopic, "album")) {
        const QStringList xy = TextAfter(text, u'.').split(u',');
        const auto x = CommandInt(xy.value(0)), y = CommandInt(xy.value(1));
        if (x && y) PopupAt(popAddPics, *x, *y);
      } else if (IsType(FCurrentTopic, "catalogue")) {
        sbtAddItemClick(); // album and catalogue items (items/)
      }
      return true;
    case C::BrickChangedPic:
      if (const auto n = CommandInt(afterColon)) FFrameBrick->LoadPicture(*n, false);
      return true;
    case C::PrintPdf: {
      const QString ref = afterColon.trimmed();
      WMSavePdf(ref.isEmpty() || ref == QLatin1String("-1") ? QStringLiteral("0") : ref); // save as PDF
      return true;
    }
    case C::NewPara:
    case C::NewPanel: {
      TZvTopic* t = FFrameBrick->FTopic;
      TXMLTag* item = FFrameBrick->FItem;
      const bool panel = cmd == C::NewPanel;
      if (t && (!item || !t->ItemExists(item))) {
        const TXMLTags items = t->Item_GetAllItems();
        item = items.isEmpty() ? nullptr : items.first();
        if (item) SelectBrick(t->Item_GetLastBrickVal(item));
      } else if (t && item && !panel) {
        SelectBrick(t->Item_GetLastBrickVal(item));
      }
      if (!panel && !item) return true;
      PostAddParagraph(panel);
      return true;
    }
    case C::EditTable: {
      TXMLTag* brick = Resolve(afterColon);
      if (brick) SelectBrick(brick);
      if (brick && FFrameBrick->FBrickVal == brick)
        FFrameBrick->EditTable();
      else
        QApplication::beep();
      return true;
    }
    case C::EditRelProd: FFrameBrick->btnRelProdsClick(); return true;
    case C::EditPct:
    case C::EditKfg:
    case C::EditVCard:
    case C::EditRating:
    case C::EditTimeline:
    case C::EditPbx: {
      static const QHash<C, QString> ops = {
          {C::EditPct, QStringLiteral("SelectPercentVal")},   {C::EditKfg, QStringLiteral("SelectKeyFigureVal")},
          {C::EditVCard, QStringLiteral("SelectVCardVal")},   {C::EditRating, QStringLiteral("SelectRatingsVal")},
          {C::EditTimeline, QStringLiteral("SelectTimelineVal")}, {C::EditPbx, QStringLiteral("SelectPlanPriceVal")}};
      const QStringList f = afterColon.split(u',');
      TXMLTag* brick = Resolve(f.value(0));
      const auto index = CommandInt(f.value(1));
      if (!index) return true;
      if (brick) SelectBrick(brick);
      if (brick && FFrameBrick->FBrickVal == brick) {
        if (cmd == C::EditPct) FFrameBrick->SelectPercentVal(*index);
        else if (cmd == C::EditKfg) FFrameBrick->SelectKeyFigureVal(*index);
        else if (cmd == C::EditPbx) FFrameBrick->SelectPlanPriceVal(*index);
        else if (cmd == C::EditTimeline) FFrameBrick->SelectTimelineVal(*index);
        else CommandStub(ops.value(cmd), QString::number(*index));
      } else
        QApplication::beep();
      return true;
    }
    case C::BrickAI: {
      const QString ref = ParenArgument(text);
      if (ref.isEmpty()) return false;
      if (TXMLTag* brick = Resolve(ref)) AskAIOnBrick(brick);
      return true;
    }
    case C::Brick: RunBrickCommand(text); return true;
    case C::ItemsSortStart: ItemsSortStart(); return true;
    case C::ItemsSortSave: ItemsSortSave(text); return true;
    case C::ItemsSortCancel: lbxTopicListClick(); return true;
    case C::EditCalEvents:
      if (TZvEditorDialogs::Run(EditorDialogs().Content, nullptr, FCurrentTopic, QStringLiteral("calevents")))
        ReloadPreview();
      return true;
    case C::ItemsGridView:
    case C::ItemsImport:
    case C::ItemsExport: {
      if (!FCurrentTopic || !FCurrentTopic->GetUsePrice()) return false;
      if (cmd == C::ItemsImport) btnImportCatalogClick(nullptr);
      else if (cmd == C::ItemsExport) btnExportCatalogClick();
      else imgSwitchToCatalogGridViewClick(); // album and catalogue items (items/)
      return true;
    }
    case C::BkVideoShowInfo: {
      const QString note = ZvTr(
          "<b>Why a background picture ?</b><br>A background picture will be used instead of the video on "
          "smartphones and tablets, and while the video is loading.<br><br>Note: in Zarvo design mode, "
          "background videos are not appearing but only the background pictures.");
      const qsizetype br = note.indexOf(QLatin1String("<br><br>"));
      const QString tail = br < 0 ? note : note.mid(br);
      DebugTrace(UpperFirstChar(TextAfter(tail, u':').trimmed()));
      return true;
    }
    case C::BookingConfig: {
      if (!FCurrentTopic || !site || !afterColon.contains(QChar(11))) return false;
      QString why;
      if (!ApplyBookingConfig(*site, *FCurrentTopic, afterColon, why))
        AppServices().Log(QStringLiteral("Booking settings from the page not stored: ") + why);
      return true;
    }
    case C::EditMenu: sbtEditMenuClick(); return true;
    case C::Clausia:
      if (site)
        CommandStub(QStringLiteral("ShowClausiaDocsDialog"));
      else
        CommandStub(QStringLiteral("OpenClausiaHomePage"));
      return true;
    case C::MultipageDialog: {
      if (!FCurrentTopic) return false;
      TZvTopic* group = IsType(FCurrentTopic, "group") ? FCurrentTopic : FCurrentTopic->GetParentTopic();
      EditSiteMenu(group);
      return true;
    }
    case C::MultipageDelete:
      if (!FCurrentTopic || !FCurrentTopic->ParentSite()) return false;
      DeleteOrUngroupTopic(FCurrentTopic, true, false);
      return true;
    case C::MetaGroupItem:
    case C::DupGroupItem:
    case C::RemGroupItem:
    case C::DelGroupItem: {
      if (!FCurrentTopic || afterEq.isEmpty()) return false;
      MenuAction(QStringLiteral("mnuGroupTopicEdit"))->setData(afterEq);
      if (cmd == C::MetaGroupItem && !FCurrentTopic->ParentSite()) return true;
      if (cmd == C::MetaGroupItem) mnuGroupItemEditMetaClick();
      else if (cmd == C::DupGroupItem) mnuGroupItemDuplicateClick();
      else if (cmd == C::RemGroupItem) mnuGroupItemUngroupClick();
      else mnuGroupItemDeleteClick(nullptr);
      return true;
    }
    case C::SortGroupItem:
      if (!FCurrentTopic) return false;
      mmuGroupItemSortDateClick();
      return true;
    case C::TotopButton:
      if (!FCurrentTopic) return false;
      if (TZvEditorDialogs::Run(EditorDialogs().Theme, this, FCurrentTopic, QStringLiteral("gotopbutton")))
        lbxTopicListClick();
      return true;
    case C::LocalMenu:
      if (!FCurrentTopic) return false;
      EditTopicLocalMenu(true);
      return true;
    case C::PopupShopBtn: {
      if (!FFrameBrick) return false;
      const QStringList f = afterColon.split(u',');
      const auto x = CommandInt(f.value(0)), y = CommandInt(f.value(1));
      if (!x || !y) return true;
      const QPoint at = PreviewPointToGlobal(*x, *y);
      CommandStub(QStringLiteral("PopupBizMenu"), QStringLiteral("%1,%2").arg(at.x()).arg(at.y()));
      return true;
    }
    case C::SelThemeElement: {
      if (!FCurrentTopic) return false;
      if (pgcEditor->currentWidget() != tabEditTheme) CommandStub(QStringLiteral("btnThemeEditModeClick"));
      SetThmCurrSelector(CommandFields(afterEq).value(0));
      return true;
    }
    case C::PopupTopic:
      if (!FCurrentTopic) return false;
      PopupTopicMenu(afterColon);
      return true;
    case C::LoadComplete: LoadComplete(); return true;
    case C::MessageDlg: DebugTrace(afterEq); return true;
  }
  return false;
}

// ---- the paragraph sub-commands ----

void TZvMainFrameTopics::RunBrickCommand(const QString& text) {
  const QString ref = ParenArgument(text);
  TXMLTag* brick = Resolve(ref);
  SelectBrick(brick);
  TZvTopic* topic = FFrameBrick->FTopic;
  if (!brick || !topic) return;
  const QString uid = brick->GetAttr(QStringLiteral("uid"));
  switch (MatchBrickCommand(text)) {
    case TZvBrickCmd::None: break;
    case TZvBrickCmd::Add:
      PostAddParagraph(topic->BrickVal_GetPos(brick) == 2);
      break;
    case TZvBrickCmd::Duplicate: FFrameBrick->sbtDupBrickClick(nullptr); break;
    case TZvBrickCmd::Width:
    case TZvBrickCmd::Offset: {
      const bool width = MatchBrickCommand(text) == TZvBrickCmd::Width;
      brick->WriteString(width ? QStringLiteral("design.width") : QStringLiteral("design.offset"), TextAfter(text, u'='));
      topic->SetModified(true);
      OnBrickLayoutChanged();
      break;
    }
    case TZvBrickCmd::MoveBefore:
    case TZvBrickCmd::MoveAfter:
      if (MatchBrickCommand(text) == TZvBrickCmd::MoveBefore)
        FFrameBrick->sbtMoveBrickUpClick();
      else
        FFrameBrick->sbtMoveBrickDownClick();
      RunPreviewJS(ScrollToScript(uid));
      break;
    case TZvBrickCmd::Delete:
      SelectBrick(Resolve(ref));
      if (FFrameBrick->FBrickVal == brick) {
        FSkipNextBrickSelect = true;
        FFrameBrick->sbtDelBrickClick(nullptr);
        // The paragraph may be gone: the menus no longer name it.
        if (FContextBrick == brick) FContextBrick = nullptr;
      }
      break;
  }
}

// ---- in-place editing ----

void TZvMainFrameTopics::EditTabTitle(const QString& args) {
  TZvSite* site = CurrentSite();
  const QStringList f = args.split(u',');
  TXMLTag* brick = Resolve(f.value(0));
  if (!site || !brick) return;
  const QString stored = site->ReadLocString(brick, QStringLiteral("tab.title"), QString());
  QString name = stored;
  if (name.isEmpty()) name = site->ReadLocString(brick, QStringLiteral("title"), QString());
  if (name.isEmpty()) name = site->ReadLocString(brick, QStringLiteral("anchor"), QString());
  name = HtmlToText(name);
  if (!AppServices().InputBox(ZvTr("Data tab name"), ZvTr("Name"), name)) return;
  const QString plain = HtmlToText(name);
  if (plain.trimmed().isEmpty() || plain == stored) return;
  site->WriteLocString(brick, QStringLiteral("tab.title"), plain);
  RunPreviewJS(SetHtmlScript(f.value(1), name));
  site->SetModified(true);
}

void TZvMainFrameTopics::RebindBookmarkScroll(bool designPass) {
  if (!FCurrentTopic || !FFrameBrick) return;
  RunPreviewJS(QStringLiteral("$(\"a[href$='?zvscroll']\").click(function(){var bk=($(this).attr(\"href\")).split(\"?\")[0];") +
               (designPass ? QString() : QStringLiteral("$(this).attr(\"href\",bk);")) +
               QStringLiteral("if(bk==\"#\"){$(\"html,body\").animate({scrollTop:0},\"slow\");}else{if($(bk+\"_container\").length)"
                              "bk+=\"_container\";$(\"html,body\").animate({scrollTop:($(bk).offset()).top},\"slow\");}});"));
}

void TZvMainFrameTopics::EditableChanged(const QString& text) {
  TZvSite* site = CurrentSite();
  const QStringList f = ParenArgument(text).split(u',');
  TXMLTag* node = Resolve(f.value(0));
  const QString key = f.value(1).trimmed();
  const qsizetype end = text.indexOf(QLatin1String("):"));
  if (!site || !node || key.isEmpty() || end < 0) return;
  QString html = text.mid(end + 2);
  if (HtmlToText(html).isEmpty() && !html.contains(QLatin1String("<i"))) html.clear();
  RebindBookmarkScroll(site->FGP_Design);
  // The text before this editing began, for an answer that must not stay empty.
  if (FEditedNode != node || FEditedKey != key) {
    FEditedNode = node;
    FEditedKey = key;
    FEditedBefore = site->ReadLocString(node, key, QString());
  }
  site->WriteLocString(node, key, html);
  site->SetModified(true);
}

void TZvMainFrameTopics::EditableDestroyed(const QString& args) {
  TZvSite* site = CurrentSite();
  const QStringList f = CommandFields(args);
  TXMLTag* node = Resolve(f.value(0));
  const QString key = f.value(1).trimmed();
  const QString id = f.value(2).trimmed();
  const bool known = FEditedNode == node && FEditedKey == key;
  const QString before = known ? FEditedBefore : QString();
  if (known) FEditedNode = nullptr;
  if (!site || !node || key.isEmpty()) return;
  const bool title = key == QLatin1String("title");
  QString value = site->ReadLocString(node, key, QString());
  if (title && value.contains(QLatin1String("<div>"))) {
    value.replace(QLatin1String("<div>"), QLatin1String("<br>")).remove(QLatin1String("</div>"));
    site->WriteLocString(node, key, value);
    site->SetModified(true);
  }
  const bool empty = value.trimmed().isEmpty();
  if (title && empty && FItemSelected && (IsType(FCurrentTopic, "catalogue") || IsType(FCurrentTopic, "group")) &&
      IsFirstOfItem(*FCurrentTopic, node)) {
    // A product needs a name: asked until one is given; a cancel keeps the former name.
    QString prompt = ZvTr("A catalog product name can not be empty. Please enter the name for this product:");
    prompt.replace(prompt.indexOf(QLatin1String("can not")), 7, QStringLiteral("cannot"));
    QString answer;
    for (;;) {
      answer.clear();
      if (!AppServices().InputBox(QGuiApplication::applicationDisplayName(), prompt, answer)) {
        answer = before;
        AppServices().Log(QStringLiteral("Product name left empty: the former name is kept"));
        break;
      }
      if (!answer.trimmed().isEmpty()) break;
    }
    site->WriteLocString(node, key, answer);
    site->SetModified(true);
    if (id != QLatin1String("null")) RunPreviewJS(SetHtmlScript(id, answer));
  } else if (title && empty && FCurrentTopic) {
    RunPreviewJS(ById(id) + QStringLiteral(".removeClass(\"hdate\");"));
    if (TXMLTag* bv = FFrameBrick->FBrickVal) {
      bv->DeleteTag(QStringLiteral("showhdate"));
      if (FCurrentTopic->GetToggleParags() && bv->ReadBool(QStringLiteral("toggletitle"), true)) {
        if (FCurrentTopic->BrickVal_GetPos(bv) != 2 || bv->FindTag(QStringLiteral("toggletitle")))
          FCurrentTopic->BrickVal_SetToggleTitle(bv, false);
        // The paragraph is drawn again in the page and its background controls follow.
        FFrameBrick->ReplaceParagInPreview(false, true);
        FFrameBrick->UpdateParallaxEnablers();
      }
    }
  } else if (!empty) {
    if (FCurrentTopic && FCurrentTopic->GetToggleParags() && title && FFrameBrick) FFrameBrick->UpdateParallaxEnablers();
    if (title && value.contains(QLatin1String("<a aria-hidden=\"true\" class=\"anchor\" "))) {
      static const QRegularExpression anchor(QStringLiteral("<a aria-hidden=\"true\" class=\"anchor\" .*?</a>"),
                                             QRegularExpression::DotMatchesEverythingOption);
      value.remove(anchor);
      site->WriteLocString(node, key, value);
    }
    if (CleanEditorArtefacts(value, false) || key == QLatin1String("summary")) {
      site->WriteLocString(node, key, value);
      site->SetModified(true);
      if (id != QLatin1String("null")) {
        RunPreviewJS(SetHtmlScript(id, value));
        if (FCurrentTopic && FCurrentTopic->GetGroupTextFade())
          RunPreviewJS(ById(id) + QStringLiteral(".append('<div class=\\'truncation-fade\\'></div>');") + ById(id) +
                       QStringLiteral(".removeClass(\"lh-off\");"));
      }
    }
  }
  RebindBookmarkScroll(true);
}

// ---- the AI query on a paragraph ----

void TZvMainFrameTopics::AskAIOnBrick(TXMLTag* brick) {
  TZvSite* site = CurrentSite();
  SelectBrick(brick);
  TZvTopic* topic = FFrameBrick->FTopic;
  if (!site || !topic || !EditorDialogs().AIQuery) return;
  const QString text = site->ReadLocString(brick, QStringLiteral("text"), QString());
  const TZvAIAnswer answer = EditorDialogs().AIQuery(this, text, true);
  if (answer.IsEmpty()) return;
  TDVWaitCursor wait;
  if (answer.Kind == TZvAIAnswer::TKind::Picture) {
    // Only a picture the AI client saved in the temporary folder enters the media library.
    const QString picture = AIAnswerPictureFile(answer);
    if (picture.isEmpty()) {
      AppServices().Log(QStringLiteral("AI answer: a picture outside the temporary folder was refused"));
      return;
    }
    if (!TZvTopic::BrickVal_GetFieldUsed(brick, QStringLiteral("picture"), false)) {
      const QSize size = QImageReader(picture).size();
      const double ratio = size.height() > 0 ? double(size.width()) / size.height() : 0;
      brick->WriteInteger(QStringLiteral("picture.width"), ratio > 1 ? 480 : ratio < 1 ? 360 : 260);
    }
    topic->BrickVal_SetFieldUsed(brick, QStringLiteral("picture"), true, false);
    topic->BrickVal_SetPic(brick, 0, picture);
    FFrameBrick->Load();
    FFrameBrick->RefreshParagObject();
    // The generated picture goes only once the media library holds it.
    if (!topic->BrickVal_GetPicUID(brick, 0).isEmpty())
      QFile::remove(picture);
    else
      AppServices().Log(QStringLiteral("AI answer: the picture was not added to the media library and is kept: ") + picture);
  } else {
    if (answer.Value == text) return;
    RunPreviewJS(ById(brick->GetAttr(QStringLiteral("uid"))) + QStringLiteral(".find(\".ptext\").html(") +
                 PreviewJSString(answer.Value) + QStringLiteral(");"));
    site->WriteLocString(brick, QStringLiteral("text"), answer.Value);
  }
  topic->SetModified(true);
}

// ---- addresses ----

void TZvMainFrameTopics::OpenPageUrl(const QString& address) {
  const QUrl url(address.trimmed(), QUrl::StrictMode);
  const QString scheme = url.scheme().toLower();
  if (!url.isValid() || (scheme != QLatin1String("http") && scheme != QLatin1String("https")) || url.host().isEmpty()) {
    AppServices().Log(QStringLiteral("Design page asked to open a non-web address: ") + address.left(200));
    return;
  }
  const QString shown = url.toString();
  if (FOpenUrlSite != CurrentSite()) {
    FOpenUrlSite = CurrentSite();
    FOpenUrlAllowed.clear();
  }
  if (!FOpenUrlAllowed.contains(shown)) {
    if (!AppServices().Confirm(ZvTr("Open this address in your web browser?") + QStringLiteral("\n\n") + shown, false))
      return;
    FOpenUrlAllowed << shown;
  }
  if (FOpenUrl)
    FOpenUrl(shown);
  else
    ShellOpenWebAddress(shown);
}

// ---- the item order page ----

void TZvMainFrameTopics::ItemsSortStart() {
  TZvSite* site = CurrentSite();
  if (!site || !FCurrentTopic) return;
  TZvTopic& topic = *FCurrentTopic;
  const QString templateFile = ScriptsDir() + QStringLiteral("_design/htmlui/organize-items.html");
  QString page;
  try {
    page = LoadTextFileAuto(templateFile);
  } catch (...) {
  }
  if (page.isEmpty()) {
    AppServices().Log(QStringLiteral("Item order page missing: ") + templateFile);
    return;
  }
  const bool album = IsType(FCurrentTopic, "album");
  QString items;
  for (TXMLTag* item : topic.Item_GetAllItems()) {
    TXMLTag* bv = topic.Item_GetFirstBrickVal(item);
    if (!bv) continue;
    QString pic = BrickVal_GetPicHtml(topic, bv, 0, 75, QString(), QString(), false, false);
    if (pic.isEmpty()) {
      pic = site->ReadLocString(bv, QStringLiteral("title"), QString());
    } else {
      const qsizetype at = pic.indexOf(QLatin1String("style=\""));
      const qsizetype end = at < 0 ? -1 : pic.indexOf(u'"', at + 7);
      if (end > 0) pic.remove(at, end - at + 1);
    }
    items += QStringLiteral("<li title=\"") + HtmlEncodeEntities(bv->ReadString(QStringLiteral("title")), false) +
             QStringLiteral("\" data-pitem=\"") + BrickRef(*site, item) + QStringLiteral("\">") + pic +
             QStringLiteral("<div ><a class=\"m-btn red icn-only mini\" href=\"#\" onclick=\"\"><i class=\"icon-trash "
                            "icon-white\"></i></a></div></li>");
  }
  const auto put = [&page](const char* name, const QString& value) {
    const qsizetype at = page.indexOf(QLatin1String(name));
    if (at >= 0) page.replace(at, qsizetype(qstrlen(name)), value);
  };
  put("{TITLE}", HtmlEncodeEntities(topic.GetTopicTitle(), false));
  put("{HINT}", ZvTr("Drag'n drop %s to change their order.").replace(QLatin1String("%s"), album ? ZvTr("pictures") : ZvTr("items")));
  put("{PTOPIC}", BrickRef(*site, topic.XMLData()));
  put("{BTNSAVE}", ZvTr("Apply Changes"));
  put("{BTNCANCEL}", ZvTr("Cancel"));
  put("{ITEMS}", items);
  const QString out = site->DirOutputDesign() + QStringLiteral("_htmlui_organize_items.html");
  if (!SaveTextFileUTF8(out, page, true)) {
    AppServices().Log(QStringLiteral("Item order page not written: ") + out);
    return;
  }
  LoadPreview(QUrl::fromLocalFile(out));
}

void TZvMainFrameTopics::ItemsSortSave(const QString& text) {
  TZvSite* site = CurrentSite();
  const qsizetype end = text.indexOf(QLatin1String("):"));
  TXMLTag* topicTag = Resolve(ParenArgument(text));
  TZvTopic* topic = nullptr;
  if (site && topicTag)
    for (TZvTopic* t : site->TopicList()->Topics())
      if (t->XMLData() == topicTag) topic = t;
  if (!topic || end < 0) {
    AppServices().Log(QStringLiteral("Item order for no topic of the site: ") + text.left(200));
    return;
  }
  const QString list = text.mid(end + 2);
  QString why;
  if (!ApplyItemOrder(*site, *topic, list.isEmpty() ? QStringList() : list.split(u'/'), why)) {
    AppServices().Log(QStringLiteral("Item order not applied: ") + why);
    return;
  }
  lbxTopicListClick();
}

// ---- the end of a page load ----

void TZvMainFrameTopics::LoadComplete() {
  sbtReload->setEnabled(true);
  if (!FFrameActive) return;
  TZvSite* site = CurrentSite();
  if (FCurrentTopic && (pgcEditor->currentWidget() == tabEditTheme || pgcEditor->currentWidget() == tabEditThemeQuick)) {
    CommandStub(QStringLiteral("AddLiveSel"));
  } else if (FSelBrickOnComplete) {
    const QString uid = FSelBrickOnComplete->GetAttr(QStringLiteral("uid"));
    RunPreviewJS(ById(uid) + QStringLiteral(".click();"));
    FSelBrickOnComplete = nullptr;
    FBrickSelected = true;
  } else {
    pgcTopic->setCurrentWidget(tabTopicGeneral);
  }
  Q_UNUSED(site);
  PostUpdateMainTopicButtons();
}
