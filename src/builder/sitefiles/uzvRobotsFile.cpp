/*
 * Puts together the output's "robots.txt" or copies the user's file there, as GetRobotsAuto
 * decides. The generated text has a group for all crawlers and one for the listed AI crawlers,
 * both fed from the same exclusion lines, which are gathered once. While the lines of a language
 * are made, the site's own language suffix is changed for a time, so nothing else may rely on that
 * suffix meanwhile.
 */
#include "uzvRobotsFile.h"

#include <QtCore/QDir>
#include <QtCore/QFileInfo>

#include <vector>

#include "sDVFiles.h"
#include "uzvPageNames.h"
#include "uzvPageThreads.h"
#include "uzvSite.h"
#include "uzvSiteFilesCommon.h"
#include "uzvTopic.h"
#include "uzvTopicList.h"
#include "uzvTopicsMemo.h"

using namespace zvsitefiles;

namespace {

// The site's language suffix for the lines of one language, put back however they end.
class TRobotsLanguage {
public:
  // The old suffix is saved in the initializer list, before the body overwrites it. The site is
  // held by reference and must outlive this object.
  TRobotsLanguage(TZvSite& site, const QString& suffix) : FSite(site), FSaved(site.FML_LangISO639Ext) {
    FSite.FML_LangISO639Ext = suffix;
  }
  ~TRobotsLanguage() { FSite.FML_LangISO639Ext = FSaved; }
  TRobotsLanguage(const TRobotsLanguage&) = delete;
  TRobotsLanguage& operator=(const TRobotsLanguage&) = delete;

private:
  TZvSite& FSite;
  QString FSaved;
};

// Complete lines, written one after another so that they form a single group sharing the rules
// that follow. The case of "User-Agent" does not matter to the protocol.
const char* const kAICrawlers[] = {
    "User-agent: Amazonbot",       "User-agent: Applebot-Extended", "User-Agent: FacebookBot",
    "User-Agent: Meta-ExternalAgent", "User-agent: Google-Extended", "User-agent: ChatGPT-User",
    "User-agent: GPTBot",          "User-agent: PerplexityBot",     "User-agent: Perplexity-User",
    "User-agent: Claude-Web",      "User-agent: ClaudeBot",
};

// The pages no crawler should read.
QStringList Exclusions(TZvSite& site) {
  QStringList lines;
  if (site.GetEncryptEmails()) lines << QStringLiteral("Disallow: /znvygb");
  if (site.GetUseErrorPages()) lines << QStringLiteral("Disallow: /_error-msg.php");
  // The empty first code stands for the pages without a language suffix, so a site in one language
  // still gets one pass of the loop below.
  QStringList codes{QString()};
  if (site.GetSiteIsMultilingual()) {
    QStringList subs;
    site.FillLanguageList(subs);
    codes += subs;
  }
  const QString seType = site.GetSE_Type();
  // The topics closed to robots (the same in every language): a build's memo read them, else a
  // large site's are read on several threads (they only read them).
  const QList<TZvTopic*> topics = site.TopicList() ? site.TopicList()->Topics() : QList<TZvTopic*>();
  // One flag per topic, in the order of topics, since closed[i] is read for topics[i] below; a
  // memo has to keep that order too. The elements are char because threads may write neighbouring
  // bytes at once, while vector<bool> packs several flags into one byte.
  std::vector<char> closed;
  if (const std::vector<char>* memo = TZvTopicsMemo::RobotsOff(&site)) {
    closed = *memo;
  } else {
    closed.assign(size_t(topics.size()), 0);
    ReadSiteInParts(closed.size(), kSiteTopicsPerPart, [&](size_t from, size_t to, size_t) {
      for (size_t i = from; i < to; ++i) closed[i] = topics[qsizetype(i)]->GetMETADisableRobots();
    });
  }
  for (const QString& code : codes) {
    // The code "de" gives "-de" and so "Disallow: /_message-de.html"; the empty code gives
    // "Disallow: /_message.html".
    const QString suffix = code.isEmpty() ? QString() : QString(QLatin1Char('-') + code);
    // Lives for one pass of the loop, so the site's suffix is back before the next language
    // starts, and also when a call in the pass throws.
    const TRobotsLanguage language(site, suffix);
    if (seType == QLatin1String("basic")) lines << QStringLiteral("Disallow: /_search") + suffix + QStringLiteral(".html");
    if (seType == QLatin1String("catalog")) lines << QStringLiteral("Disallow: /_search2") + suffix + QStringLiteral(".html");
    lines << QStringLiteral("Disallow: /_checkout") + suffix + QStringLiteral(".html");
    lines << QStringLiteral("Disallow: /_message") + suffix + QStringLiteral(".html");
    for (qsizetype i = 0; i < topics.size(); ++i) {
      if (!closed[size_t(i)]) continue;
      const QString name = GetPageFN(site, QStringLiteral("publish"), code, TZvTopicRef::Of(topics[i]), TZvItemRef::None());
      // An empty name must be left out: the line would read "Disallow: /" and close the whole
      // site.
      if (!name.isEmpty()) lines << QStringLiteral("Disallow: /") + name;
    }
  }
  return lines;
}

} // namespace

QString BuildRobotsText(TZvSite& site) {
  QString r;
  const QString userFile = site.DirData() + QStringLiteral("robots.txt");
  if (QFileInfo(userFile).isFile()) {
    const QString user = LoadTextFile(userFile, TDVEncoding::UTF8);
    if (!user.isEmpty()) r += user + kCrLf;
  }
  r += QStringLiteral("User-Agent: *") + kCrLf;
  const QStringList exclusions = Exclusions(site);
  for (const QString& line : exclusions) r += line + kCrLf;
  if (!site.GetDisableRobots()) {
    // The protocol wants the sitemap's full address: without a site address there is none.
    const QString url = SiteFolderURL(site);
    // The file name is joined on directly, so the address has to end with a slash.
    if (site.GetUseSitemap() && !url.isEmpty()) r += QStringLiteral("Sitemap: ") + url + QStringLiteral("sitemap.xml") + kCrLf;
  }
  for (const char* crawler : kAICrawlers) r += QLatin1String(crawler) + kCrLf;
  // "Disallow: /" covers every page, so the exclusions are repeated only in the other branch.
  if (site.GetDisableAIbots()) {
    r += QStringLiteral("Disallow: /") + kCrLf;
  } else {
    // A crawler obeys only its own group: the pages closed to every crawler stay closed to
    // these as well.
    for (const QString& line : exclusions) r += line + kCrLf;
    r += QStringLiteral("Allow: /") + kCrLf;
  }
  return r;
}

bool CopyWebsiteRobotsFilename(TZvSite& site) {
  const QString userFile = site.DirData() + QStringLiteral("robots.txt");
  const QString outFile = site.DirOutput() + QStringLiteral("robots.txt");
  const bool hasUserFile = QFileInfo(userFile).isFile();
  if (!site.GetRobotsAuto()) {
    if (!hasUserFile) {
      // An earlier build's file may still be in the output folder and would go on being published.
      RemoveOutputFile(outFile);
      return false;
    }
    // The copy reports failure as a text, empty on success, which is turned into the exception
    // callers expect.
    const QString error = CopyFileReplacing(userFile, outFile);
    if (!error.isEmpty()) throw EDVFileError(error);
    return true;
  }
  WriteOutputFile(outFile, BuildRobotsText(site));
  return true;
}
