// Holding back the deletions of TZvSite::CartFilesDirty: while at least one hold is open, each
// call only notes the shop-script folder of its site; closing the last hold deletes the scripts
// of each noted folder once. A burst of setters (a whole settings page written at each key)
// then empties the folder once instead of once per setter.
#pragma once

void HoldCartFilesDirty();
void ReleaseCartFilesDirty();
// Whether a hold is open.
bool IsCartFilesDirtyHeld();
