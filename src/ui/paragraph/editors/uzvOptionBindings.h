// Controls bound to options of the bound paragraph's object (uzvObjectOptions.h). One
// declaration per control: it shows its option when loaded (the option's default where the
// paragraph has none, the default the renderer reads too), writes the option when the user
// changes it, ending the change through the editor's write with the control's preview scope,
// and shows the default again when reset. Nothing is written while the paragraph is being
// loaded or none is bound.
#pragma once

#include <QtCore/QObject>

#include <functional>
#include <vector>

#include "uzvBoundParagraph.h"
#include "uzvObjectOptions.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class TXMLTag;

class TZvOptionBindings : public QObject {
 public:
  using TWritten = std::function<void(TZvPreviewScope)>;
  TZvOptionBindings(TZvBoundParagraph& binding, TWritten written);
  ~TZvOptionBindings() override;

  // A check box: its state, written when toggled.
  void Bind(QCheckBox* box, const TZvBoolOption& option, TZvPreviewScope scope = TZvPreviewScope::Object);
  // A line edit: its text, written as it changes.
  void Bind(QLineEdit* edit, const TZvTextOption& option, TZvPreviewScope scope = TZvPreviewScope::Object);
  // A list: the entry showing the text (an editable list shows any text), written when the user
  // picks an entry.
  void Bind(QComboBox* box, const TZvTextOption& option, TZvPreviewScope scope = TZvPreviewScope::Object);

  // Shows every bound control's option of the bound paragraph, or only the control's.
  void Load();
  void Load(const QObject* control);
  // Shows every bound control's default.
  void Reset();

 private:
  struct TBound {
    QObject* Control;
    // Shows the option of a paragraph (none: the default).
    std::function<void(const TXMLTag* brickVal)> Show;
  };
  bool Writable() const;
  void Written(TZvPreviewScope scope);

  TZvBoundParagraph& FBinding;
  TWritten FWritten;
  std::vector<TBound> FBound;
};
