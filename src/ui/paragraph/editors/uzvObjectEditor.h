// The editor of one kind of paragraph object: it builds the controls of the kind's option page,
// shows the bound paragraph's object in them, edits an entry of the object's list when the
// preview asks, and writes every change through the binding, then says so with Written. Each
// kind's editor is a class of its own, made through the object editor registry
// (uzvObjectEditorRegistry.h); its controls are its own. Dialogs run through one interface the
// panel hands in, so that tests answer them.
#pragma once

#include <QtCore/QObject>
#include <QtCore/QStringList>

#include "uzvBoundParagraph.h"
#include "uzvOptionBindings.h"
#include "uzvParagraphObjects.h"

class QCheckBox;
class QComboBox;
class QDialog;
class QFormLayout;
class QVBoxLayout;
class QWidget;
class TXMLTag;
class TZvBrickValueLists;
class TZvTopic;

// Runs the editors' dialogs.
class IZvObjectDialogs {
 public:
  virtual ~IZvObjectDialogs() = default;
  // Shows the dialog modally; true when it was confirmed.
  virtual bool Run(QDialog& dialog) = 0;
  // Shows the dialog of a site's service by its request ("ISPollConfig:0", "IServMLConfig": the
  // names of the editor dialogs' settings seam, uzvEditorDialogs.h) over parent for topic; true
  // when it was confirmed. By default the settings seam shows it.
  virtual bool RunService(QWidget* parent, TZvTopic* topic, const QString& request);
};

// What an editor's own steps made of its kind chosen in the object list.
enum class TZvObjectChoice {
  Default,       // no steps of its own: the panel writes the kind's sample data
  Taken,         // the paragraph took the kind: its former object cleared, the kind marked used
  Shown,         // the same, and the panel was loaded again and shows it (ShowAgainRequested)
  Refused,       // the paragraph is as it was; the object list goes back
  RefusedReload, // the same, and the panel is loaded again (a dialog may have changed the site)
};

// What an editor works with: the bound paragraph, the dialogs, the value lists of the panel (the
// list views and their shared add, copy, delete and move steps) and the window its dialogs
// belong to.
struct TZvObjectEditorContext {
  TZvBoundParagraph& Binding;
  IZvObjectDialogs& Dialogs;
  TZvBrickValueLists& Lists;
  QWidget* DialogParent = nullptr;
};

class TZvObjectEditor : public QObject {
  Q_OBJECT
 public:
  explicit TZvObjectEditor(const TZvObjectEditorContext& context);
  ~TZvObjectEditor() override;

  virtual TZvParaObject Kind() const = 0;
  // Makes the controls in the body of the kind's option page (the body may hold the list).
  virtual void Build(QWidget* body) = 0;
  // Shows the bound paragraph's object; runs under the binding's update guard.
  virtual void Load() = 0;
  // Edits entry index of the object's list (-1: the selected one) as the preview's edit link
  // asks; false when nothing was edited (no such entry, or the dialog was cancelled).
  virtual bool EditEntry(int index) = 0;
  // Puts the kind into paragraph bv when the user chooses it in the object list, for a kind
  // that needs more than its sample data (a service set up first, one per topic, an address or
  // a picture asked for); the panel loads itself again after Taken. By default the panel's own
  // steps.
  virtual TZvObjectChoice Choose(TXMLTag* bv);
  // Whether the page of a bound paragraph using the object shows: false while a service the
  // object relies on is off or lacks what the object shows.
  virtual bool Available() const { return true; }

 Q_SIGNALS:
  // A change was written to the bound paragraph; the preview shows the scope again.
  void Written(TZvPreviewScope scope);
  // A script the preview is to run for the bound paragraph (a style sheet the object needs).
  void ScriptRequested(const QString& script);
  // A web address to open with the desktop's handler (a help page, the page an object shows).
  void WebAddressRequested(const QString& url);
  // The bound paragraph is to be shown again after a change made outside it (a service's
  // settings): its object in the preview as far as the scope asks, then, with reload, the
  // panel's pages loaded again.
  void ShowAgainRequested(TZvPreviewScope scope, bool reload);
  // The site's services' data are to be downloaded from the host (contacts, comments).
  void ServicesBackupRequested();

 protected:
  // A paragraph is bound and not being loaded; with a list, an entry of it is selected.
  bool Writable(const QComboBox* box = nullptr) const;
  TXMLTag* BrickVal() const { return FBinding.BrickVal(); }
  // The end of a change: the binding marks the topic changed, the preview is asked for the scope.
  void Write(TZvPreviewScope scope);
  bool RunDialog(QDialog& dialog) { return FDialogs.Run(dialog); }
  // The controls bound to options of the object: declared once in Build, loaded with Load().
  TZvOptionBindings& Options() { return FOptions; }

  // The shared control builders: the page's column (made when the body has none), a form below
  // what the column holds, a named list, a named check box and a labelled row.
  static QVBoxLayout* Column(QWidget* body);
  static QFormLayout* FormBelow(QWidget* body);
  static QComboBox* Combo(QWidget* parent, const char* name, const QStringList& texts = {});
  static QCheckBox* Check(QWidget* parent, const char* name, const char* caption);
  static void AddRow(QFormLayout* form, const char* caption, QWidget* control);
  // Selects the entry showing text (none when no entry does).
  static void SelectText(QComboBox* box, const QString& text);

  TZvBoundParagraph& FBinding;
  IZvObjectDialogs& FDialogs;
  TZvBrickValueLists& FLists;
  QWidget* FDialogParent;

 private:
  TZvOptionBindings FOptions;
};
