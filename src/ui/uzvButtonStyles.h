// The list of link button styles shared by the link editor and the topic options: the plain
// link (shown as "Text link") and the eight button styles, each with its class list as item
// data, and pictures of the theme's raised or flat buttons.
#pragma once

class QComboBox;

// Fills the list with the captions and class lists (LinkButtonStyles order).
void FillButtonStyles(QComboBox* box);
// The pictures of the styles ("layout/btn-<n>.png", "btn-<n>f.png" when flat, of the interface
// folder) over the list's background colour; "Disabled" is written across the last one. The
// items before firstStyle (the plain link) get no picture; item firstStyle shows "btn-1".
void SetButtonStylePictures(QComboBox* box, bool flat, int firstStyle = 1);
