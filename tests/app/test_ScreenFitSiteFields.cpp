// The site fields dialog for the screen-fit table (test_ScreenFit.cpp).
#include "fzvDialogSiteFields.h"

QWidget* MakeSiteFieldsDialog(QWidget* owner) { return new TZvDialogSiteFields(owner, QString()); }
