// The site fields dialog for the screen-fit table (test_ScreenFit.cpp).
#include "fzvDialogSiteFields.h"

namespace test_ScreenFit {

QWidget* MakeSiteFieldsDialog(QWidget* owner) { return new TZvDialogSiteFields(owner, QString()); }

} // namespace test_ScreenFit
