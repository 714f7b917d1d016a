// Putting an object into the bound paragraph: the object list and the add-object buttons,
// clearing the former object, the sample data of a new one, and the kinds that need a
// service, an address or a picture before they can be used.
#include <QtCore/QFileInfo>
#include <QtCore/QSignalBlocker>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QSpinBox>

#include "fzvBrickDesignPage.h"
#include "fzvFrameBrick.h"
#include "sDVGettext.h"
#include "sDVXML.h"
#include "uzvAppServices.h"
#include "uzvEditorDialogs.h"
#include "uzvEditorScripts.h"
#include "uzvObjectSamples.h"
#include "uzvObjectEditorRegistry.h"
#include "uzvParagraphPanelRules.h"
#include "uzvSite.h"
#include "uzvTopic.h"

namespace {

constexpr int kPictureMinSize = 1024;

// The paragraph as it stands, with the topic's mailing-list paragraph and modified marks,
// to put back when a choice is cancelled.
struct TBrickSnapshot {
  QString Xml;
  QString Mailing;
  const TXMLTag* ModifiedTag = nullptr;
  QString ModifiedTagValue;
  bool SiteModified = false;
};

const QString& ModifiedTagPath() {
  static const QString path = QStringLiteral("general.modified_tag");
  return path;
}

TBrickSnapshot Snapshot(TZvTopic& topic, const TXMLTag* bv) {
  TBrickSnapshot s;
  bv->GenerateXML(s.Xml);
  s.Mailing = topic.GetISMailingListUsed();
  s.ModifiedTag = topic.XMLData() ? topic.XMLData()->FindTag(ModifiedTagPath()) : nullptr;
  if (s.ModifiedTag) s.ModifiedTagValue = s.ModifiedTag->AsString();
  s.SiteModified = topic.ParentSite() && topic.ParentSite()->GetModified();
  return s;
}

void Restore(TZvTopic& topic, TXMLTag* bv, const TBrickSnapshot& s) {
  bv->Clear();
  bv->ParseXML(s.Xml);
  if (topic.GetISMailingListUsed() != s.Mailing) topic.SetISMailingListUsed(s.Mailing);
  if (TXMLTag* data = topic.XMLData()) {
    if (s.ModifiedTag)
      data->WriteString(ModifiedTagPath(), s.ModifiedTagValue);
    else
      data->DeleteTag(ModifiedTagPath());
  }
  if (topic.ParentSite() && !s.SiteModified) topic.ParentSite()->SetModified(false);
}

} // namespace

void TZvFrameBrick::cbxParaObjChange() { ApplyParagObject(nullptr); }

void TZvFrameBrick::sbtAddParaObjectClick(int entry) {
  if (entry < 0 || entry >= cbxParaObj->count()) return;
  {
    const QSignalBlocker silent(cbxParaObj);
    cbxParaObj->setCurrentIndex(entry);
  }
  cbxParaObjChange();
}

void TZvFrameBrick::ParaObjUpdate(TXMLTag* ABrickVal) { ApplyParagObject(ABrickVal); }

void TZvFrameBrick::RevertParaObjChoice() { UpdateParaObjControls(); }

void TZvFrameBrick::UpdateParaObjControls() {
  if (FBound.Updating()) return;
  const auto updating = FBound.Update();
  cbxParaObj->setCurrentIndex(FLoadedObject ? ObjectListEntry(*FLoadedObject) : 0);
  DesignPage().ShowLayoutChoice(FLoadedObject.has_value());
}

void TZvFrameBrick::ClearParagObjects(TXMLTag* ABrickVal) {
  // Nothing while the panel loads; without a brick value, the bound one.
  TXMLTag* bv = ABrickVal ? ABrickVal : FBound.BrickVal();
  if (!FBound.Updating() && bv && FBound.Topic()) ClearBrickValObjects(*FBound.Topic(), bv);
}

void TZvFrameBrick::ApplyParagObject(TXMLTag* ABrickVal) {
  const int kind = cbxParaObj->currentIndex();
  if (FBound.Updating() || kind < 0 || !FBound.Topic()) return;
  TXMLTag* bv = ABrickVal ? ABrickVal : FBound.BrickVal();
  if (!bv) return;
  // Tweets and picture need something before the paragraph changes.
  const TZvObjectEditorRow* row = ObjectEditorRowOfEntry(kind);
  const QString element = row ? ParagraphObjectName(row->Kind) : QString();
  const auto is = [row](TZvParaObject k) {
    return row && row->Kind == k;
  };
  const auto markUsed = [&] {
    FBound.Topic()->BrickVal_SetFieldUsed(bv, element, true, false);
  };
  const auto loadKeepingChoice = [&] {
    Load();
    // Loading selects the entry of the object it finds; the kind chosen stays selected.
    const QSignalBlocker silent(cbxParaObj);
    cbxParaObj->setCurrentIndex(kind);
  };

  // The kind's editor may have steps of its own: a service to set up first, one per topic.
  TZvObjectEditor* editor = row ? Editor(row->Kind) : nullptr;
  const TZvObjectChoice choice = editor ? editor->Choose(bv) : TZvObjectChoice::Default;
  if (choice == TZvObjectChoice::Refused || choice == TZvObjectChoice::RefusedReload) {
    RevertParaObjChoice();
    if (choice == TZvObjectChoice::RefusedReload) Load();
    return;
  }
  if (choice == TZvObjectChoice::Taken) {
    loadKeepingChoice();
  } else if (is(TZvParaObject::Tweets)) {
    QString url;
    const QString home = TweetsHomeAddress();
    const bool given = AppServices().InputBox(
        QStringLiteral("Tweets URL"), ZvTr("Please enter the URL of a twitter page starting with %s").replace(QLatin1String("%s"), home), url);
    if (!given || !TweetsAddressAccepted(url)) {
      RevertParaObjChoice();
      Load();
      return;
    }
    ClearParagObjects(bv);
    markUsed();
    bv->WriteString(QStringLiteral("tweets.url"), url);
    loadKeepingChoice();
  } else if (is(TZvParaObject::Picture)) {
    const TBrickSnapshot before = Snapshot(*FBound.Topic(), bv);
    ClearParagObjects(bv);
    markUsed();
    loadKeepingChoice();
    const auto hasPicture = [&] {
      return QFileInfo::exists(FBound.Topic()->BrickVal_GetPic(bv, 0, kPictureMinSize, false));
    };
    if (!hasPicture()) {
      Editor(TZvParaObject::Picture)->EditEntry(-1);
      if (!hasPicture()) {
        // Cancelled: the paragraph goes back to what it was, former object and all.
        Restore(*FBound.Topic(), bv, before);
        Load();
        RevertParaObjChoice();
        return;
      }
    }
    Page(TZvParaObject::Picture)->show();
  } else {
    ClearParagObjects(bv);
    if (row && row->Layout >= 0) bv->WriteInteger(QStringLiteral("design.layout"), row->Layout);
    if (row) WriteObjectSample(*FBound.Topic(), bv, row->Kind);
    if (!element.isEmpty()) markUsed();
    loadKeepingChoice();
    const QString css = row && row->StyleSheet ? row->StyleSheet(bv) : QString();
    if (!css.isEmpty()) RunJS(AddStyleScript(css));
  }
  FBound.Changed(TZvPreviewScope::Object);
}
