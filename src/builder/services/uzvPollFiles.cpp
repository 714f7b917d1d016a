// The polls ("_iserv/poll/") and bookings ("_iserv/booking/") of a published site.
//
// Poll texts enter a JavaScript or a PHP literal: each passes the escaper of that language,
// so a quote, a backslash, "$x", "{$x}" or a line break stays text. Votes are counted by
// "poll.php" under a lock, for the polls and answers of "$polls_def" only.
#include <QtCore/QFileInfo>

#include "sDVGettext.h"
#include "sDVHTMLUtils.h"
#include "sDVUtils.h"
#include "sDVXML.h"
#include "uzvEventLog.h"
#include "uzvServiceFileSupport.h"
#include "uzvPageThreads.h"
#include "uzvServiceFiles.h"
#include "uzvSite.h"

using namespace zvservice;

namespace {

// The lines of a choices text: escaped as markup, one entry per line (a line break after the
// last line, as the poll dialog stores them, ends that line and adds none).
QStringList ChoiceLines(const QString& choices) {
  // Markup typed in a choice is escaped before the split, so the only br tags left to split at are
  // those made from line breaks.
  QString text = HtmlEscapeLines(choices, QStringLiteral("<br>"));
  // Only one closing break is dropped: "A", break, "B", break gives two entries, while a second
  // break at the end would add an empty one.
  if (text.endsWith(QStringLiteral("<br>"))) text.chop(4);
  // Splitting an empty string would give a list with one empty entry, so a poll without choices
  // would seem to have one answer.
  if (text.isEmpty()) return {};
  return text.split(QStringLiteral("<br>"));
}

} // namespace

// Removes the whole poll folder including data/ and whatever was stored there. A folder that does
// not exist counts as success, so it can be called for a site that never had polls.
bool TZvServiceFiles::IS_PollCleanupFiles(TZvSite& site) {
  QStringList errors;
  RemoveFolderTree(site.FDirOutput + QStringLiteral("_iserv/poll/"), errors);
  return Report(errors);
}

bool TZvServiceFiles::IS_BookingCleanupFiles(TZvSite& site) {
  QStringList errors;
  RemoveFolderTree(site.FDirOutput + QStringLiteral("_iserv/booking/"), errors);
  return Report(errors);
}

// Prepares only the folders and their guard files; no template is loaded. Outside publish mode it
// does nothing and returns true.
bool TZvServiceFiles::IS_BookingGenerateFiles(TZvSite& site) {
  if (site.FGP_mode != QLatin1String("publish")) return true;
  if (DebugMode() > 0) LogEvent(QStringLiteral("IS_BookingGenerateFiles"));
  bool ok = IS_GenerateCommonFiles(site);
  QStringList errors;
  const QString folder = site.FDirOutput + QStringLiteral("_iserv/booking/");
  // The chain stops at the first failure, so the data folder is not created when its parent could
  // not be, and the error of the failed step is already in the list.
  if (MakeFolder(folder, errors) && WriteIndexIfMissing(folder, errors) &&
      MakeFolder(folder + QStringLiteral("data/"), errors)) {
    // Unlike the index page of the booking folder, which is kept when it has other content, this
    // one is written anew on every publish.
    SaveAnsi(folder + QStringLiteral("data/index.html"), zvservice::FolderGuardPage(), errors);
    WriteDenyAll(folder + QStringLiteral("data/"), errors);
  }
  return Report(errors) && ok;
}

// Collects the used polls in one pass into three texts: scriptLines for the language's poll.js,
// defs for its poll.php and index for index.txt. The files are written only after the loop, and a
// template that fails to load leaves out just its own file.
bool TZvServiceFiles::IS_PollGenerateFiles(TZvSite& site) {
  if (site.FGP_mode != QLatin1String("publish")) return true;
  if (DebugMode() > 0) LogEvent(QStringLiteral("IS_PollGenerateFiles"));
  bool ok = IS_GenerateCommonFiles(site);
  QStringList errors;
  const QString folder = site.FDirOutput + QStringLiteral("_iserv/poll/");
  // Without both folders nothing else is attempted; the error is reported and the result is false.
  if (!MakeFolder(folder, errors) || !MakeFolder(folder + QStringLiteral("data/"), errors)) return Report(errors) && false;
  WriteIndexIfMissing(folder, errors);
  SaveAnsi(folder + QStringLiteral("data/index.html"), zvservice::FolderGuardPage(), errors);
  WriteDenyAll(folder + QStringLiteral("data/"), errors);

  const QString q = QStringLiteral("\"");
  const QString x = site.FML_LangISO639Ext;
  const QString total = site._LC(QStringLiteral("Poll: Total votes label"));
  const QString noVote = site._LC(QStringLiteral("Poll: error message if missing vote"));
  const QString preview = ZvTr("Polls are not operational in preview mode. To vote and see the vote results you need "
                               "to publish your website and use it online");
  const QString align = site.FML_IsRTL ? QStringLiteral("right") : QStringLiteral("left");
  // Both colours go into poll.js and poll.php from the same two strings, so bars drawn by either
  // script match.
  const QString barColor = ColorToHex(site.GetISPollGraphBarColor(), true, false).toLower();
  const QString votedColor = ColorToHex(site.GetISPollGraphBarVotedColor(), true, false).toLower();

  QString index, scriptLines, defs;
  TXMLTag* polls = site.XMLData()->FindTag(QStringLiteral("site.iserv.polls"), ReadsAddAreas());
  // A site without a polls element counts as zero polls: the files are still written, with an
  // empty $polls_def.
  const int count = polls ? polls->Count() : 0;
  for (int i = 0; i < count; ++i) {
    TXMLTag* poll = polls->Child(i);
    if (poll->GetAttr(QStringLiteral("used")) != QLatin1String("yes")) continue;
    const QString id = poll->GetAttr(QStringLiteral("id"));
    // One line of index.txt per used poll, the id and the name parted by a tab.
    index += id + u'\t' + poll->ReadString(QStringLiteral("name"));
    // The intro is already markup here and is used twice, through Js() for the script and Php()
    // for the definition; escaping it once for both would break one of them.
    const QString intro = HtmlEscapeLines(site.ReadLocStringISO639Ext(x, poll, QStringLiteral("intro"), QString()),
                                          QStringLiteral("<br>"));
    const bool saveVote = poll->ReadBool(QStringLiteral("savevote"), true);
    scriptLines += QStringLiteral("POLL_TITLES[") + q + Js(id) + q + QStringLiteral("] = ") + q + Js(intro) + q +
                   QStringLiteral(";") + kCrLf;
    scriptLines += QStringLiteral("POLL_COOKIES[") + q + Js(id) + q + QStringLiteral("] = ") + Bool(saveVote) +
                   QStringLiteral(";") + kCrLf;
    // Ids come from the choices text read without a language, so they are the same in every
    // language's file; the labels come from the text of language x.
    const QStringList idLines = ChoiceLines(poll->ReadString(QStringLiteral("choices")));
    const QStringList textLines = ChoiceLines(site.ReadLocStringISO639Ext(x, poll, QStringLiteral("choices"), QString()));
    QStringList options;
    // Ids and labels are paired by line number. With three ids and two labels the pairing could
    // put a label on the wrong answer, so the options stay empty when the counts differ.
    if (idLines.size() == textLines.size())
      for (int k = 0; k < idLines.size(); ++k)
        options << q + Php(ExtractItemId(idLines[k])) + q + QStringLiteral(" => ") + q + Php(StripItemId(textLines[k])) + q;
    // An entry maps the poll's id to two arrays: "texts" with the title and the total label, and
    // "opts" with answer id to label.
    defs += q + Php(id) + q + QStringLiteral(" => array(") + kCrLf + q + QStringLiteral("texts") + q +
            QStringLiteral(" => array( ") + q + QStringLiteral("title") + q + QStringLiteral(" => ") + q + Php(intro) + q +
            QStringLiteral(", ") + q + QStringLiteral("total") + q + QStringLiteral(" => ") + q + Php(total) + q +
            QStringLiteral(" ),") + kCrLf + q + QStringLiteral("opts") + q + QStringLiteral(" => array(") + u'\t' +
            options.join(QStringLiteral(", ")) + QStringLiteral(" )") + kCrLf + QStringLiteral(")");
    // The test looks at the position among all polls, not just the used ones. With three polls of
    // which the last is unused, the second still ends in a comma, which PHP accepts at the end of
    // an array.
    if (i != count - 1) {
      defs += u',';
      index += kCrLf;
    }
    defs += kCrLf;
  }
  defs = QStringLiteral("$polls_def = array( ") + kCrLf + defs + QStringLiteral(");") + kCrLf;

  // POLL_TITLES and POLL_COOKIES must be created before scriptLines assigns their elements, so
  // those lines come last. The first line is a JavaScript comment and relies on the joined line
  // break to end it.
  const QString head = QStringList{QStringLiteral("// Global variables generated by ZARVO"),
                                   QStringLiteral("LANG_EXT = ") + q + Js(x) + q + QStringLiteral(";"),
                                   QStringLiteral("POLL_TOTAL_VOTES = ") + q + Js(total) + q + QStringLiteral(" ;"),
                                   QStringLiteral("POLL_ERR_NOVOTE = ") + q + Js(noVote) + q + QStringLiteral(";"),
                                   QStringLiteral("POLL_DEFAULT_VOTE_COLOR = ") + q + barColor + q + QStringLiteral(";"),
                                   QStringLiteral("POLL_VISITOR_VOTE_COLOR = ") + q + votedColor + q + QStringLiteral(";"),
                                   QStringLiteral("POLL_SHOW_TOTAL_VOTES = ") + Bool(site.GetUseISPollTotalVotes()) +
                                       QStringLiteral(";"),
                                   QStringLiteral("POLL_FADING = ") + q + Js(site.GetISPollFading()) + q + QStringLiteral(";"),
                                   QStringLiteral("POLL_PREVIEW_MODE = ") + Bool(site.FGP_Preview) + QStringLiteral(";"),
                                   QStringLiteral("POLL_PREVIEW_MSG = ") + q + Js(preview) + q + QStringLiteral(";"),
                                   QStringLiteral("POLL_TITLES = new Array();"),
                                   QStringLiteral("POLL_COOKIES = new Array();"),
                                   QStringLiteral("POLL_LEFT_ALIGN = ") + q + align + q + QStringLiteral(";")}
                           .join(kCrLf) +
                       kCrLf + scriptLines;

  QString text;
  // The head goes before the template, so the variables are set by the time the template's own
  // code runs.
  if (LoadTemplate(QStringLiteral("poll/poll.js"), false, text, errors))
    Save(folder + QStringLiteral("poll") + x + QStringLiteral(".js"), head + text, errors, site.FMinifyJS);
  if (LoadTemplate(QStringLiteral("poll/poll.php"), false, text, errors)) {
    // The definitions are put right behind the first opening tag, so the constants and $polls_def
    // exist before the code of the template that follows.
    ReplaceFirst(text, QStringLiteral("<?php"),
                 QStringLiteral("<?php") + kCrLf + QStringLiteral("define( ") + q + QStringLiteral("HTML_FILE") + q +
                     QStringLiteral(", ") + q + QStringLiteral("index.html") + q + QStringLiteral(" );") + kCrLf +
                     QStringLiteral("define( ") + q + QStringLiteral("DEFAULT_VOTE_COLOR") + q + QStringLiteral(", ") + q +
                     barColor + q + QStringLiteral(" );") + kCrLf + QStringLiteral("define( ") + q +
                     QStringLiteral("VISITOR_VOTE_COLOR") + q + QStringLiteral(", ") + q + votedColor + q +
                     QStringLiteral(" );") + kCrLf + defs);
    Save(folder + QStringLiteral("poll") + x + QStringLiteral(".php"), text, errors);
  }
  // bo.php and index.txt have no language suffix, so a run for another language writes them again.
  if (LoadTemplate(QStringLiteral("poll/bo.php"), true, text, errors)) {
    ReplaceFirst(text, QStringLiteral("%INCLUDE_CHECK_VAL%"), ServiceIncludeCheckValue(site));
    Save(folder + QStringLiteral("bo.php"), text, errors);
  }
  SaveAnsi(folder + QStringLiteral("index.txt"), index, errors);
  return Report(errors) && ok;
}
