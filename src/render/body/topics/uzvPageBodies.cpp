/*
 * Connects the page generator to the page builders by storing their function pointers in the
 * shared BodyHooks object, which must happen before pages are generated.
 */
#include "uzvPageBodies.h"

#include "uzvAlbumCataloguePages.h"
#include "uzvBodyHooks.h"
#include "uzvFooters.h"
#include "uzvGroupCalendarPages.h"
#include "uzvOrganizationJsonLD.h"

void RegisterPageBodies() {
  RegisterFooters();
  TZvBodyHooks& hooks = BodyHooks();
  hooks.OrganizationJsonLD = GetOrganizationJsonLD;
  hooks.AlbumCataloguePage = BuildAlbumCataloguePage;
  hooks.GroupBody = BuildGroupBody;
  hooks.CalendarBody = BuildCalendarBody;
  hooks.BookingBody = BuildBookingBody;
}
