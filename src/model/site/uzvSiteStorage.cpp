#include "uzvSiteStorage.h"

#include <QtCore/QSaveFile>

#include "uzvAppServices.h"
#include "uzvSite.h"
#include "uzvSiteCheck.h"

TZvSite& TZvSiteStorage::Site() { return static_cast<TZvSite&>(*this); }
const TZvSite& TZvSiteStorage::Site() const { return static_cast<const TZvSite&>(*this); }

void TZvSiteStorage::Check() { ZvCheckSite(Site()); }

void TZvSiteStorage::GenerateISFiles(bool bCreateAll) { SiteServiceFiles().GenerateISFiles(Site(), bCreateAll); }
void TZvSiteStorage::LoadUsers() { SiteServiceFiles().LoadUsers(Site()); }
void TZvSiteStorage::SaveUSers() { SiteServiceFiles().SaveUsers(Site()); }
void TZvSiteStorage::LoadContacts() { SiteServiceFiles().LoadContacts(Site()); }
void TZvSiteStorage::SaveContacts() { SiteServiceFiles().SaveContacts(Site()); }
