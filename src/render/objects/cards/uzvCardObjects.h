// The card, timeline and price-plan objects under their object types of the paragraph object
// dispatch.
#pragma once

void RegisterCardObjectRenderers();
