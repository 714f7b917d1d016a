// What a successful publication may do to the computer: the three beeps and the power-off.
// Both are replaceable so that tests never beep or power off.
#pragma once

#include <functional>

// Three beeps of the system, half a second apart.
std::function<void()>& AfterPublishSoundHook();
// Asks the login manager to power the computer off (not forced: inhibitors and other
// sessions are respected); true when the request was accepted.
std::function<bool()>& PowerOffHook();
