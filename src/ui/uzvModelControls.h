// The window side of a few site-model helpers: the "new feature" mark of a label and the
// choice list of the site's outgoing e-mail accounts.
#pragma once

#include <QtCore/QDate>

class QComboBox;
class QLabel;

// While this version's novelty period runs, shows the label with the arrow of position (see
// NewFeatureHintText; a position above 0 also moves its left edge there) and, with a linkId
// above 0, makes a click on it open that link of the maker's link table. Afterwards the label
// is hidden. Calling it again on the same label adds nothing twice.
void ShowNewFeatureHint(QLabel* control, int position, int linkId,
                        const QDate& today = QDate::currentDate());

// Fills the combo box with the host's mail function and the site's accounts; selects the
// default account with ASelectDefault, else the first entry.
void FillComboBoxWithAccounts(QComboBox* AComboBox, bool ASelectDefault);
