// Hands the site audits, the menu advice and the external links report to the site model
// (SiteAuditHooks), where the site overview and publish frames ask for them.
#pragma once

void RegisterPublishReports();
