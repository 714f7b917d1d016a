// The advice page of the site optimizer: the advice of a line whose caption was clicked, the
// topics concerned for the topic checks, and one action (open a topic, a page of the settings
// step, or the picture optimisation, whose tools write into the page's log as they run).
#include <QtCore/QRegularExpression>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QStackedWidget>
#include <QtWidgets/QVBoxLayout>

#include "fzvDataModule.h"
#include "fzvDialogAddLanguage.h"
#include "fzvDialogSME.h"
#include "fzvMainForm.h"
#include "fzvMainFrameEnd.h"
#include "sDVGettext.h"
#include "sDVHTMLUtils.h"
#include "sDVLabel.h"
#include "sDVUtils.h"
#include "sDVXML.h"
#include "uzvAdviceTexts.h"
#include "uzvAppServices.h"
#include "uzvControlHelpers.h"
#include "uzvLegalReport.h"
#include "uzvMediaLib.h"
#include "uzvSVGIcons.h"
#include "uzvSite.h"
#include "uzvTheme.h"
#include "uzvTopic.h"

namespace {

// A number kept on a widget, whose meaning depends on the widget: the advice code on a clicked
// caption, the action on btnGotoStep, and 16 or 0 on the back button, where 16 stands for the
// legal report.
const char* const kTagProperty = "Tag";
// Kept on the clicked caption: a heading, then "<br>", then the details. OnMoreOptimization cuts
// it at the first "<br>", so the heading itself must not contain one.
const char* const kHintProperty = "Hint";
// The stored line of a topic list ("uid(fr,de)"), beside the text shown.
const int kLineRole = Qt::UserRole;

// The text shown for a line of a topic list: the topic's name, then the detail between the
// brackets in capitals after two spaces; empty when no topic has the uid.
QString TopicLineText(const QString& line) {
  TZvSite* site = CurrentSite();
  // A line without a bracket is a bare uid and gets no detail.
  const qsizetype open = line.indexOf(u'(');
  const QString uid = open < 0 ? line : line.left(open);
  TZvTopic* topic = site ? site->GetTopicFromUID(uid) : nullptr;
  if (!topic) return QString();
  QString text = topic->GetTopicName();
  if (open >= 0) {
    const qsizetype close = line.indexOf(u')', open);
    // For "ab12(fr,de)", open is 4 and close is 10, so 5 characters are taken and shown as
    // "FR,DE". Without a closing bracket the length is -1, which makes mid() take the rest of the
    // line.
    text += QStringLiteral("  (") + line.mid(open + 1, close < 0 ? -1 : close - open - 1).toUpper() + u')';
  }
  return text;
}

} // namespace

// Completes a page that already has its layout, its list and btnGotoStep. The insert positions
// depend on each other: intro 0, list 1, button row 2, log 3.
void TZvMainFrameEnd::BuildAdvicePage() {
  // The cast is unchecked, so the page's layout has to be a QVBoxLayout.
  auto* advice = static_cast<QVBoxLayout*>(tabOptTopicsWarnings->layout());
  lblOptTopicsWarningsIntro = new TDVHtmlLabel(tabOptTopicsWarnings);
  lblOptTopicsWarningsIntro->setObjectName(QStringLiteral("lblOptTopicsWarningsIntro"));
  // Its links are the frame's (the legal documents), not addresses to open as they are.
  disconnect(lblOptTopicsWarningsIntro, &QLabel::linkActivated, nullptr, nullptr);
  connect(lblOptTopicsWarningsIntro, &QLabel::linkActivated, this, [this](const QString& link) {
    bool handled = false;
    HandleLegalLinkClick(link, handled);
  });
  advice->insertWidget(0, lblOptTopicsWarningsIntro);
  advice->setStretchFactor(lbxOptTopicsWarnings, 10);
  lbxOptTopicsWarnings->setUniformItemSizes(true);
  connect(lbxOptTopicsWarnings, &QListWidget::itemDoubleClicked, this, [this] { lbxOptTopicsWarningsDblClick(); });
  OnEnterKey(lbxOptTopicsWarnings, [this] { lbxOptTopicsWarningsDblClick(); });

  btnOptTopicsWarningsBack = new QPushButton(ZvTr("< Back"), tabOptTopicsWarnings);
  btnOptTopicsWarningsBack->setObjectName(QStringLiteral("btnOptTopicsWarningsBack"));
  btnOptTopicsWarningsBack->setProperty(kTagProperty, 0);
  connect(btnOptTopicsWarningsBack, &QPushButton::clicked, this, [this] { btnOptTopicsWarningsBackClick(); });
  // Taken out of the page's layout so that it can join the back button in one row. The button
  // itself lives on, and the list is then directly followed by position 2, where the row goes.
  advice->removeWidget(btnGotoStep);
  btnGotoStep->setIcon(QIcon(RenderSVG(GetSVGIconAsText(QStringLiteral("pencil-outline"), false), 16)));
  auto* buttons = new QHBoxLayout();
  buttons->addWidget(btnOptTopicsWarningsBack);
  buttons->addWidget(btnGotoStep);
  buttons->addStretch(1);
  advice->insertLayout(2, buttons);

  mmoOptimLog = new QPlainTextEdit(tabOptTopicsWarnings);
  mmoOptimLog->setObjectName(QStringLiteral("mmoOptimLog"));
  mmoOptimLog->setReadOnly(true);
  QFont mono(QStringLiteral("Courier New"));
  mono.setStyleHint(QFont::Monospace);
  mmoOptimLog->setFont(mono);
  mmoOptimLog->hide();
  // Same stretch as the list, so the log fills the space when the list is hidden.
  advice->insertWidget(3, mmoOptimLog, 10);
  setTabOrder(lbxOptTopicsWarnings, btnOptTopicsWarningsBack);
  setTabOrder(btnOptTopicsWarningsBack, btnGotoStep);

  // The language choice sits in a member that lbxOptTopicsWarningsDblClick calls. The languages
  // come one per line, and an empty result means the user cancelled.
  FPickLanguage = [this](const QString& languages, const QString& topicName) -> QString {
    TZvDialogAddLanguage dlg(this, languages, topicName, QString());
    return dlg.exec() == mrOk ? dlg.SelectedCode() : QString();
  };
}

// Gives the sentence placed above a topic list. Codes without a list of topics get an empty
// string.
QString TZvMainFrameEnd::GetOptimTopicsListHeader(int code) {
  QString text;
  switch (code) {
  case 2:
    text = ZvTr("The field \"%s\" is empty in these topics:");
    ReplaceFirst(text, QStringLiteral("%s"), ZvTr("Page filename"));
    break;
  case 3:
  case 4: {
    text = ZvTr("The field \"%s\" is empty or has not the recommended length (%s) for these topics:");
    QString length;
    if (code == 3) {
      length = ZvTr("10 to 70 characters").toLower();
    } else {
      length = ZvTr("less than 150 characters").toLower();
      // The translation is looked up with 150 in its key and the number is changed afterwards, so
      // "less than 150 characters" becomes "less than 268 characters" in whichever language is
      // active.
      length.replace(QStringLiteral("150"), QStringLiteral("268"));
    }
    // Each call fills the first "%s" still left, so the field name must go in before the length.
    ReplaceFirst(text, QStringLiteral("%s"),
                 code == 3 ? QStringLiteral("Meta \u2039title\u203A") : QStringLiteral("Meta \u2039description\u203A"));
    ReplaceFirst(text, QStringLiteral("%s"), QStringLiteral("<b>") + length + QStringLiteral("</b>"));
    break;
  }
  case 5:
    text = ZvTr("The images of your website will be better indexed by Internet search engines if you give them "
                "descriptions with short texts. Below are the list of the pages where the missing texts ALT have been "
                "found:");
    break;
  case 16:
    text = ZvTr("Some forms of your site may not comply to the GDPR and need to be verified:");
    break;
  default:
    break;
  }
  return text;
}

// Entry point of a click on an optimizer line: reads the code and hint from the sender, then
// chooses the text, whether topics are listed, and what btnGotoStep will do. Without a sender or a
// site nothing changes.
void TZvMainFrameEnd::OnMoreOptimization(QObject* Sender) {
  TZvSite* site = CurrentSite();
  if (!Sender || !site) return;
  const int code = Sender->property(kTagProperty).toInt();
  const QString hint = Sender->property(kHintProperty).toString();
  const qsizetype br = hint.indexOf(QLatin1String("<br>"));
  const QString head = br < 0 ? hint : hint.left(br);
  // The 4 skips "<br>" itself. For "Title<br>ab12(fr)" the head is "Title" and the details are
  // "ab12(fr)"; with no "<br>" the whole hint is the head.
  const QString details = br < 0 ? QString() : hint.mid(br + 4);
  if (code == 12) {
    ShowDeadLinksPage(details);
    return;
  }
  // Clears the mark of an earlier legal report, so that Ctrl with the back button has no effect on
  // other advice.
  btnOptTopicsWarningsBack->setProperty(kTagProperty, 0);
  QString text;
  bool list = false;
  if (code == 16) {
    const QString legal = TZvLegalReport::GetLegalCompliantInfo(*site);
    // Details hold the topics whose forms need checking. Without them the report stands alone
    // under the clicked caption in bold.
    if (!details.trimmed().isEmpty()) {
      text = legal + QStringLiteral("<br><br>") + GetOptimTopicsListHeader(16);
      list = true;
    } else {
      const auto* caption = qobject_cast<QLabel*>(Sender);
      text = QStringLiteral("<b>") + (caption ? caption->text() : QString()) + QStringLiteral("</b><br><br>") + legal +
             QStringLiteral("<br><br>");
    }
    // Lets btnOptTopicsWarningsBackClick recognise the legal report.
    btnOptTopicsWarningsBack->setProperty(kTagProperty, 16);
  } else if (code >= 2 && code <= 5) {
    text = GetOptimTopicsListHeader(code);
    list = true;
  } else {
    text = hint;
  }

  // -1 means that the button edits the topic selected in the list; a positive value is a settings
  // page, except 100000, which is the picture optimisation.
  int action = -1;
  switch (code) {
  case 6:
  case 13:
    action = 45007;
    break;
  case 7:
    action = 100000;
    break;
  case 9:
  case 10:
    action = 45006;
    break;
  case 11:
  case 14:
    action = 45010;
    break;
  case 15:
  case 17:
    action = 45009;
    break;
  case 16:
    // With a list, the action stays -1 so that the button opens a topic instead of the settings.
    if (!list) action = 45008;
    break;
  default:
    break;
  }
  btnGotoStep->setProperty(kTagProperty, action);
  // Plain advice with neither a list nor an action, such as code 8, shows no button.
  btnGotoStep->setVisible(list || action > 0);

  lbxOptTopicsWarnings->clear();
  if (!list) {
    lblOptTopicsWarningsIntro->SetMarkup(text);
    lbxOptTopicsWarnings->hide();
  } else {
    lblOptTopicsWarningsIntro->SetMarkup(head + QStringLiteral("<br>") + text);
    // The "\r\n" alternative takes the carriage return away with the line break. Left in the line,
    // it would upset the double click, which drops the last character as the closing bracket.
    for (const QString& line : details.split(QRegularExpression(QStringLiteral("\r\n|\n")), Qt::SkipEmptyParts)) {
      auto* item = new QListWidgetItem(TopicLineText(line), lbxOptTopicsWarnings);
      // The raw line is kept because the shown text no longer holds the uid, which the double
      // click needs.
      item->setData(kLineRole, line);
      item->setSizeHint(QSize(-1, 32));
    }
    lbxOptTopicsWarnings->show();
  }
  pgcOTtests->setCurrentWidget(tabOTMainTests);
  pgcOptimTools->setCurrentWidget(tabOptTopicsWarnings);
  tabOptTopicsWarningsShow();

  if (action == 100000) {
    btnGotoStep->setText(ZvTr("Start images optimization"));
  } else if (action <= 0) {
    btnGotoStep->setText(ZvTr("Edit the selected topic"));
  } else {
    // A button shows plain text, so the heading is stripped of its markup before it is quoted.
    btnGotoStep->setText(ZvTr("Modify") + QStringLiteral(" \"") + HtmlToText(head).trimmed() + u'"');
  }
}

void TZvMainFrameEnd::tabOptTopicsWarningsShow() {
  // The layout keeps the list under the intro and the buttons under the list (or the intro
  // without one); the log shows only while the pictures are optimised.
  mmoOptimLog->hide();
  tabOptTopicsWarnings->layout()->invalidate();
}

void TZvMainFrameEnd::lbxOptTopicsWarningsDblClick() {
  QListWidgetItem* item = lbxOptTopicsWarnings->currentItem();
  TZvSite* site = CurrentSite();
  if (!item || !site) return;
  const QString line = item->data(kLineRole).toString();
  const qsizetype open = line.indexOf(u'(');
  const QString uid = open < 0 ? line : line.left(open);
  // The last character is dropped as the closing bracket: "ab12(fr,de)" has 11 characters and open
  // is 4, so 5 are taken, giving "fr,de".
  QString detail = open < 0 ? QString() : line.mid(open + 1, line.size() - open - 2);
  // A detail that starts with a digit is not a language, so the topic opens without switching
  // language.
  if (!detail.isEmpty() && !detail.at(0).isDigit()) {
    if (detail.size() > 2) {
      // Several languages: the user picks the one to open.
      const TZvTopic* topic = site->GetTopicFromUID(uid);
      detail = FPickLanguage ? FPickLanguage(detail.split(u',').join(QStringLiteral("\r\n")),
                                             topic ? topic->GetTopicName() : QString())
                             : QString();
      if (detail.isEmpty()) return;
    }
    // Only a two-character code can be selected; with another length no topic opens.
    if (detail.size() != 2) return;
    // The language is switched before the topic is opened, so that the topic frame fills in that
    // language.
    SelectSiteLanguage(detail);
  }
  OpenOptimizerTopic(uid);
}

void TZvMainFrameEnd::btnOptTopicsWarningsBackClick() {
  TZvSite* site = CurrentSite();
  // Ctrl held while leaving the legal report is the hidden way to dismiss its warning; a plain
  // click just returns to the summary.
  if (btnOptTopicsWarningsBack->property(kTagProperty).toInt() == 16 && site &&
      (AppServices().KeyboardModifiers() & Qt::ControlModifier)) {
    const QString intro = lblOptTopicsWarningsIntro->Markup();
    // Dismissal needs a report with no blocking sign and exactly one warning sign, so a second
    // warning cannot disappear with the first.
    if (!intro.contains(QStringLiteral("\u26D4")) && CountOccurrences(QStringLiteral("\u26A0"), intro) == 1) {
      // The user dismisses the privacy warning of the legal report.
      site->SettingsArea(QStringLiteral("site"))->WriteBool(QStringLiteral("privacy_warning"), false);
      site->SetModified(true);
    }
    // Rebuilt after the setting is written, so the summary reflects it.
    BuildOptimizerList(true);
    btnOptTopicsWarningsBack->setProperty(kTagProperty, 0);
  }
  pgcOptimTools->setCurrentWidget(tabOTSummary);
}

// Asks first, then runs the tools and shows the last line of their log. Returns false when there
// is no site or the answer is not Yes, and true once the run has ended.
bool TZvMainFrameEnd::btnOptimizePicSizeClick() {
  TZvSite* site = CurrentSite();
  if (!site) return false;
  QString question = GetAdviceMsg(*site, zvAdvPictureOptimization, false, false);
  ReplaceFirst(question, QStringLiteral("<b>"), QStringLiteral("<br><br><b>"));
  question += u' ' + ZvTr("Do you want to continue?");
  if (AppServices().MessageBox(question, TZvMsgKind::Warning, mbYes | mbNo | mbCancel, mbYes) != mbYes) return false;

  QStringList log;
  {
    // Lives in its own block so that it is gone before the result message appears.
    TDVWaitCursor busy;
    mmoOptimLog->clear();
    const auto onLine = [this](const QString& line) {
      mmoOptimLog->appendPlainText(line);
      // The tools run inside this call, so events are handled after each line to let the log
      // repaint.
      AppServices().ProcessMessages();
    };
    if (auto* lib = dynamic_cast<TZvMediaLib*>(site->MediaLib())) {
      // The theme's work folder is done before the media library, and is left out when the theme
      // has none.
      if (auto* theme = dynamic_cast<TZvTheme*>(site->NewTheme()); theme && !theme->WorkDir().isEmpty())
        lib->OptimizeFolder(theme->WorkDir(), &log, onLine);
      lib->OptimizeImgSize(&log, onLine);
    }
  }
  QString last = log.isEmpty() ? QString() : log.last();
  // Puts the rest of the summary on a new line after its first sentence: "Done. 3 files" is shown
  // as "Done." above "3 files".
  ReplaceFirst(last, QStringLiteral(". "), QStringLiteral(".\r\n"));
  if (!last.isEmpty()) AppServices().MessageBox(last, TZvMsgKind::Information, mbOK, mbOK);
  site->SetLastImgOptimDate(QDateTime::currentDateTime());
  return true;
}

void TZvMainFrameEnd::RunPictureOptimization() {
  // The window comes back, the log goes and the list is rebuilt even when the run fails.
  struct TAfter {
    TZvMainFrameEnd* f;
    // Runs on each way out of the function, an exception included. The back click comes last, so
    // the user lands on a summary that is already rebuilt.
    ~TAfter() {
      if (f->FMainForm) f->FMainForm->setEnabled(true);
      f->mmoOptimLog->hide();
      f->BuildOptimizerList(true);
      f->btnOptTopicsWarningsBackClick();
    }
  } after{this};
  // The log handles events during the run; a disabled window keeps the user from starting
  // something else meanwhile.
  if (FMainForm) FMainForm->setEnabled(false);
  mmoOptimLog->show();
  // The result is not needed: a refused question returns to the summary just as a finished run
  // does.
  btnOptimizePicSizeClick();
}
