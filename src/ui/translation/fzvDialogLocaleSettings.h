// "Locale Messages": the editor of the generated site's interface texts in one language of
// the current site. Six lists (one per group of the message catalogue) hold every text; OK
// writes all of them into the site's message file of that language, which the generator
// reads from then on.
#pragma once

#include <QtCore/QStringList>

#include <memory>

#include "fzvCustomForm.h"
#include "sDVLocale.h"

class QLabel;
class QPushButton;
class QTabWidget;
class QTableWidget;
class QTableWidgetItem;
class IDVTranslator;
class TZvDialogBuildProgress;

class TZvDialogLocaleSettings : public TZvCustomForm {
  Q_OBJECT
 public:
  // LocaleLCID: the language to edit. ATabIndex: the page to open (0 general, 1 shop,
  // 2 search engine, 3 i-Services, 4 errors, 5 customer accounts), or -1 (or any index
  // outside them) for the page shown last time. The caller shows the dialog modally; the
  // result mrOk means that the texts were saved. Works on the main window's current site.
  TZvDialogLocaleSettings(QWidget* AOwner, LCID LocaleLCID, int ATabIndex);
  ~TZvDialogLocaleSettings() override;

  static constexpr int kPageCount = 6;

  // The list of a page, in page order.
  QTableWidget* PageList(int page) const;
  // The text of a key index in the lists (what OK would write for it).
  QString MessageText(int keyIndex) const;
  // Whether the label of a key index shows the text as changed (red).
  bool IsMarkedChanged(int keyIndex) const;

  void btnOKClick();
  // The automatic translation of the selected text or of all lists with the machine
  // translation service of the maker's options file (read at each click); Ctrl translates
  // the selected row's main-language text without asking. Results only change the lists.
  void btnAutoTranslateClick();
  // Translates the rows of one list during a run over all lists, from the run's key index on
  // (it advances over every row, skipped ones too): every row with all, with onlyUntranslated
  // the rows that are empty or still hold the main-language text. False when the service
  // failed and the run must stop (its message shown); a Stop ends the list with true.
  bool TranslateList(QTableWidget* list, bool onlyUntranslated, bool all);
  // The progress window of a run over all lists while it runs.
  TZvDialogBuildProgress* TranslationProgress() const { return FProgress; }
  void dvlResetDefaultsClick();
  void dvlSendUsYourTranslationClick();

  QLabel* lblTitle;
  QLabel* lblComment;
  QTabWidget* tabSections;
  QWidget* tabStdMsg;
  QWidget* tabShopMsg;
  QWidget* tabSE;
  QWidget* tabIServMsg;
  QWidget* tabErrors;
  QWidget* tabCustomerAccounts;
  QTableWidget* vleGeneral;
  QTableWidget* vleShop;
  QTableWidget* vleSE;
  QTableWidget* vleIServ;
  QTableWidget* vleErrors;
  QTableWidget* vleCustomerAccounts;
  QLabel* dvlResetDefaults;
  QLabel* dvlSendUsYourTranslation;
  QPushButton* btnAutoTranslate;
  QPushButton* btnOK;
  QPushButton* btnCancel;

  // Cancel, Escape and the close box: Cancel, nothing written.
  void reject() override;

 protected:
  // The texts of the lists walked in catalogue order.
  void LoadLocaleMessages(LCID L);
  void LoadMessagesFromFile(const QString& F);
  bool SaveMessagesToFile(const QString& F) const;

 private:
  void BuildLists();
  void SetText(QTableWidget* list, int row, const QString& text);
  void ListItemChanged(QTableWidget* list, QTableWidgetItem* item);
  void UpdateLabelColor(QTableWidget* list, int row);
  QStringList CurrentTexts() const;
  // The (list, row) of a key index.
  QTableWidgetItem* ValueItem(int keyIndex) const;
  // The support address of the links file; empty when it names none.
  static QString SupportMailAddress();

  QStringList FDefaultStrings;
  // The stored text of each key index, read once when the lists are filled: a text that
  // differs from it is marked as changed.
  QStringList FStoredTexts;
  LCID FLocaleLCID = 0;
  bool FLoaded = false;
  QString FSLanguage;
  QString FReferer;
  QString FUserIP;

  // What a service's answer means for a text: stored, left as it is, or the end of the
  // translation (the service's message shown).
  enum class TAnswer { Store, Keep, Stop };
  TAnswer ExamineAnswer(const QString& result);
  // The translation of a text by the service of the click, made on a worker thread while the
  // window keeps repainting; empty without a service.
  QString TranslateText(const QString& text);
  // The main-language text of a key index.
  QString MainText(int keyIndex) const;
  // The lists and buttons are disabled while a translation runs; the window ignores Cancel.
  void SetTranslating(bool on);

  std::unique_ptr<IDVTranslator> FTranslator;
  QString FSourceLang, FTargetLang;
  TZvDialogBuildProgress* FProgress = nullptr;
  bool FTranslating = false;
  // The run's key index, total and position, and the texts the service refused.
  int FRunKey = 0, FRunTotal = 0, FRunPosition = 0, FRunRefused = 0;
};
