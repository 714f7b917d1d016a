// The design page of the paragraph editor: the paragraph's layout against its object, its
// tab, "no margin", style, alert colours, display mode and reveal effect, text colour and
// height, its background (colours, picture or video, opacity, parallax and blur) and the
// dialogs of its date, bookmark, background position, watermark and the item's head code.
// The paragraph panel owns it; its controls sit in the panel's "Paragraph Layout" page. Each
// change is written into the paragraph at once, marks the topic modified and reaches the
// preview by a script, a replacement of the paragraph or a reload.
#pragma once

#include <QtCore/QObject>

class QCheckBox;
class QComboBox;
class QLabel;
class QSpinBox;
class QToolButton;
class QVBoxLayout;
class QWidget;
class TDVColorBox;
class IZvParagraphPartHost;
class TZvBoundParagraph;
class TZvBrickCommands;

class TZvBrickDesignPage : public QObject {
 public:
  // bound: the paragraph panel's bound paragraph, which the page edits; panel: what the page
  // reaches of the panel beyond it (its dialogs, pages, object list and live preview);
  // commands: the panel's paragraph commands, whose folding switch follows the page.
  TZvBrickDesignPage(TZvBoundParagraph& bound, IZvParagraphPartHost& panel, TZvBrickCommands& commands);
  ~TZvBrickDesignPage() override;

  // The layout page's controls, made where the panel builds that page: the tab button (for
  // the object row), the row of the object's layout, and under the width sliders the rows
  // of the style, alert, display, text and background options (beside the background or
  // alert options the style list is as wide as objectList, the panel's object list).
  QToolButton* BuildTabButton(QWidget* body);
  void BuildLayoutRow(QWidget* body, QVBoxLayout* column);
  void BuildStyleRows(QWidget* body, QVBoxLayout* column, const QWidget* objectList);
  // The date, bookmark, opacity, background and head-code controls, made once every page
  // is there (the head-code button in seo, the body of the item's search-engine page),
  // and the connections of the page.
  void BuildDesignControls(QWidget* seo);
  void ConnectDesignControls();
  // The lists filled once the panel's texts are translated.
  void FillLists();
  // Load's part: the paragraph's design keys.
  void LoadDesign(bool sidePanel);

  // Display: visible, hidden, not published or a reveal effect (per language). Also called
  // by sbtParagPropsClick; it runs while loading too.
  void cbxParaDisplayChange();
  // The style class (the background / parallax style reloads a paragraph narrower than 12
  // columns), the alert colour, the background picture's opacity and the minimum height.
  void cbxParaStyleChange();
  void cbxParagAlertColorChange();
  void cbxParagImgOpacityChange();
  void cbxParagMinHeightChange();
  // The object's place against the text (layouts 0 to 5), moved in the page or reloaded.
  void cbxBrickLayoutChange();
  // The spin beside the layout list: step -1 the previous entry, +1 the next one.
  void spinBrickLayoutClick(int step);
  // Into or out of a tab (into: the whole width, no offset); the preview reloads.
  void sbtParagTabClick();
  // APage -1000: "Visible" and "Not published" swap; 0 or 1: the properties dialog on its
  // date or bookmark page, centred. A Sender button opens it under the date button: the
  // bookmark page for sbtParagBookmark, the date page otherwise.
  void sbtParagPropsClick(int APage);
  void sbtParagPropsClick(QObject* Sender);
  void sbtParagWatermarkClick();
  // The background picture position dialog; on OK the paragraph is replaced in the page, or
  // the preview reloads when the background has a reveal effect.
  void btnParagBkgImgPosClick();
  // The item's custom head code (not for pseudo-pages).
  void btnCustomHeadClick();
  // Shows and enables the controls that depend on the style and the background kind, and
  // has the paragraph commands show their folding switch again.
  void UpdateParallaxEnablers();
  // The layout list and its spin show only while the paragraph has an object.
  void ShowLayoutChoice(bool shown);
  // The layout a paragraph must keep (a catalogue item's price block): chosen and not to be
  // changed until the next load enables the page again.
  void HoldLayout(int layout);

  // --- the paragraph's background and effects (fzvBrickDesignBackground.cpp) ---
  // The background kind list (colour, picture, video): a picture or video choice that is
  // cancelled puts the list back to the stored kind; "Color" removes picture, video and colours.
  void cbxBkgParagChange();
  // The browse button beside the list: the picture or the video of the kind shown.
  void dvlBkgParagImgClick();
  // The background picture from a file (with Ctrl held: from the media library) and the
  // background video from its dialog (shown through ExecDialog); true when one was set.
  bool SelectAndChangeBkgImage();
  bool SelectAndChangeBkgVideo();
  // A change of the first or the second background colour box (Sender: the box).
  void clrParagBkgChange(QObject* Sender);
  void chkParagBlurEffectClick();
  void chkParagDarkTextClick();
  void chkParagFullHeightClick();
  void chkParagSlideEffectClick();
  void chkParagTopTextClick();
  void chkParagAlertShadowClick();
  void chkParagAlertCloseClick();
  // "No margin" on the paragraph and on its narrow neighbours up to a full-width one in each
  // direction; with Ctrl held on the paragraph only.
  void chkNoParagBSMarginClick();

 private:
  void BuildBackgroundControls();
  void ConnectBackgroundControls();
  // Opens the theme editor at the rule of the style chosen; the paragraph's style stays.
  void btnEditCSSStyleClick();
  // The help button beside the display list; the panel's object list.
  QToolButton* btnParagDisplayHelp = nullptr;
  const QWidget* FObjectList = nullptr;

  // The controls of these options that the panel places in its layout and item pages.
  QToolButton* sbtParagProps = nullptr;
  QToolButton* sbtParagBookmark = nullptr;
  QToolButton* btnParagBkgImgPos = nullptr;
  QToolButton* btnCustomHead = nullptr;
  QLabel* lblParagImgOpacity = nullptr;
  QToolButton* dvlBkgParagImg = nullptr;

  // --- controls of the layout page ---
  QComboBox* cbxBrickLayout = nullptr;
  QSpinBox* spinBrickLayout = nullptr;
  QToolButton* sbtParagTab = nullptr;
  QCheckBox* chkNoParagBSMargin = nullptr;
  QComboBox* cbxParaStyle = nullptr;
  QToolButton* btnEditCSSStyle = nullptr;
  QWidget* pnlAlert = nullptr;
  QComboBox* cbxParagAlertColor = nullptr;
  QCheckBox* chkParagAlertShadow = nullptr;
  QCheckBox* chkParagAlertClose = nullptr;
  QComboBox* cbxParaDisplay = nullptr;
  QCheckBox* chkParagDarkText = nullptr;
  QCheckBox* chkParagFullHeight = nullptr;
  QCheckBox* chkParagTopText = nullptr;
  QWidget* pnlParallax = nullptr;
  QLabel* Label48 = nullptr;
  QComboBox* cbxBkgParag = nullptr;
  TDVColorBox* clrParagBkg1 = nullptr;
  TDVColorBox* clrParagBkg2 = nullptr;
  QComboBox* cbxParagImgOpacity = nullptr;
  QCheckBox* chkParagSlideEffect = nullptr;
  QToolButton* btnParallaxHelp = nullptr;
  QCheckBox* chkParagBlurEffect = nullptr;
  QLabel* lblParagHeight = nullptr;
  QLabel* lblParagMinHeight = nullptr;
  QComboBox* cbxParagMinHeight = nullptr;

  // The panel's bound paragraph; its preview refresh reloads the page.
  TZvBoundParagraph& FBound;
  IZvParagraphPartHost& FPanel;
  TZvBrickCommands& FCommands;
};
