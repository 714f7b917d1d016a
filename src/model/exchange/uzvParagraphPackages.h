// Paragraph packages (".zvp"): one brick value with the media it shows and the poll it holds,
// written to a ZIP file and read into any topic of any site. Both directions work in the
// site's fixed work folder Data/_temp/zarvoparag/; topic packages reuse it.
#pragma once

#include <QtCore/QString>

#include "sDVXML.h"

class TZvTopic;

// One line of a package's media list: uid=path[;alt[;title]].
struct TZvPackageMedia {
  QString uid;
  QString path;
  QString alt;
  QString title;
};
TZvPackageMedia ParsePackageMediaLine(const QString& line);
QString PackageMediaLine(const TZvPackageMedia& media);

// The opening and closing markers that surround media uids in paragraph texts.
struct TZvMediaMarker {
  const char* open;
  const char* close;
};
extern const TZvMediaMarker cZvMediaMarkers[7];

class TZvParagraphPackages {
public:
  // The work folder, with a trailing "/".
  QString ParagWorkDir() const;
  // With a file name writes a complete package (extension forced to ".zvp") and removes the
  // work folder; with an empty name adds the paragraph's files to the work folder and leaves
  // it for the caller.
  bool BrickVal_Export(TXMLTag* ABrickVal, const QString& AFilename);
  // Reads a ".zvp" package, or a paragraph file already in the work folder (".xml"), into
  // ABrickVal. APanel puts it into the side panel; ASilent suppresses the poll warning;
  // AFullImport keeps position, width, offset and anchor as stored.
  bool BrickVal_Import(const QString& AFilename, TXMLTag*& ABrickVal, bool APanel, bool ASilent,
                       bool AFullImport);

private:
  TZvTopic& Topic();
  const TZvTopic& Topic() const;
};
