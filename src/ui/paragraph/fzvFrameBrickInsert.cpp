// Adding a paragraph or a side panel: the add-paragraph wizard, the new brick value filled
// from its answers, its place among the item's brick values, and the page shown receiving it
// in place, or loading again where a script cannot show it.
#include <QtWidgets/QComboBox>

#include "fzvDialogAddParagraph.h"
#include "fzvFrameBrick.h"
#include "sDVGettext.h"
#include "sDVHTMLUtils.h"
#include "sDVXML.h"
#include "uzvBodyHooks.h"
#include "uzvEventLog.h"
#include "uzvItems.h"
#include "uzvNewParagraph.h"
#include "uzvObjectEditorRegistry.h"
#include "uzvParagraph.h"
#include "uzvParagraphBackground.h"
#include "uzvParagraphInsertion.h"
#include "uzvRenderState.h"
#include "uzvSite.h"
#include "uzvTheme.h"
#include "uzvTopic.h"

namespace {

const char* const kSampleText =
    "Lorem ipsum dolor sit amet, consectetur adipiscing elit. Fusce vulputate tortor in nulla lacinia ac blandit "
    "massa condimentum. Donec pharetra adipiscing ante, ac convallis justo bibendum.";
const char* const kSampleMore =
    "Nunc sapien mauris, imperdiet ac pellentesque quis, facilisis non sapien. Maecenas congue vehicula mi, id luctus "
    "mi scelerisque nec.";

// Every block from "/*lfstart*/" to "/*lfend*/", markers included, taken out of the script.
QString WithoutMapLoaders(QString script) {
  static const QString start = QStringLiteral("/*lfstart*/"), end = QStringLiteral("/*lfend*/");
  for (qsizetype at = script.indexOf(start); at >= 0; at = script.indexOf(start, at)) {
    // The end marker is looked for behind the start marker. After a removal the search goes on
    // from the same position, since the text that followed the block has moved there.
    const qsizetype stop = script.indexOf(end, at + start.size());
    // A start marker with no end marker stops the loop, so the rest of the script stays whole.
    if (stop < 0) break;
    script.remove(at, stop + end.size() - at);
  }
  return script;
}

// A panel starts with the first sample text alone, a paragraph with both, joined by a line break.
void PresetWizard(TZvDialogAddParagraph& wizard, bool panel) {
  QString text = QString::fromLatin1(kSampleText);
  if (panel) {
    wizard.StartPanel(ZvTr("Add a sidebar panel"), ZvTr("Panel title"), text);
  } else {
    text += QStringLiteral("\r\n") + QString::fromLatin1(kSampleMore);
    wizard.StartParagraph(ZvTr("Paragraph title"), text);
  }
}

// Any value but 0 and 1 means the end.
TZvAddPosition PositionChoice(const TZvDialogAddParagraph& wizard) {
  switch (wizard.Position()) {
  case 0: return TZvAddPosition::Beginning;
  case 1: return TZvAddPosition::AfterSelected;
  default: return TZvAddPosition::End;
  }
}

} // namespace

// False as well without a topic, a site or a theme of type TZvTheme.
bool TZvFrameBrick::UsesLeftSidebar() const {
  TZvSite* site = FBound.Topic() ? FBound.Topic()->ParentSite() : nullptr;
  const auto* theme = site ? dynamic_cast<const TZvTheme*>(site->NewTheme()) : nullptr;
  return theme && !theme->GetSidebarRight();
}

void TZvFrameBrick::sbtAddBrickClick(TZvAddOrigin origin) {
  if (!FBound.Topic()) return;
  TZvTopic* topic = FBound.Topic();
  TZvSite* site = topic->ParentSite();
  // What this buffer holds at the end of the method is run in the preview, so scripts left from
  // earlier must go first.
  if (site) site->FGP_DocReadyJs().clear();
  LogEvent(QStringLiteral("Topic, add paragraph : ") + topic->GetTopicTextTitle());
  const int addWhat = AddWhatOf(origin);
  const bool panel = addWhat == ZvBrickPosPanel;

  TZvDialogAddParagraph wizard(this, topic, addWhat, Host().WizardChooser());
  PresetWizard(wizard, panel);
  const int answer = Host().ExecAddParagraph(wizard);
  if (answer != QDialog::Accepted) return;

  // A picture with zoom on a page laid out as a portfolio takes the portfolio's width.
  int portfolioWidth = 12;
  bool portfolioTexts = false;
  // The topic is asked only when the wizard holds both names; otherwise the width stays 12 and the
  // texts flag false.
  const bool portfolio = wizard.ContainsObj(QStringLiteral("Photo")) && wizard.ContainsObj(QStringLiteral("zoom")) &&
                         topic->IsPortfolioStyle(portfolioWidth, portfolioTexts, nullptr);
  // Counts the duplicates beside the first paragraph: 2 copies make three paragraphs, each 12 / 3
  // = 4 columns wide. In a portfolio that width is not written here.
  const int copies = wizard.Copies();
  const bool multiple = copies > 0;

  TXMLTag* added = nullptr;
  // Refilling takes the first brick value of the first enabled item. Otherwise a new one goes into
  // the bound item, or into the topic's first item when none is bound.
  if (origin == TZvAddOrigin::RefillFirst) {
    const TXMLTags items = topic->Item_GetEnabledItems();
    added = items.isEmpty() ? nullptr : topic->Item_GetFirstBrickVal(items.first());
  } else {
    TXMLTag* item = FBound.Item();
    if (!item) {
      const TXMLTags items = topic->Item_GetAllItems();
      item = items.isEmpty() ? nullptr : items.first();
    }
    added = topic->BrickVal_Add(item, addWhat);
    if (added && multiple && !portfolio) added->WriteInteger(QStringLiteral("design.width"), 12 / (copies + 1));
  }
  if (!added) return;

  // The settings every new paragraph gets.
  const QString bookmark = wizard.ParagBookmark();
  if (!bookmark.isEmpty()) topic->BrickVal_SetAnchorName(added, bookmark);
  if (topic->GetIsDefaultParagDateUsed()) added->WriteString(QStringLiteral("showhdate"), QStringLiteral("1"));
  topic->BrickVal_SetCSSParaStyle(added, QStringLiteral("zv-parallax"));
  if (site) {
    site->WriteLocString(added, QStringLiteral("title"), wizard.ParagTitle());
    site->WriteLocString(added, QStringLiteral("text"), wizard.ParagText());
  } else {
    added->WriteString(QStringLiteral("title"), wizard.ParagTitle());
    added->WriteString(QStringLiteral("text"), wizard.ParagText());
  }
  TZvNewParagraphSpec spec = wizard.NewParagraphSpec();
  spec.Portfolio = portfolio;
  spec.PortfolioWidth = portfolioWidth;
  spec.PortfolioTexts = portfolioTexts;
  const TZvNewParagraphResult content = NewParagraphContent(*topic, added, spec);
  if (!added) return;
  const bool objectChosen = spec.Page == TZvNewParagraphPage::Object;
  // Entry 0 is "None", so an absent kind and one the list does not offer are both treated as not
  // listed.
  const int entry = content.Kind ? ObjectListEntry(*content.Kind) : 0;
  const bool kindListed = entry > 0;
  if (kindListed) {
    // The change event would apply the kind to the paragraph still bound, which is the former one.
    const QSignalBlocker silent(cbxParaObj);
    cbxParaObj->setCurrentIndex(entry);
  }
  if (!content.StyleScript.isEmpty()) RunJS(content.StyleScript);

  const bool inTab = !panel && wizard.InsideTab();
  const auto reload = [this] { Q_EMIT ReloadPreviewRequested(); };

  // The refilled paragraph already has its place, so the index and the insertion scripts below are
  // skipped.
  if (origin == TZvAddOrigin::RefillFirst) {
    reload();
    return;
  }
  // The new panel has been added by now, so a count of 1 means it is the topic's first.
  if (panel && topic->GetPanelCount() == 1 && UsesLeftSidebar()) {
    topic->SetModified(true);
    reload();
    return;
  }

  // The paragraph bound before the insertion, kept because the position and the preview plan are
  // worked out from it after the panel may have been unbound for a while.
  TXMLTag* bound = FBound.BrickVal();
  const int index = NewBrickValIndex(*topic, origin, bound, PositionChoice(wizard));
  // The kind once more, for the defaults the wizard left out; the new paragraph's own poll
  // stays its own.
  if (objectChosen && kindListed && !wizard.ContainsObj(QStringLiteral("Sitemap")) && bound) {
    // Unbound meanwhile: a refresh with the new kind would replace the object of the paragraph
    // bound before in the page.
    const auto unbound = FBound.Unbound();
    // The kind is read from the object list, hence the selection made above. The paragraph must be
    // passed because none is bound here, and a Load on the way only resets the value lists and
    // disables the controls.
    ApplyParagObject(added);
  }

  QString html;
  {
    TZvEditorFlagGuard live(&TZvEditorFlags::ParagraphRefreshActive, false);
    html = GenerateBrick(*topic, added, false);
  }
  const QString navBar = panel ? QString() : GetTopicMultipageNavigationBar(*topic, false, QString());
  const TZvInsertionPlan plan = PreviewInsertionPlan(*topic, added, bound, index, portfolio, html, navBar);
  for (const TZvEditorScript& s : plan.Scripts) RunJS(s.Script, s.Value);
  if (plan.Layout) UpdateParaLayout();
  // Until here RunJS resolves "{PARA}" to the former paragraph. The object refreshes below work on
  // the bound paragraph, so the new one must be bound before them.
  MapToBrickVal(added);

  if (ChosenObject() == TZvParaObject::GMap && site) {
    // A copy taken before the refresh. Writing it back without its loader blocks drops whatever
    // the refresh changed in the buffer.
    const QString kept = site->FGP_DocReadyJs();
    RefreshParagObject();
    site->FGP_DocReadyJs() = WithoutMapLoaders(kept);
  }
  if (ChosenObject() == TZvParaObject::VCard && spec.CardsScroll) RefreshParagObject();
  if (topic->GetToggleParags()) ApplyToggleOnParag(added);
  if (inTab) {
    topic->BrickVal_SetInsideTab(added, true);
    topic->BrickVal_SetTabTitle(added, bookmark.isEmpty() ? ZvTr("Tab") : bookmark);
  }

  if (multiple) {
    for (int pass = 0; pass < copies; ++pass) {
      TXMLTag* copy = topic->BrickVal_Duplicate(added, QStringLiteral("insert"), topic);
      // Numbers run downwards and the first paragraph keeps the plain title: with 2 copies, the
      // first duplicate gets 3 and the second 2.
      if (copy && inTab)
        topic->BrickVal_SetTabTitle(copy, (bookmark.isEmpty() ? ZvTr("Tab") : bookmark) + u' ' + QString::number(copies - pass + 1));
    }
    topic->SetModified(true);
    // The insertion scripts were made for the first paragraph alone, so the duplicates appear
    // through the reload.
    reload();
    return;
  }

  const QString uid = topic->BrickVal_GetUId(added);
  RunJS(ScrollToElementScript(uid));
  if (!EditorFlags().InlineEditDebug) RunJS(RecreateInlineEditorsScript());
  topic->SetModified(true);
  // An imported paragraph with background styles has the page loaded again; only otherwise are the
  // gathered scripts run.
  if (spec.Page == TZvNewParagraphPage::Import && !BrickVal_GetCssBkgStyles(*topic, added).isEmpty())
    reload();
  else if (site && !site->FGP_DocReadyJs().isEmpty())
    RunJS(site->FGP_DocReadyJs());
  // The tab settings were stored after the HTML was generated, so the inserted markup does not
  // reflect them.
  if (inTab) reload();
}
