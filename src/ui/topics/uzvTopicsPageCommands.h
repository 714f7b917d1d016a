// The topics frame's answers to its design page: every command the page sends goes through
// the command table (uzvPageCommandDispatcher.h), which this class owns; here are the steps
// the table and the paragraph editor lean on (the page editor's dialogs, the theme element
// chosen in the page, the jump to a paragraph style's rule, the poll of a new poll paragraph).
// Owned by the frame (TZvMainFrameTopics::PageCommands()).
#pragma once

#include <QtCore/QString>

#include <functional>
#include <memory>

#include "uzvEditorRequests.h"

class IZvTopicsPartHost;
class TZvPageCommandDispatcher;
struct TZvAppMsg;

class TZvTopicsPageCommands {
 public:
  explicit TZvTopicsPageCommands(IZvTopicsPartHost& host);
  ~TZvTopicsPageCommands();

  // A command the page sent, as the gate parsed it (its text kept as the last command), run
  // by the command table.
  void PreviewCommand(const TZvAppMsg& msg);
  // The command table of design pages.
  TZvPageCommandDispatcher& Commands() { return *FCommands; }
  // A click on a theme element of the page ("select_thmnode:"): the expert page replaces the
  // quick page (with its data) and its tree selects the node; an unknown node does nothing.
  void DoSelectThmNode(int nodeId);
  // Marks the theme elements of the page shown so that a click selects them.
  void AddThemeLiveSelection();
  // The paragraph editor's "Edit custom styles": the theme step on the expert page, at the
  // rule of the paragraph's style.
  void EditParagraphStyleRule(const QString& rule);
  // The site's poll service after a starting page added a poll: its settings dialog, then the
  // service is on and the page shows the poll.
  void ConfigureNewPoll();
  // A paragraph's width or offset changed: the place where the paragraph editor's row layout
  // is applied again.
  void OnBrickLayoutChanged();

  // --- the page editor's dialogs (uzvTopicsPageEditorDialogs.cpp); the requests that post
  //     them are rows of the command table ---
  // A page alert: its text is shown in a warning box once the page's command has returned.
  void PreviewAlert(const QString& text);
  // The requests waiting for their steps; the command table puts them.
  TZvEditorRequests& Requests() { return FRequests; }
  // The queued steps of the requests: each takes its request first.
  void WMPreviewJsAlert();
  void WMPreviewEditScriptField();
  void WMPreviewEditLink();
  void WMPreviewEditAbbr();
  void WMPreviewInsertIcon();
  // Posts a queued step; tests run them by hand when set.
  std::function<void(void (TZvTopicsPageCommands::*step)())>& OnPostStep() { return FPostStep; }
  // The abbreviation dialog: by default the modal TZvDialogEditAbbr (tests answer here).
  std::function<bool(const QString& data, QString& html)>& EditAbbrDialog() { return FEditAbbr; }

 private:
  IZvTopicsPartHost& H;
  std::unique_ptr<TZvPageCommandDispatcher> FCommands;
  TZvEditorRequests FRequests;
  std::function<void(void (TZvTopicsPageCommands::*step)())> FPostStep;
  std::function<bool(const QString& data, QString& html)> FEditAbbr;
  // The last command the page sent.
  QString FMessageText;
};
