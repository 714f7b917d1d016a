// The objects that rely on the site's services: the configure button of the comments.
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QDateTimeEdit>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QRadioButton>

#include "fzvBrickObjectSettings.h"
#include "sDVColorBox.h"
#include "sDVGettext.h"
#include "sDVXML.h"
#include "uzvAppServices.h"
#include "uzvBackOfficeAddress.h"
#include "uzvBoundParagraph.h"
#include "uzvCountdownObject.h"
#include "uzvEditorDialogs.h"
#include "uzvObjectSettingsRules.h"
#include "uzvSite.h"
#include "uzvSiteLanguages.h"
#include "uzvSiteServices.h"
#include "uzvTopic.h"

// ---- comments ----

void TZvBrickObjectSettings::btnConfigureISBlogClick() {
  if (!FBound.Topic() || !TZvEditorDialogs::Run(EditorDialogs().Settings, FDialogParent, FBound.Topic(),
                                                QStringLiteral("IServBlogConfig")))
    return;
  if (TZvSite* site = FBound.Topic()->ParentSite()) SiteServiceFiles().IS_BlogGenerateFiles(*site);
  // The services' files are the site's, not the topic's: the topic stays as it was marked.
  FBound.RefreshPreview(TZvPreviewScope::Page);
}
