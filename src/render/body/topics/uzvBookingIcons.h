// The two stroked line icons of the booking page's configuration controls in design pages.
#pragma once

#include <QtCore/QString>

// The 18-pixel gear of the configuration button (the gear outline of the staged
// "icons/feather/settings.svg"; the circle alone when that file is missing).
QString BookingGearIcon();
// The 20-pixel face of the configuration dialog's title.
QString BookingFaceIcon();
