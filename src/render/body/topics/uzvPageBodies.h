// Registers the bodies of album, catalogue, group, calendar and booking pages, the article
// navigation bar, the footers and the organisation's structured data with the page generator.
#pragma once

void RegisterPageBodies();
