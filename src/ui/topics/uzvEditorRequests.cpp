// The page editor's requests waiting for their steps.
#include "uzvEditorRequests.h"

#include <utility>

void TZvEditorRequests::Put(TZvEditorRequest kind, const QString& data) { FWaiting[std::size_t(kind)] = data; }

std::optional<QString> TZvEditorRequests::Take(TZvEditorRequest kind) {
  // The exchange empties the slot, so a second Take gives nothing until the next Put.
  return std::exchange(FWaiting[std::size_t(kind)], std::nullopt);
}

bool TZvEditorRequests::Waiting(TZvEditorRequest kind) const { return FWaiting[std::size_t(kind)].has_value(); }

// Leaves the request waiting. Empty data and no request look alike here; Waiting tells them apart.
QString TZvEditorRequests::Data(TZvEditorRequest kind) const { return FWaiting[std::size_t(kind)].value_or(QString()); }
