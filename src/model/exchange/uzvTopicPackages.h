// Topic and group packages (".zvt"): a whole topic with its items, paragraphs, media and poll,
// or a group topic with its member topics (one nested topic package each), written to a ZIP
// file and imported into any site. They share the paragraph packages' work folder.
#pragma once

#include <QtCore/QString>

class TZvSite;
class TZvTopic;

class TZvTopicPackages {
public:
  bool Export_Topic(TZvTopic* ATopic, const QString& AFilename);
  bool Export_Group(TZvTopic* ATopic, const QString& AFilename);
  // The new topic (for a group package the new group); none when nothing was imported.
  // nMaxGroupedTopics: -1 takes every member of a group package, 2 or more at most that many,
  // 0 and 1 nothing.
  TZvTopic* Import_Topic(const QString& AFilename, int nMaxGroupedTopics);
  // The member count a group package's comment announces ("tt-group(n)"): n when it is 2 or
  // more, -1 when lower or not a number, 0 for a topic package. Throws EZFException for a
  // file that is not a readable archive.
  static int GetGroupedTopicsInZvt(const QString& AZvtFilename);

  // How deep group packages may lie inside each other.
  static constexpr int MaxGroupNesting = 8;

private:
  TZvSite& Site();
  QString ParagWorkDir();
  // The group work folder of a nesting level (0: the outermost group).
  QString GroupWorkDir(int depth = 0);
  TZvTopic* ImportTopicAt(const QString& AFilename, int nMaxGroupedTopics, int depth);
  bool FPackageTooDeep = false;
};
