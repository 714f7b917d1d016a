// The page editor's requests that wait for the step answering them once the page's command
// has returned: a link, an abbreviation, an icon, a site field, a page alert. Each kind keeps
// the data it came with until its step takes it; a later request of a kind replaces the one
// waiting. Owned by the topics frame's page commands (TZvTopicsPageCommands::Requests()).
#pragma once

#include <QtCore/QString>

#include <array>
#include <optional>

enum class TZvEditorRequest { EditLink, EditAbbr, InsertIcon, SiteField, Alert };

class TZvEditorRequests {
 public:
  void Put(TZvEditorRequest kind, const QString& data);
  // The data of the request waiting, which is then forgotten; none when none waits.
  std::optional<QString> Take(TZvEditorRequest kind);
  bool Waiting(TZvEditorRequest kind) const;
  // The data of the request waiting, empty when none waits.
  QString Data(TZvEditorRequest kind) const;

 private:
  static constexpr std::size_t kKinds = std::size_t(TZvEditorRequest::Alert) + 1;
  std::array<std::optional<QString>, kKinds> FWaiting;
};
