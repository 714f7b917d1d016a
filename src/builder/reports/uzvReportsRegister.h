// src/builder/reports: the checks before publication (topic audits, external links, legal
// compliance report, menu advice, registered into the site model's audit hooks by this header) and
// the e-mail campaign export.
//
// Hands the site audits, the menu advice and the external links report to the site model
// (SiteAuditHooks), where the site overview and publish frames ask for them.
#pragma once

void RegisterPublishReports();
