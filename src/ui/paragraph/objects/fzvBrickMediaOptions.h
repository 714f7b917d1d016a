// The media options of the paragraph editor: the download name of a product. Owned by the
// panel (TZvFrameBrick::MediaOptions()).
#pragma once

#include <QtCore/QObject>

class TZvBoundParagraph;
class TZvFrameBrick;

class TZvBrickMediaOptions : public QObject {
 public:
  // The controls are made by the frame's construction (Build...), once its pages exist.
  explicit TZvBrickMediaOptions(TZvFrameBrick& frame);
  ~TZvBrickMediaOptions() override;

  void BuildMediaOptions();
  void edtDownloadFilenameChange();

 private:
  bool FUpdatingDownloadName = false;

  // The panel: its bound paragraph and topic, its pages, its refresh of the preview.
  TZvFrameBrick& FFrame;
  // The panel's bound paragraph.
  TZvBoundParagraph& FBound;
};
