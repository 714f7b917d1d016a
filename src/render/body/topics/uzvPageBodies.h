// Registers the bodies of album, catalogue, group, calendar and booking pages, the footers
// and the organisation's structured data with the page generator.
#pragma once

void RegisterPageBodies();
