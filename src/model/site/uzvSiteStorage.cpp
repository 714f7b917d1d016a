/*
 * Passes both opening steps on to code outside the class, handing over the whole TZvSite that this
 * object is the base part of.
 */
#include "uzvSiteStorage.h"

#include <QtCore/QSaveFile>

#include "uzvAppServices.h"
#include "uzvSite.h"
#include "uzvSiteCheck.h"

TZvSite& TZvSiteStorage::Site() { return static_cast<TZvSite&>(*this); }
const TZvSite& TZvSiteStorage::Site() const { return static_cast<const TZvSite&>(*this); }

void TZvSiteStorage::Check() { ZvCheckSite(Site()); }

void TZvSiteStorage::GenerateISFiles(bool bCreateAll) { SiteServiceFiles().GenerateISFiles(Site(), bCreateAll); }
